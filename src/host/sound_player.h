// The window's speaker: plays, through SDL_mixer, every clip the game reports as played (the same
// `played` events the headless trace shows), from the clip's file below the data folder. Clips
// without a file, or whose file cannot be read, stay silent. Plays the scene's music
// (World::music) in a loop on the music volume. Follows the global audio pause (everything that
// sounds is paused with it, the music too) and the player's mute (the sound setting).
// Without an audio device the game runs on, silent.
#pragma once

#include <filesystem>
#include <map>
#include <string>

struct Mix_Chunk;
struct _Mix_Music;

namespace lifesim {

class World;

class SoundPlayer {
public:
    SoundPlayer(World& world, std::filesystem::path dataDir);
    ~SoundPlayer();
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;

    bool available() const { return open_; }
    const std::string& problem() const { return problem_; }
    // Once a frame: follows the audio pause, the mute and the music.
    void update();
    int played() const { return played_; }

private:
    void play(const std::string& clipName);
    void followMusic(bool silenced);

    World& world_;
    std::filesystem::path dataDir_;
    bool open_ = false;
    std::string problem_;
    bool paused_ = false;
    std::map<std::string, Mix_Chunk*> chunks_;
    int played_ = 0;
    // The music playing: its clip's name ("" for none), the loaded file, the volume set.
    std::string musicName_;
    _Mix_Music* music_ = nullptr;
    int musicVolume_ = -1;
};

} // namespace lifesim
