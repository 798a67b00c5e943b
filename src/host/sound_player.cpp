#include "host/sound_player.h"

#include "engine/world.h"
#include "host/quiet_stderr.h"
#include "platform/audio_clip.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_hints.h>

#include <SDL2/SDL_mixer.h>
#include <cstdlib>

namespace lifesim {

SoundPlayer::SoundPlayer(World& world, std::filesystem::path dataDir)
    : world_(world), dataDir_(std::move(dataDir)) {
    // Looking for a device, the sound library writes its own messages on the terminal when there
    // is none; the window says so in one line instead.
    QuietStderr quiet;
    // Without a runtime folder (a session with no desktop: a server, CI) no sound server can be
    // reached, and their client libraries write their errors from threads of their own, after the
    // call: ALSA alone is asked then, unless the player chose a driver.
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!std::getenv("SDL_AUDIODRIVER") && (!runtime || !*runtime))
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "alsa");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        problem_ = SDL_GetError();
        return;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        problem_ = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_AllocateChannels(16);
    open_ = true;
    world_.addListener([this](const TraceEvent& event) {
        if (event.kind == TraceEvent::Kind::PlayedClip) play(event.text);
    });
}

SoundPlayer::~SoundPlayer() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    if (music_) {
        Mix_HaltMusic();
        Mix_FreeMusic(music_);
    }
    for (auto& [name, chunk] : chunks_)
        if (chunk) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SoundPlayer::play(const std::string& clipName) {
    if (!open_) return;
    auto it = chunks_.find(clipName);
    if (it == chunks_.end()) {
        Mix_Chunk* chunk = nullptr;
        auto* clip = static_cast<const AudioClip*>(world_.assets().find("AudioClip", clipName));
        if (clip && !clip->file.empty())
            chunk = Mix_LoadWAV((dataDir_ / clip->file).string().c_str());
        // A null chunk is stored too, so a clip that could not be loaded is not tried again at
        // every play.
        it = chunks_.emplace(clipName, chunk).first;
    }
    // With all 16 channels busy this gives -1: the sound is dropped and not counted.
    if (it->second && Mix_PlayChannel(-1, it->second, 0) >= 0) ++played_;
}

void SoundPlayer::update() {
    if (!open_) return;
    bool pause = world_.audioPaused() || world_.audioMuted();
    followMusic(pause);
    if (pause == paused_) return;
    paused_ = pause;
    if (pause)
        Mix_Pause(-1);
    else
        Mix_Resume(-1);
}

// The music changes only when its clip does: scenes that share one play on without a break.
void SoundPlayer::followMusic(bool silenced) {
    const AudioClip* clip = world_.music();
    std::string name = clip && !clip->file.empty() ? clip->name : std::string();
    if (name != musicName_) {
        musicName_ = name;
        if (music_) {
            Mix_HaltMusic();
            Mix_FreeMusic(music_);
            music_ = nullptr;
        }
        if (!name.empty()) music_ = Mix_LoadMUS((dataDir_ / clip->file).string().c_str());
        if (music_ && Mix_PlayMusic(music_, -1) != 0) {
            Mix_FreeMusic(music_);
            music_ = nullptr;
        }
        if (music_ && silenced) Mix_PauseMusic();
    }
    int volume = int(world_.musicVolume() * MIX_MAX_VOLUME + 0.5f);
    if (volume != musicVolume_) {
        musicVolume_ = volume;
        Mix_VolumeMusic(volume);
    }
    if (!music_) return;
    if (silenced && !Mix_PausedMusic())
        Mix_PauseMusic();
    else if (!silenced && Mix_PausedMusic())
        Mix_ResumeMusic();
}

} // namespace lifesim
