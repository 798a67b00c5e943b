// The engine: one running game. It owns the loaded scene and the objects that survive scene
// changes, runs the frame in the fixed order below and implements every service of Engine.
//
// Frame: clock -> input -> platform events (SDK callbacks, finished downloads) -> physics and
// triggers -> first-frame hooks (repeated while new ones are pending) -> per-frame updates ->
// sequences and scheduled calls -> tweens, then the sequences waiting on a tween that has just
// ended -> late updates -> end of frame (deferred destroys, then the requested scene change) ->
// render.
#pragma once

#include "engine/asset_registry.h"
#include "engine/engine_internals.h"
#include "engine/nav/nav_world.h"
#include "engine/physics/physics_world.h"
#include "engine/picture_decodes.h"
#include "engine/scene_catalog.h"
#include "engine/scheduler.h"
#include "engine/trace_event.h"
#include "engine/tween_runner.h"
#include "engine/type_registry.h"
#include "engine/world_record.h"
#include "engine/world_texts.h"
#include "platform/audio_clip.h"
#include "platform/engine.h"
#include "platform/image_decoder.h"
#include "platform/key_value_store.h"
#include "platform/object.h"
#include "platform/result.h"

#include <bitset>
#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace lifesim {

struct WorldOptions {
    double frameStep = 1.0 / 60.0; // seconds of unscaled time a frame
    unsigned seed = 0;
    std::string packageIdentifier = "com.lifesim.game";
    std::string platformName = "Headless";
    PhysicsSettings physics{};
    // Where navigation meshes are cached between runs; empty: in memory only.
    std::filesystem::path cacheDir{};
    // The meshes shipped with the data (data/navmesh), read before the cache; empty: none.
    std::filesystem::path bakedNavDir{};
    // The most memory a navigation build may take by its estimate (nav_mesh.h).
    std::size_t navMaxBuildBytes = kNavMaxBuildBytes;
};

// Points in the frame where subsystems outside the core run: simulated SDKs and downloads deliver
// their callbacks in the platform phase, then physics and tweens; EndOfFrame is the last thing a
// frame does (after its scene change), for whatever watches each frame whole. Drawing is not part
// of a frame: the host draws after the step (host/frame_driver.h).
enum class FramePhase { Platform, Physics, Tweens, EndOfFrame };

class World : public Engine, public EngineInternals {
public:
    World(SceneCatalog& catalog, const TypeRegistry& types, KeyValueStore& store,
          WorldOptions options = {});
    ~World() override;
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // ---- host side ----
    // Loads a scene at once, outside the frame; fails with the reasons when it cannot.
    [[nodiscard]] Status loadSceneNow(std::string_view name);
    void step();
    void queueKey(KeyCode key); // goes down in the next frame
    bool quitRequested() const { return quitRequested_; }
    double frameStep() const { return options_.frameStep; }
    // Ends every object (their disable and destroy hooks run) and flushes the store.
    void shutdown();

    void addListener(std::function<void(const TraceEvent&)> listener) {
        record_.addListener(std::move(listener));
    }
    void addPhaseHook(FramePhase phase, std::function<void(double scaledStep)> hook);
    void report(TraceEvent::Kind kind, std::string text) { record_.report(kind, std::move(text)); }
    // The opener says whether it opened the address; a refused one is not recorded as opened.
    void setLinkOpener(std::function<bool(std::string_view)> opener);
    // The ad SDKs; they must outlive the world. Without them the game gets ones that do nothing.
    void setAds(AdsSdk* sdk) { ads_ = sdk; }
    void setSplashAds(SplashAdsSdk* sdk) { splashAds_ = sdk; }
    // The store's purchase SDK; it must outlive the world. Without one the game's requests go
    // unanswered.
    void setPurchases(PurchasesSdk* sdk) { purchases_ = sdk; }
    // The HTTP client, XML reader and picture decoder; they must outlive the world. Without them
    // the game gets ones that fail every request.
    void setHttp(HttpClient* client) { http_ = client; }
    void setXml(const XmlReader* reader) { xml_ = reader; }
    void setImageDecoder(const ImageDecoder* decoder) { imageDecoder_ = decoder; }
    // Pictures being decoded for textures (decodeTexture), which a host with nothing else to do
    // between frames may wait for, as for downloads.
    std::size_t picturesInFlight() const { return pictures_.inFlight(); }
    void waitForPictures(std::chrono::milliseconds limit) { pictures_.waitForAny(limit); }
    // An audio source plays a clip: heard and reported as played unless the audio is paused or
    // muted.
    void playClip(const AudioClip& clip) override;
    void musicOn(MusicSource& source) override;
    void musicOff(MusicSource& source) override;
    // The clip of the music source switched on last of those still on; null for none. Its
    // loudness is the music volume; the mute and the audio pause silence it.
    const AudioClip* music() const;

    // What the run recorded (world_record.h).
    const auto& logLines() const { return record_.logLines(); }
    const auto& openedLinks() const { return record_.openedLinks(); }
    const auto& playedClips() const { return record_.playedClips(); }
    const auto& typesCreated() const { return record_.typesCreated(); }
    const WorldRecord& record() const { return record_; }
    AssetRegistry& assets() { return assets_; }
    const AssetRegistry& assets() const { return assets_; }
    const TypeRegistry& types() const { return types_; }
    SceneCatalog& catalog() { return catalog_; }
    Scheduler& scheduler() { return scheduler_; }
    PhysicsWorld& physics() override { return *physics_; }
    NavWorld& navigation() override { return *navigation_; }
    const std::vector<std::unique_ptr<GameObject>>& sceneRoots() const { return sceneRoots_; }
    const std::vector<std::unique_ptr<GameObject>>& survivors() const { return survivors_; }
    const std::optional<std::string>& pendingScene() const { return pendingScene_; }

    // ---- EngineInternals: object book-keeping, called by objects and components ----
    void refreshHierarchy(GameObject& object) override;
    void refreshComponent(Component& component) override;
    void adoptComponent(Component& component) override;
    unsigned seed() const override { return options_.seed; }
    int grantParticles(int wanted) override;
    void returnParticles(int count) override;
    int liveParticles() const { return liveParticles_; }

    // ---- Engine ----
    float deltaTime() const override { return float(scaledStep_); }
    float unscaledDeltaTime() const override { return float(options_.frameStep); }
    double time() const override { return time_; }
    double unscaledTime() const override { return unscaledTime_; }
    long long frameCount() const override { return frame_; }
    float timeScale() const override { return timeScale_; }
    void setTimeScale(float scale) override {
        timeScale_ = scale >= 0 ? scale : 0; // a negative scale or NaN stops time
    }
    bool audioPaused() const override { return audioPaused_; }
    void setAudioPaused(bool paused) override { audioPaused_ = paused; }
    bool audioMuted() const override { return audioMuted_; }
    void setAudioMuted(bool muted) override { audioMuted_ = muted; }
    float musicVolume() const override { return musicVolume_; }
    void setMusicVolume(float volume) override {
        musicVolume_ = volume > 0 ? (volume < 1 ? volume : 1) : 0; // NaN is silence
    }
    bool keyDown(KeyCode key) const override;
    const InputActions& input() const override { return input_; }
    // The host writes the player's movement input here.
    InputActions& inputActions() { return input_; }
    int randomRange(int minInclusive, int maxExclusive) override;
    void log(std::string_view line) override { record_.log(line); }
    void loadScene(std::string_view name) override;
    void loadScene(int buildIndex) override;
    const std::string& activeSceneName() const override { return sceneName_; }
    int activeSceneBuildIndex() const override { return sceneIndex_; }
    void destroy(GameObject& object) override;
    void dontDestroyOnLoad(GameObject& object) override;
    Component* findComponent(const std::function<bool(const Component&)>& test) const override;
    GameObject* findObject(std::string_view path) const override;
    SequenceHandle startSequence(Component& owner, Sequence sequence,
                                 std::string_view name) override;
    void stopSequence(SequenceHandle handle) override { scheduler_.stop(handle); }
    void stopSequences(const Component& owner, std::string_view name) override {
        scheduler_.stop(owner, name);
    }
    void schedule(Component& owner, std::string_view operation, double seconds) override;
    void cancelScheduled(const Component& owner, std::string_view operation) override {
        scheduler_.cancel(owner, operation);
    }
    bool isScheduled(const Component& owner, std::string_view operation) const override {
        return scheduler_.isScheduled(owner, operation);
    }
    Tweens& tweens() override { return tweens_; }
    TweenRunner& tweenRunner() { return tweens_; }
    AdsSdk& ads() override;
    SplashAdsSdk& splashAds() override;
    PurchasesSdk& purchases() override;
    HttpClient& http() override;
    const XmlReader& xml() const override;
    Texts& texts() override { return texts_; }
    WorldTexts& worldTexts() { return texts_; }
    std::shared_ptr<TextureDecode> decodeTexture(std::string_view name,
                                                 std::string picture) override;
    KeyValueStore& store() { return store_; } // the host's; the game uses KeyValueStore::shared()
    void quit() override { quitRequested_ = true; }
    void openUrl(std::string_view address) override;
    std::string packageIdentifier() const override { return options_.packageIdentifier; }
    std::string platformName() const override { return options_.platformName; }
    EngineInternals& internals() override { return *this; }

private:
    InputActions input_;
    void goLive(const std::vector<GameObject*>& roots);
    void markLive(GameObject& object);
    void propagate(GameObject& object, bool parentActive);
    void wake(Component& component);
    void sleep(Component& component);
    void queueStart(Component& component);
    void runStartPhase();
    void deliverPictures(); // the platform phase: finished decodes give their textures pixels
    Texture& takePixels(const std::string& name, DecodedImage& image);
    void runUpdatePhase(bool late);
    void endOfFrame();
    void destroyNow(const std::vector<GameObject*>& objects);
    void teardown(GameObject& object);
    std::unique_ptr<GameObject> takeOwnership(GameObject& object);
    Status switchScene(const std::string& name);
    // Runs a component's hook; an exception it throws is reported, not passed on.
    template <class F> void guarded(Component& component, const char* hook, F&& f) {
        try {
            f();
        } catch (const std::exception& e) {
            hookFailed(component, hook, e.what());
        }
    }
    void hookFailed(Component& component, const char* hook, const char* what);
    void runHooks(FramePhase phase);

    SceneCatalog& catalog_;
    const TypeRegistry& types_;
    KeyValueStore& store_;
    WorldOptions options_;
    AssetRegistry assets_;
    Scheduler scheduler_;
    TweenRunner tweens_;
    std::mt19937 random_;
    int liveParticles_ = 0;
    WorldRecord record_; // reads time_ and frame_
    WorldTexts texts_{assets_.languages, [this](std::string_view line) { record_.log(line); }};
    // Before the objects: they leave the physics world as they go.
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<NavWorld> navigation_;

    std::string sceneName_;
    int sceneIndex_ = -1;
    std::vector<std::unique_ptr<GameObject>> sceneRoots_;
    std::vector<std::unique_ptr<GameObject>> survivors_;

    // Created components whose type has an update (a late update), in creation order; a gone
    // one leaves a null until the end of the frame.
    std::vector<Component*> updaters_;
    std::vector<Component*> lateUpdaters_;
    std::vector<Component*> pendingStart_; // waiting for their first frame
    std::vector<GameObject*> pendingDestroy_;
    std::optional<std::string> pendingScene_;
    bool compactUpdaters_ = false;

    long long frame_ = 0;
    double scaledStep_ = 0;
    double time_ = 0;
    double unscaledTime_ = 0;
    float timeScale_ = 1;
    bool audioPaused_ = false;
    bool audioMuted_ = false;
    float musicVolume_ = 1;
    std::vector<MusicSource*> music_; // the music sources that are on, in the order they came
    bool quitRequested_ = false;
    std::bitset<size_t(KeyCode::Count)> keysDown_, keysQueued_;

    std::vector<std::pair<FramePhase, std::function<void(double)>>> phaseHooks_;
    std::function<bool(std::string_view)> linkOpener_;
    AdsSdk* ads_ = nullptr;
    SplashAdsSdk* splashAds_ = nullptr;
    PurchasesSdk* purchases_ = nullptr;
    HttpClient* http_ = nullptr;
    const XmlReader* xml_ = nullptr;
    const ImageDecoder* imageDecoder_ = nullptr;
    // Last, so that its thread ends before anything else of the world goes.
    PictureDecodes pictures_;
};

} // namespace lifesim
