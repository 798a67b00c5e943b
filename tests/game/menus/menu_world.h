// A game for the menu screens' tests: the real component types and assets file format, an
// in-memory store, the simulated ad SDK and application store and, when asked, a started ads
// manager (with the in-app store on its object) whose first interstitial and rewarded video have
// loaded before the screen under test opens.
#pragma once

#include "engine/asset_file.h"
#include "engine/memory_key_value_store.h"
#include "engine/scene_catalog.h"
#include "engine/world.h"
#include "game/monetisation/admob_mediation.h"
#include "host/game_types.h"
#include "host/sdk_hookup.h"
#include "sdk/simulated_ads.h"
#include "sdk/simulated_purchases.h"

#include "support/find.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace lifesim::test {

inline const char* const kMenuAssets = R"({
    "AudioClip": [{"name": "Click", "length": 0.1}],
    "Texture": [{"name": "Outfit0"}, {"name": "Outfit1"}, {"name": "Pic"}],
    "Sprite": [{"name": "Pic1", "texture": "Pic"}, {"name": "Pic2", "texture": "Pic"},
               {"name": "Pic3", "texture": "Pic"}, {"name": "Pic4", "texture": "Pic"}],
    "Material": [{"name": "Upper"}]})";

class MenuWorld {
public:
    // screens: scene name -> document. Every other scene the menus lead to is an empty one.
    explicit MenuWorld(std::map<std::string, std::string> screens) {
        AdmobMediation::resetStatics();
        std::vector<std::string> order = {"Boot", "Ads"};
        screens["Boot"] = R"({"objects": []})";
        screens["Ads"] = R"({"objects": [{"name": "Ads", "components": [{"type": "AdmobMediation",
            "isRewardedUsed": true, "admobBannerID": "banner-unit", "admobRewardedID": "video-unit",
            "admobInterstitialID": "interstitial-unit", "AdmobLoadingID": "loading-unit",
            "moreFunURL": "https://example.com/more", "storeHost": "https://store.example.com"},
            {"type": "InAppStore", "removeAdsProduct": "remove_ads"}]}]})";
        for (const char* name :
             {"MainMenu", "LevelSelection", "PlayerSelection", "LoadingScene", "GamePlay"})
            if (!screens.count(name)) screens[name] = R"({"objects": []})";
        for (auto& [name, text] : screens)
            if (name != "Boot" && name != "Ads") order.push_back(name);
        catalog_ = std::make_unique<SceneCatalog>(
            SceneCatalog::inMemory(order, "Boot", std::move(screens)));
        registerEngineComponents(types_);
        registerGameComponents(types_);
        ads.config().initDelay = 0;
        ads.config().loadLatency = 0;
        ads.config().autoClose.reset(); // a full-screen ad stays until the test closes it
        purchases.config().latency = 0; // the store answers in the next frame
    }
    ~MenuWorld() {
        world_.reset();
        AdmobMediation::resetStatics();
    }
    MenuWorld(const MenuWorld&) = delete;
    MenuWorld& operator=(const MenuWorld&) = delete;

    // Starts the game, once per MenuWorld, and opens the scene, with a ready ads manager unless
    // told otherwise.
    World& open(const std::string& scene, bool withAds = true) {
        world_ = std::make_unique<World>(*catalog_, types_, store);
        EXPECT_EQ(loadAssetText(kMenuAssets, "assets", "", world_->assets()),
                  std::vector<std::string>{});
        hookUp(*world_, ads);
        world_->setAds(&ads);
        hookUp(*world_, purchases);
        world_->setPurchases(&purchases);
        world_->addListener([this](const TraceEvent& e) { events.push_back(e); });
        Status loaded = world_->loadSceneNow(withAds ? "Ads" : "Boot");
        EXPECT_TRUE(loaded) << loaded.error();
        if (withAds) {
            // Start-up, then the first interstitial and rewarded video load.
            for (int i = 0; i < 5; ++i) world_->step();
            EXPECT_TRUE(AdmobMediation::Instance(*world_) &&
                        AdmobMediation::Instance(*world_)->IsRewardedVideoAvailable());
        }
        events.clear();
        loaded = world_->loadSceneNow(scene);
        EXPECT_TRUE(loaded) << loaded.error();
        return *world_;
    }

    World& world() { return *world_; }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world_->step();
    }
    void run(double seconds) { frames(int(seconds * 60 + 0.5)); }

    GameObject& object(const std::string& path) { return objectAt(*world_, path); }
    template <class T> T& component(const std::string& path) {
        return componentAt<T>(*world_, path);
    }
    bool active(const std::string& path) { return object(path).activeInHierarchy(); }

    // How many events of the kind, since the screen opened, whose text starts with the prefix.
    int count(TraceEvent::Kind kind, const std::string& prefix = {}) const {
        int n = 0;
        for (const TraceEvent& e : events) n += e.kind == kind && e.text.starts_with(prefix);
        return n;
    }
    std::vector<std::string> errors() const {
        std::vector<std::string> found;
        for (const TraceEvent& e : events)
            if (e.kind == TraceEvent::Kind::Error ||
                (e.kind == TraceEvent::Kind::Log && e.text.starts_with("error")))
                found.push_back(e.text);
        return found;
    }

    MemoryKeyValueStore store;
    SimulatedAds ads;
    SimulatedPurchases purchases;
    std::vector<TraceEvent> events;

private:
    std::unique_ptr<SceneCatalog> catalog_;
    TypeRegistry types_;
    std::unique_ptr<World> world_;
};

} // namespace lifesim::test
