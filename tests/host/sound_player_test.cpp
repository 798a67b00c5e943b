// The window's speaker and the scene's music, on SDL's dummy audio device: the loop plays on the
// music volume, and the sound setting and the audio pause silence it.
#include "engine/asset_file.h"
#include "engine/memory_key_value_store.h"
#include "engine/scene_catalog.h"
#include "engine/world.h"
#include "game/app/dont_destroy_on_load.h"
#include "host/game_types.h"
#include "host/sound_player.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace lifesim::test {
namespace {

// Loads a real scene into a World, lets a SoundPlayer act on it, and reads the outcome back from
// SDL_mixer's global state. World setters alone are not checked: each change is followed by
// update(), which carries it to the mixer. The speaker lives in an inner block, so it is destroyed
// before SDL_Quit.
TEST(SoundPlayer, TheScenesMusicFollowsTheVolumeTheSoundSettingAndThePause) {
    // The final 0 keeps a driver already set in the environment; it must run before the speaker
    // opens the device.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    DontDestroyOnLoad::created = false;
    Result<SceneCatalog> catalog = SceneCatalog::open(LIFESIM_GAME_DATA_DIR);
    ASSERT_TRUE(catalog) << catalog.error();
    TypeRegistry types;
    registerEngineComponents(types);
    registerGameComponents(types);
    MemoryKeyValueStore store;
    World world(*catalog, types, store);
    EXPECT_EQ(loadAssetFile(catalog->dataDir(), world.assets()), std::vector<std::string>{});
    ASSERT_TRUE(world.loadSceneNow("MainMenu"));
    world.step();
    {
        SoundPlayer speaker(world, catalog->dataDir());
        if (!speaker.available()) GTEST_SKIP() << "no audio device: " << speaker.problem();
        speaker.update();
        EXPECT_TRUE(Mix_PlayingMusic());
        EXPECT_FALSE(Mix_PausedMusic());
        // Passing -1 reads the volume without changing it.
        EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME);

        world.setMusicVolume(0.5f);
        speaker.update();
        EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2);

        struct Case {
            bool muted, paused, heard;
        };
        // The cases share one speaker, so each starts from the state the last one left: the final
        // case shows music resuming after both silences are lifted.
        for (Case c : {Case{true, false, false}, Case{false, true, false}, Case{false, false, true},
                       Case{true, true, false}, Case{false, false, true}}) {
            SCOPED_TRACE(std::string(c.muted ? "muted" : "sound on") +
                         (c.paused ? ", paused" : ""));
            world.setAudioMuted(c.muted);
            world.setAudioPaused(c.paused);
            speaker.update();
            // SDL_mixer counts paused music as playing, so this proves silence holds the track and
            // does not stop it.
            EXPECT_TRUE(Mix_PlayingMusic());
            EXPECT_EQ(Mix_PausedMusic() == 0, c.heard);
        }

        // A scene without music stops it.
        ASSERT_TRUE(world.loadSceneNow("SampleScene"));
        speaker.update();
        EXPECT_FALSE(Mix_PlayingMusic());
    }
    SDL_Quit();
    DontDestroyOnLoad::created = false;
}

} // namespace
} // namespace lifesim::test
