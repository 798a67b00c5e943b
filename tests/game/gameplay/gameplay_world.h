// A world for the gameplay components' tests (and of every game component that lives in the
// gameplay scene): in-memory scenes stepped 0.01 s a frame, the progress
// store set before the scene loads, and an ad SDK whose interstitials are always ready and count
// every time they are shown. The statics of the gameplay scene are cleared when it ends.
#pragma once

#include "engine/probe.h"
#include "game/gameplay/game_manager.h"
#include "game/gameplay/level_manager.h"
#include "game/gameplay/mission_ui.h"
#include "game/gameplay/player_spawner_car.h"
#include "game/gameplay/things_to_hide.h"
#include "game/monetisation/admob_mediation.h"
#include "game/presentation/fader2.h"
#include "host/game_types.h"
#include "platform/ads/ads_sdk.h"
#include "support/test_world.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>

namespace lifesim::test {

constexpr double kStep = 0.01;

// Interstitials are loaded as soon as they are made and stay loaded: every ShowInterstitial of
// the ads manager shows one, so `shown` counts the game's requests.
class CountingAds : public AdsSdk {
public:
    int shown = 0;

    void initialize(InitializationCallback onComplete) override { onComplete({}); }
    std::unique_ptr<InterstitialAd> createInterstitial(std::string) override {
        return std::make_unique<ReadyInterstitial>(shown);
    }
    std::unique_ptr<RewardedAd> createRewarded(std::string) override { return nullptr; }
    std::unique_ptr<BannerView> createBanner(std::string, AdSize, AdPosition) override {
        return nullptr;
    }

private:
    class ReadyInterstitial : public InterstitialAd {
    public:
        explicit ReadyInterstitial(int& shown) : shown_(shown) {}
        void load(const AdRequest&) override {}
        bool isLoaded() const override { return true; }
        void show() override { ++shown_; }
        void destroy() override {}

    private:
        int& shown_;
    };
};

inline constexpr const char* kEmptyScene = R"({"objects": []})";

// These worlds get their trigger events by hand (support/trigger_events.h): the physics world
// keeps the colliders but does not step, so no real event comes in between.
inline WorldOptions handDeliveredTriggers(double step, unsigned seed) {
    WorldOptions options{step, seed};
    options.physics.simulate = false;
    return options;
}

class GameplayWorld {
public:
    // `scene` is loaded as "GamePlay" after the store holds `prefs`; "LoadingScene" and "MainMenu"
    // are empty scenes to leave to. Frames are `step` seconds long.
    // `seed` seeds the world's random numbers. With `physics` the physics world steps and
    // delivers the trigger events itself.
    GameplayWorld(const std::string& scene, std::map<std::string, int> prefs = {},
                  double step = kStep, unsigned seed = 0, bool physics = false)
        : step_(step), tw_{{{"Boot", kEmptyScene},
                            {"GamePlay", scene},
                            {"LoadingScene", kEmptyScene},
                            {"MainMenu", kEmptyScene}},
                           worldOptions(step, seed, physics)} {
        AdmobMediation::resetStatics();
        tw_.with<GameManager, LevelManager, PlayerSpawnerCar, ThingsToHide, MissionUI, Fader2,
                 AdmobMediation, Probe>();
        tw_.withTypes(registerGameComponents);
        tw_.start("Boot");
        world().setAds(&ads);
        for (auto& [key, value] : prefs) tw_.store().setInt(key, value);
        Status loaded = world().loadSceneNow("GamePlay");
        EXPECT_TRUE(loaded) << loaded.error();
    }
    ~GameplayWorld() {
        // The world ends without the hooks that would clear these.
        Fader2::Instance = nullptr;
        AdmobMediation::resetStatics();
    }
    static WorldOptions worldOptions(double step, unsigned seed, bool physics) {
        WorldOptions options = handDeliveredTriggers(step, seed);
        options.physics.simulate = physics;
        return options;
    }
    GameplayWorld(const GameplayWorld&) = delete;
    GameplayWorld& operator=(const GameplayWorld&) = delete;

    World& world() { return tw_.world(); }
    MemoryKeyValueStore& store() { return tw_.store(); }
    GameObject& object(const std::string& path) { return tw_.object(path); }
    template <class T> T& component(const std::string& path) { return tw_.component<T>(path); }
    bool active(const std::string& path) { return object(path).activeInHierarchy(); }
    int pref(const std::string& key) { return store().getInt(key, -1); }

    void frames(int n) { tw_.frames(n); }
    void run(double seconds) { frames(static_cast<int>(std::lround(seconds / step_))); }

    int countLog(const std::string& line) {
        const auto& lines = world().logLines();
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }
    bool logged(const std::string& line) { return countLog(line) > 0; }

    // Declared before the world, so that it outlives the ad objects the world holds.
    CountingAds ads;

private:
    double step_;
    TestWorld tw_;
};

} // namespace lifesim::test
