#include "host/engine_sound.h"

#include "engine/world.h"
#include "host/script_movement.h"
#include "host/sound_player.h"
#include "platform/audio_clip.h"
#include "platform/vehicle/car_controller.h"

#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace lifesim {

namespace {

constexpr float kTopNoteSpeed = 14;    // m/s: the highest loop alone
constexpr float kThrottleRise = 0.35f; // how far up the loops the throttle lifts the note
constexpr float kLoudest = 0.55f;      // of the mixer's full volume, under the clicks and chimes
constexpr float kEase = 0.25f;         // of the way to the mix, a frame: no zipping

} // namespace

std::array<float, kEngineLoops> engineMix(bool running, float speed, float throttle) {
    std::array<float, kEngineLoops> mix{};
    if (!running) return mix;
    float share = std::clamp(std::fabs(speed) / kTopNoteSpeed, 0.0f, 1.0f);
    float press = std::clamp(std::fabs(throttle), 0.0f, 1.0f);
    float at = std::min(share * (kEngineLoops - 1) + kThrottleRise * press, kEngineLoops - 1.0f);
    float loudness = 0.45f + 0.4f * share + 0.15f * press;
    for (int i = 0; i < kEngineLoops; ++i)
        mix[size_t(i)] = loudness * std::max(0.0f, 1 - std::fabs(at - float(i)));
    return mix;
}

EngineSound::EngineSound(World& world, const SoundPlayer& speaker,
                         const std::filesystem::path& dataDir)
    : world_(world) {
    if (!speaker.available()) return;
    for (int i = 0; i < kEngineLoops; ++i) {
        std::string name = "EngineHum" + std::to_string(i + 1);
        auto* clip = static_cast<const AudioClip*>(world_.assets().find("AudioClip", name));
        if (clip && !clip->file.empty())
            loops_[size_t(i)] = Mix_LoadWAV((dataDir / clip->file).string().c_str());
        if (!loops_[size_t(i)]) return; // a loop missing: the engine stays silent
    }
    // The first channels are the engine's; the clips play on the others.
    Mix_ReserveChannels(kEngineLoops);
    open_ = true;
}

EngineSound::~EngineSound() {
    for (int i = 0; i < kEngineLoops; ++i) {
        if (open_) Mix_HaltChannel(i);
        if (loops_[size_t(i)]) Mix_FreeChunk(loops_[size_t(i)]);
    }
}

void EngineSound::update() {
    if (!open_) return;
    const CarController* car = drivenCar(world_);
    bool silenced = world_.audioPaused() || world_.audioMuted();
    std::array<float, kEngineLoops> mix =
        engineMix(car && !silenced, car ? car->currentSpeed() : 0, world_.inputActions().throttle);
    if (!playing_) {
        if (!car || silenced) return;
        // All four start together and never stop: only their volumes follow the car.
        for (int i = 0; i < kEngineLoops; ++i) {
            Mix_Volume(i, 0);
            Mix_PlayChannel(i, loops_[size_t(i)], -1);
        }
        playing_ = true;
    }
    for (int i = 0; i < kEngineLoops; ++i) {
        float& v = volume_[size_t(i)];
        v += (mix[size_t(i)] - v) * kEase;
        Mix_Volume(i, int(v * kLoudest * MIX_MAX_VOLUME + 0.5f));
    }
}

} // namespace lifesim
