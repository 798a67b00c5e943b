// A world on in-memory scenes with the simulated ad SDKs attached before its first scene loads,
// for the ads manager's tests. The ads manager's statics are reset around each world, and every
// ad request and ad shown is kept with the frame it happened in.
#pragma once

#include "engine/memory_key_value_store.h"
#include "engine/scene_catalog.h"
#include "engine/type_registry.h"
#include "engine/world.h"
#include "game/monetisation/admob_mediation.h"
#include "game/monetisation/sample_scene.h"
#include "host/sdk_hookup.h"
#include "sdk/simulated_ads.h"
#include "sdk/simulated_splash_ads.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace lifesim::test {

// An ads manager object with every unit set, as scene data places one; `changes` replaces or adds
// fields of the component.
inline std::string adsManagerObject(const std::string& name = "Ads",
                                    const nlohmann::json& changes = nlohmann::json::object()) {
    nlohmann::json component = {{"type", "AdmobMediation"},
                                {"moreFunURL", "https://games.example.com/more"},
                                {"bannerPosition", "Top"},
                                {"admobBannerID", "banner-1"},
                                {"admobInterstitialID", "interstitial-1"},
                                {"isRewardedUsed", true},
                                {"admobRewardedID", "rewarded-1"},
                                {"AdmobLoadingID", "loading-1"},
                                {"GPStartAppID", "splash-app-1"},
                                {"storeHost", "https://store.example.com"}};
    component.update(changes);
    return nlohmann::json{{"name", name}, {"components", nlohmann::json::array({component})}}
        .dump();
}

inline std::string sceneOf(const std::vector<std::string>& objects) {
    std::string list;
    for (const std::string& o : objects) list += (list.empty() ? "" : ", ") + o;
    return R"({"objects": [)" + list + "]}";
}

// The simulated network answers at once (in the next frame) and nobody closes an ad by themselves.
inline SimulatedAdsConfig promptAds() {
    SimulatedAdsConfig config;
    config.initDelay = 0;
    config.loadLatency = 0;
    config.autoClose = std::nullopt;
    return config;
}

struct AdEventSeen {
    TraceEvent::Kind kind;
    std::string text;
    long long frame;
};

class AdsWorld {
public:
    using Scenes = std::vector<std::pair<std::string, std::string>>;

    explicit AdsWorld(const Scenes& scenes, SimulatedAdsConfig config = promptAds(),
                      WorldOptions options = {})
        : ads(std::move(config)), catalog_(makeCatalog(scenes)), options_(std::move(options)) {
        AdmobMediation::resetStatics();
        registerEngineComponents(types_);
        types_.add<AdmobMediation, SampleScene>();
    }
    ~AdsWorld() {
        world_.reset();
        AdmobMediation::resetStatics();
    }
    AdsWorld(const AdsWorld&) = delete;
    AdsWorld& operator=(const AdsWorld&) = delete;

    // Loads the scene; fails with the loader's reasons when it is refused.
    Status tryStart(const std::string& scene) {
        world_.reset(); // a world started again goes first, without running hooks
        world_ = std::make_unique<World>(catalog_, types_, store_, options_);
        hookUp(*world_, ads);
        hookUp(*world_, splash);
        world_->setAds(&ads);
        world_->setSplashAds(&splash);
        world_->addListener([this](const TraceEvent& e) {
            if (e.kind == TraceEvent::Kind::AdRequest || e.kind == TraceEvent::Kind::AdShown)
                seen.push_back({e.kind, e.text, e.frame});
            if (e.kind == TraceEvent::Kind::Error) errors.push_back(e.text);
        });
        return world_->loadSceneNow(scene);
    }
    World& start(const std::string& scene) {
        Status started = tryStart(scene);
        EXPECT_TRUE(started) << started.error();
        return *world_;
    }

    World& world() { return *world_; }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world_->step();
    }
    AdmobMediation& manager(const std::string& path = "Ads") {
        GameObject* o = world_->findObject(path);
        AdmobMediation* m = o ? o->getComponent<AdmobMediation>() : nullptr;
        if (!m) throw std::runtime_error("no ads manager at " + path);
        return *m;
    }
    // The texts of the ad requests (or ads shown) so far, in order: "interstitial loading-1".
    std::vector<std::string> texts(TraceEvent::Kind kind) const {
        std::vector<std::string> result;
        for (const AdEventSeen& e : seen)
            if (e.kind == kind) result.push_back(e.text);
        return result;
    }
    std::vector<std::string> requests() const { return texts(TraceEvent::Kind::AdRequest); }
    std::vector<std::string> shown() const { return texts(TraceEvent::Kind::AdShown); }
    // The frame of the first request for an ad whose text starts with `kind` after `frame`.
    long long nextRequestAfter(long long frame, const std::string& kind) const {
        for (const AdEventSeen& e : seen)
            if (e.kind == TraceEvent::Kind::AdRequest && e.frame > frame &&
                e.text.starts_with(kind))
                return e.frame;
        return -1;
    }
    int countLog(const std::string& line) const {
        int n = 0;
        for (const std::string& l : world_->logLines()) n += l == line;
        return n;
    }

    // Declared before the world, so they outlive it and the ad objects it holds.
    SimulatedAds ads;
    SimulatedSplashAds splash;
    std::vector<AdEventSeen> seen;
    std::vector<std::string> errors;

private:
    static SceneCatalog makeCatalog(const Scenes& scenes) {
        std::vector<std::string> order;
        std::map<std::string, std::string> texts;
        for (auto& [name, text] : scenes) {
            order.push_back(name);
            texts[name] = text;
        }
        return SceneCatalog::inMemory(order, "", texts);
    }

    SceneCatalog catalog_;
    TypeRegistry types_;
    MemoryKeyValueStore store_;
    WorldOptions options_;
    std::unique_ptr<World> world_;
};

} // namespace lifesim::test
