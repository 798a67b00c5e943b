// The driven car's engine on the window's speaker. Four loops of the engine's note, from idle to
// full speed (data/sounds/engine_hum_1..4.wav, made by scripts/make-sounds.py), play together on
// channels of their own; each is as loud as the car's speed is near its own, so the note rises
// and falls with the speed, a little higher while the throttle is held, and the whole grows
// louder as the car goes faster. Silent while nobody drives, while the audio is paused and while
// the player's sound is off. Without a speaker it does nothing.
#pragma once

#include <array>
#include <filesystem>

struct Mix_Chunk;

namespace lifesim {

class SoundPlayer;
class World;

inline constexpr int kEngineLoops = 4;

// The loops' volumes (0 to 1) for a car at `speed` (m/s, either way) with the throttle at
// `throttle` (-1 to 1); all zero when `running` is false.
std::array<float, kEngineLoops> engineMix(bool running, float speed, float throttle);

class EngineSound {
public:
    // Takes its channels from the speaker's mixer; `speaker` must outlive it.
    EngineSound(World& world, const SoundPlayer& speaker, const std::filesystem::path& dataDir);
    ~EngineSound();
    EngineSound(const EngineSound&) = delete;
    EngineSound& operator=(const EngineSound&) = delete;

    // Once a frame, after the speaker's own update.
    void update();

private:
    World& world_;
    bool open_ = false;
    std::array<Mix_Chunk*, kEngineLoops> loops_{};
    std::array<float, kEngineLoops> volume_{}; // as set, eased towards the mix
    bool playing_ = false;
};

} // namespace lifesim
