// The engine's note follows the car: idle at a standstill, the loops handing over one to the next
// as it speeds up, a little higher while the throttle is held, louder as it goes faster.
#include "host/engine_sound.h"

#include "engine/asset_file.h"
#include "engine/memory_key_value_store.h"
#include "engine/scene_catalog.h"
#include "engine/world.h"
#include "game/app/dont_destroy_on_load.h"
#include "host/game_types.h"
#include "host/sound_player.h"
#include "platform/vehicle/car_controller.h"

#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <numeric>

namespace lifesim::test {
namespace {

// The note's place along the loops: the volume-weighted mean of their numbers.
float note(const std::array<float, kEngineLoops>& mix) {
    float sum = std::accumulate(mix.begin(), mix.end(), 0.0f), at = 0;
    for (int i = 0; i < kEngineLoops; ++i) at += float(i) * mix[size_t(i)];
    return sum > 0 ? at / sum : -1;
}
float loudness(const std::array<float, kEngineLoops>& mix) {
    return std::accumulate(mix.begin(), mix.end(), 0.0f);
}

TEST(EngineSound, TheNoteRisesWithTheSpeedAndTheThrottleAndIsSilentWhenNobodyDrives) {
    EXPECT_EQ(loudness(engineMix(false, 10, 1)), 0);
    auto idle = engineMix(true, 0, 0);
    EXPECT_FLOAT_EQ(idle[0], loudness(idle));                  // only the idle loop
    EXPECT_EQ(note(engineMix(true, 14, 1)), kEngineLoops - 1); // flat out: only the top one
    EXPECT_EQ(note(engineMix(true, 40, 1)), kEngineLoops - 1); // and no further
    float lastNote = -1, lastLoud = 0;
    for (float speed : {0.f, 2.f, 5.f, 8.f, 11.f, 14.f}) {
        SCOPED_TRACE(speed);
        auto coasting = engineMix(true, speed, 0), pressed = engineMix(true, speed, 1);
        EXPECT_GT(note(coasting), lastNote);
        EXPECT_GT(loudness(coasting), lastLoud);
        EXPECT_GE(note(pressed) + 1e-5f, note(coasting));
        EXPECT_EQ(note(engineMix(true, -speed, -1)), note(pressed)); // reversing sounds the same
        EXPECT_LE(loudness(pressed), 1.0f);
        lastNote = note(coasting);
        lastLoud = loudness(coasting);
    }
}

// On SDL's dummy audio device: the loops sound while the car is driven, and go quiet when the
// player's sound is off and when nobody drives.
TEST(EngineSound, ItSoundsWhileTheCarIsDrivenOnly) {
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
    ASSERT_TRUE(world.loadSceneNow("GamePlay"));
    world.step();
    {
        SoundPlayer speaker(world, catalog->dataDir());
        if (!speaker.available()) GTEST_SKIP() << "no audio device: " << speaker.problem();
        EngineSound engine(world, speaker, catalog->dataDir());
        auto loud = [&] {
            int sum = 0;
            for (int i = 0; i < kEngineLoops; ++i) sum += Mix_Playing(i) ? Mix_Volume(i, -1) : 0;
            return sum;
        };
        auto frames = [&](int n) {
            for (int i = 0; i < n; ++i) {
                world.step();
                speaker.update();
                engine.update();
            }
        };
        frames(10);
        EXPECT_EQ(loud(), 0); // nobody drives yet
        world.findObject("Cars/Car0")->getComponent<CarController>()->setCanControl(true);
        frames(30);
        EXPECT_GT(loud(), 0);
        world.setAudioMuted(true);
        frames(30);
        EXPECT_EQ(loud(), 0);
        world.setAudioMuted(false);
        frames(30);
        EXPECT_GT(loud(), 0);
        world.findObject("Cars/Car0")->getComponent<CarController>()->setCanControl(false);
        frames(60);
        EXPECT_EQ(loud(), 0);
    }
    world.shutdown();
    DontDestroyOnLoad::created = false;
}

} // namespace
} // namespace lifesim::test
