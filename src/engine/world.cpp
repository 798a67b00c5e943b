#include "engine/world.h"

#include "engine/view_camera.h"
#include "engine/component_access.h"
#include "engine/scene_loader.h"
#include "engine/unavailable_ads.h"
#include "engine/unavailable_network.h"
#include "platform/camera.h"
#include "platform/key_value_store.h"
#include "engine/unavailable_purchases.h"
#include "platform/texture.h"

#include <algorithm>
#include <iostream>
#include <unordered_set>

namespace lifesim {

using CA = ComponentAccess;

const char* traceKindName(TraceEvent::Kind kind) {
    switch (kind) {
    case TraceEvent::Kind::SceneChange: return "scene";
    case TraceEvent::Kind::Log: return "log";
    case TraceEvent::Kind::Error: return "error";
    case TraceEvent::Kind::OpenedLink: return "opened";
    case TraceEvent::Kind::PlayedClip: return "played";
    case TraceEvent::Kind::AdRequest: return "ad-request";
    case TraceEvent::Kind::AdShown: return "ad-shown";
    case TraceEvent::Kind::Purchase: return "purchase";
    }
    return "event";
}

World::World(SceneCatalog& catalog, const TypeRegistry& types, KeyValueStore& store,
             WorldOptions options)
    : catalog_(catalog), types_(types), store_(store), options_(std::move(options)),
      scheduler_([this](const Component& c, std::string_view what) {
          report(TraceEvent::Kind::Error,
                 c.gameObject().path() + " (" + c.typeInfo().name + "): " + std::string(what));
      }),
      tweens_([this] { return frame_; },
              [this](const GameObject& o, std::string_view what) {
                  report(TraceEvent::Kind::Error, o.path() + ": " + std::string(what));
              }),
      random_(options_.seed),
      physics_(std::make_unique<PhysicsWorld>(
          [this](const std::string& what) { report(TraceEvent::Kind::Error, what); },
          options_.physics)) {
    KeyValueStore::bindShared(&store_);
    physics_->setViewSource([this]() -> const Transform* {
        Camera* camera = viewCamera(*this);
        return camera ? &camera->transform() : nullptr;
    });
}

World::~World() {
    // The objects still end properly, so nothing keeps a pointer into them (a static instance
    // clears itself in its destroy hook); only the flush is left to shutdown(), the orderly end.
    std::vector<GameObject*> all;
    for (auto& r : sceneRoots_) all.push_back(r.get());
    for (auto& r : survivors_) all.push_back(r.get());
    destroyNow(all);
    // A newer world may have bound its own store meanwhile; leave that one be.
    if (&KeyValueStore::shared() == &store_) KeyValueStore::bindShared(nullptr);
}

void World::shutdown() {
    std::vector<GameObject*> all;
    for (auto& r : sceneRoots_) all.push_back(r.get());
    for (auto& r : survivors_) all.push_back(r.get());
    destroyNow(all);
    store_.flush();
}

// ---- reporting ----

void World::addListener(std::function<void(const TraceEvent&)> listener) {
    listeners_.push_back(std::move(listener));
}

void World::addPhaseHook(FramePhase phase, std::function<void(double)> hook) {
    phaseHooks_.emplace_back(phase, std::move(hook));
}

void World::report(TraceEvent::Kind kind, std::string text) {
    if (kind == TraceEvent::Kind::Error) std::cerr << "lifesim: " << text << '\n';
    TraceEvent event{kind, std::move(text), time_, frame_};
    for (auto& l : listeners_) l(event);
}

void World::log(std::string_view line) {
    logLines_.emplace_back(line);
    report(TraceEvent::Kind::Log, std::string(line));
}

void World::setLinkOpener(std::function<bool(std::string_view)> opener) {
    linkOpener_ = std::move(opener);
}

void World::openUrl(std::string_view address) {
    if (linkOpener_ && !linkOpener_(address)) return;
    openedLinks_.emplace_back(address);
    report(TraceEvent::Kind::OpenedLink, std::string(address));
}

AdsSdk& World::ads() {
    return ads_ ? *ads_ : unavailableAds();
}

SplashAdsSdk& World::splashAds() {
    return splashAds_ ? *splashAds_ : unavailableSplashAds();
}

PurchasesSdk& World::purchases() {
    return purchases_ ? *purchases_ : unavailablePurchases();
}

HttpClient& World::http() {
    return http_ ? *http_ : unavailableHttp();
}

const XmlReader& World::xml() const {
    return xml_ ? *xml_ : unavailableXml();
}

Texture* World::decodeTexture(std::string_view name, std::string_view picture,
                              std::string& error) {
    auto* texture = static_cast<Texture*>(assets_.find(Texture::AssetType, name));
    if (texture && !texture->madeAtRunTime) {
        error = "the texture " + std::string(name) + " is one of the assets file";
        return nullptr;
    }
    DecodedImage image;
    const ImageDecoder& decoder = imageDecoder_ ? *imageDecoder_ : unavailableImageDecoder();
    if (!decoder.decode(picture, image, error)) return nullptr;
    if (!texture) {
        auto made = std::make_unique<Texture>();
        made->name = std::string(name);
        made->madeAtRunTime = true;
        texture = static_cast<Texture*>(&assets_.add(std::move(made)));
    }
    texture->width = image.width;
    texture->height = image.height;
    texture->pixels = std::move(image.rgba);
    ++texture->revision;
    return texture;
}

template <class F> void World::guarded(Component& component, const char* hook, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        report(TraceEvent::Kind::Error, component.gameObject().path() + " (" +
                                            component.typeInfo().name + ") " + hook +
                                            " failed: " + e.what());
    }
}

void World::playClip(const AudioClip& clip) {
    // The pause and the mute silence everything: a clip started meanwhile is not heard later.
    if (audioPaused_ || audioMuted_) return;
    playedClips_.push_back(clip.name);
    report(TraceEvent::Kind::PlayedClip, clip.name);
}

// ---- input and randomness ----

void World::queueKey(KeyCode key) {
    if (key != KeyCode::None && key != KeyCode::Count) keysQueued_.set(size_t(key));
}

bool World::keyDown(KeyCode key) const {
    return key != KeyCode::None && key != KeyCode::Count && keysDown_.test(size_t(key));
}

int World::randomRange(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(random_);
}

// ---- the frame ----

void World::step() {
    ++frame_;
    scaledStep_ = options_.frameStep * double(timeScale_);
    time_ += scaledStep_;
    unscaledTime_ += options_.frameStep;
    keysDown_ = keysQueued_;
    keysQueued_.reset();

    runHooks(FramePhase::Platform);
    physics_->advance(scaledStep_);
    runHooks(FramePhase::Physics);
    runStartPhase();
    runUpdatePhase(false);
    scheduler_.run(frame_, scaledStep_);
    tweens_.advance(frame_, scaledStep_);
    runHooks(FramePhase::Tweens);
    runUpdatePhase(true);
    endOfFrame();
    runHooks(FramePhase::Render);
}

void World::runHooks(FramePhase phase) {
    for (auto& [p, hook] : phaseHooks_)
        if (p == phase) hook(scaledStep_);
}

void World::runStartPhase() {
    while (!pendingStart_.empty()) {
        std::vector<Component*> batch;
        batch.swap(pendingStart_);
        for (Component* c : batch) {
            CA::startQueued(*c) = false;
            // An object that is going at the end of this frame starts nothing.
            if (CA::started(*c) || CA::destroyed(*c) || !c->isActiveAndEnabled() ||
                c->gameObject().destroyPending())
                continue;
            guarded(*c, "first frame", [&] { CA::firstFrame(*c); });
        }
    }
}

void World::runUpdatePhase(bool late) {
    std::vector<Component*>& list = late ? lateUpdaters_ : updaters_;
    size_t count = list.size(); // components created during the phase wait for next frame
    for (size_t i = 0; i < count; ++i) {
        Component* c = list[i];
        if (!c || !CA::started(*c) || !c->isActiveAndEnabled() || c->gameObject().destroyPending())
            continue;
        if (late)
            guarded(*c, "late update", [&] { CA::lateUpdate(*c); });
        else
            guarded(*c, "update", [&] { CA::update(*c); });
    }
}

void World::endOfFrame() {
    while (!pendingDestroy_.empty()) {
        std::vector<GameObject*> batch;
        batch.swap(pendingDestroy_);
        // An object whose ancestor is also going is destroyed with the ancestor.
        std::vector<GameObject*> tops;
        for (GameObject* o : batch) {
            bool underAnother = false;
            for (GameObject* p = o->parent(); p && !underAnother; p = p->parent())
                underAnother = std::find(batch.begin(), batch.end(), p) != batch.end();
            if (!underAnother && std::find(tops.begin(), tops.end(), o) == tops.end())
                tops.push_back(o);
        }
        destroyNow(tops);
    }
    if (pendingScene_) {
        std::string name = std::move(*pendingScene_);
        pendingScene_.reset();
        std::string error;
        if (!switchScene(name, error)) report(TraceEvent::Kind::Error, error);
    }
    if (compactUpdaters_) {
        std::erase(updaters_, nullptr);
        for (size_t i = 0; i < updaters_.size(); ++i) CA::updateSlot(*updaters_[i]) = i + 1;
        std::erase(lateUpdaters_, nullptr);
        for (size_t i = 0; i < lateUpdaters_.size(); ++i) CA::lateSlot(*lateUpdaters_[i]) = i + 1;
        compactUpdaters_ = false;
    }
}

// ---- scenes ----

void World::loadScene(std::string_view name) {
    if (catalog_.buildIndex(name) < 0) {
        report(TraceEvent::Kind::Error,
               "scene " + std::string(name) + " cannot be loaded: it is not in the build");
        return;
    }
    pendingScene_ = std::string(name);
}

void World::loadScene(int buildIndex) {
    const auto& order = catalog_.buildOrder();
    if (buildIndex < 0 || size_t(buildIndex) >= order.size()) {
        report(TraceEvent::Kind::Error, "scene number " + std::to_string(buildIndex) +
                                            " cannot be loaded: the build has " +
                                            std::to_string(order.size()) + " scenes");
        return;
    }
    pendingScene_ = order[size_t(buildIndex)];
}

bool World::loadSceneNow(std::string_view name, std::string& error) {
    if (catalog_.buildIndex(name) < 0) {
        error = "scene " + std::string(name) + " is not in the build";
        return false;
    }
    return switchScene(std::string(name), error);
}

bool World::switchScene(const std::string& name, std::string& error) {
    const SceneDocument* doc = catalog_.document(name, error);
    if (!doc) return false;
    BuiltScene built = buildScene(
        *doc, *this, types_, &assets_,
        [this](std::string_view prefab, std::string& e) { return catalog_.prefab(prefab, e); });
    if (!built.ok()) {
        error.clear();
        for (auto& e : built.errors) error += (error.empty() ? "" : "\n") + e;
        return false;
    }
    std::vector<GameObject*> old;
    for (auto& r : sceneRoots_) old.push_back(r.get());
    destroyNow(old);

    sceneName_ = name;
    sceneIndex_ = catalog_.buildIndex(name);
    sceneRoots_ = std::move(built.roots);
    report(TraceEvent::Kind::SceneChange, name);
    std::vector<GameObject*> roots;
    for (auto& r : sceneRoots_) roots.push_back(r.get());
    goLive(roots);
    return true;
}

// ---- lifecycle ----

void World::markLive(GameObject& object) {
    CA::live(object) = true;
    CA::hierarchyActive(object) = false;
    for (auto& c : CA::children(object)) markLive(*c);
}

void World::goLive(const std::vector<GameObject*>& roots) {
    for (GameObject* r : roots) markLive(*r);
    for (GameObject* r : roots)
        if (!r->destroyPending() && !r->parent()) propagate(*r, true);
}

void World::propagate(GameObject& object, bool parentActive) {
    bool active = parentActive && object.activeSelf();
    if (active == CA::hierarchyActive(object)) return;
    CA::hierarchyActive(object) = active;
    auto& components = CA::components(object);
    for (size_t i = 0; i < components.size(); ++i) {
        if (CA::hierarchyActive(object) != active) return; // a hook changed it again
        if (active)
            wake(*components[i]);
        else
            sleep(*components[i]);
    }
    std::vector<GameObject*> children;
    for (auto& c : CA::children(object)) children.push_back(c.get());
    for (GameObject* child : children) {
        if (CA::hierarchyActive(object) != active) return;
        if (child->parent() == &object) propagate(*child, active);
    }
}

void World::refreshHierarchy(GameObject& object) {
    GameObject* parent = object.parent();
    propagate(object, !parent || CA::hierarchyActive(*parent));
}

void World::wake(Component& c) {
    if (CA::destroyed(c)) return;
    if (!CA::created(c)) {
        unsigned hooks = CA::frameHooks(c);
        if (hooks & 1) {
            updaters_.push_back(&c);
            CA::updateSlot(c) = updaters_.size();
        }
        if (hooks & 2) {
            lateUpdaters_.push_back(&c);
            CA::lateSlot(c) = lateUpdaters_.size();
        }
        guarded(c, "created", [&] { CA::create(c); });
    }
    if (c.isActiveAndEnabled() && !CA::enabledNotified(c)) {
        guarded(c, "enabled", [&] { CA::enable(c); });
        queueStart(c);
    }
}

void World::sleep(Component& c) {
    if (CA::enabledNotified(c)) guarded(c, "disabled", [&] { CA::disable(c); });
    scheduler_.stop(c, {});
}

void World::queueStart(Component& c) {
    if (CA::started(c) || CA::startQueued(c)) return;
    CA::startQueued(c) = true;
    pendingStart_.push_back(&c);
}

void World::refreshComponent(Component& c) {
    if (!CA::created(c) || CA::destroyed(c)) return;
    if (c.isActiveAndEnabled() && !CA::enabledNotified(c)) {
        guarded(c, "enabled", [&] { CA::enable(c); });
        queueStart(c);
    } else if (!c.isActiveAndEnabled() && CA::enabledNotified(c)) {
        guarded(c, "disabled", [&] { CA::disable(c); });
    }
}

void World::adoptComponent(Component& c) {
    if (c.gameObject().activeInHierarchy()) wake(c);
}

// ---- destruction ----

void World::destroy(GameObject& object) {
    if (object.destroyPending()) return;
    CA::destroyPending(object) = true;
    pendingDestroy_.push_back(&object);
}

void World::teardown(GameObject& object) {
    CA::destroyPending(object) = true;
    for (size_t i = 0; i < CA::components(object).size(); ++i) {
        Component& c = *CA::components(object)[i];
        if (CA::destroyed(c)) continue;
        if (CA::enabledNotified(c)) guarded(c, "disabled", [&] { CA::disable(c); });
        guarded(c, "destroyed", [&] { CA::destroy(c); });
        scheduler_.forget(c);
        if (std::size_t& slot = CA::updateSlot(c)) {
            updaters_[slot - 1] = nullptr;
            slot = 0;
            compactUpdaters_ = true;
        }
        if (std::size_t& slot = CA::lateSlot(c)) {
            lateUpdaters_[slot - 1] = nullptr;
            slot = 0;
            compactUpdaters_ = true;
        }
        CA::startQueued(c) = false; // taken off pendingStart_ by destroyNow, all in one pass
    }
    for (size_t i = 0; i < CA::children(object).size(); ++i) teardown(*CA::children(object)[i]);
}

void World::destroyNow(const std::vector<GameObject*>& objects) {
    // Mark every subtree first, so destroy requests from their own hooks are ignored; run every
    // hook while all of the objects still exist; then free them. A request still waiting for the
    // end of the frame (made between frames) goes with its object.
    std::function<void(GameObject&)> mark = [&](GameObject& o) {
        CA::destroyPending(o) = true;
        std::erase(pendingDestroy_, &o);
        for (auto& c : CA::children(o)) mark(*c);
    };
    for (GameObject* o : objects) mark(*o);
    for (GameObject* o : objects) teardown(*o);
    std::erase_if(pendingStart_, [](Component* c) { return !CA::startQueued(*c); });
    // Freed here: children one by one, top-level objects in one pass over each list (a scene
    // change frees thousands at once).
    std::unordered_set<const GameObject*> tops;
    for (GameObject* o : objects) {
        if (o->parent())
            o->parent()->detachChild(*o).reset();
        else
            tops.insert(o);
    }
    if (tops.empty()) return;
    for (auto* list : {&sceneRoots_, &survivors_})
        std::erase_if(*list,
                      [&](const std::unique_ptr<GameObject>& r) { return tops.count(r.get()); });
}

std::unique_ptr<GameObject> World::takeOwnership(GameObject& object) {
    if (GameObject* parent = object.parent()) return parent->detachChild(object);
    for (auto* list : {&sceneRoots_, &survivors_}) {
        auto it =
            std::find_if(list->begin(), list->end(), [&](auto& r) { return r.get() == &object; });
        if (it != list->end()) {
            std::unique_ptr<GameObject> owned = std::move(*it);
            list->erase(it);
            return owned;
        }
    }
    return nullptr;
}

void World::dontDestroyOnLoad(GameObject& object) {
    for (auto& s : survivors_)
        if (s.get() == &object) return;
    Vec3 position = object.transform().position();
    Quat rotation = object.transform().rotation();
    bool wasChild = object.parent() != nullptr;
    std::unique_ptr<GameObject> owned = takeOwnership(object);
    if (!owned) return;
    survivors_.push_back(std::move(owned));
    if (wasChild) {
        // Only whole root objects survive; a child is lifted to the top, where it stays put.
        object.transform().setPosition(position);
        object.transform().setRotation(rotation);
        refreshHierarchy(object);
    }
}

// ---- look-ups ----

namespace {
Component* findIn(const GameObject& object, const std::function<bool(const Component&)>& test) {
    if (!object.activeInHierarchy() || object.destroyPending()) return nullptr;
    for (auto& c : object.components())
        if (test(*c)) return c.get();
    for (auto& child : object.children())
        if (Component* found = findIn(*child, test)) return found;
    return nullptr;
}

GameObject* findPathIn(const std::vector<std::unique_ptr<GameObject>>& roots,
                       std::string_view path) {
    size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    for (auto& r : roots) {
        if (r->name() != rootName) continue;
        if (slash == std::string_view::npos) return r.get();
        if (GameObject* found = r->findPath(path.substr(slash + 1))) return found;
    }
    return nullptr;
}
} // namespace

Component* World::findComponent(const std::function<bool(const Component&)>& test) const {
    for (auto* list : {&sceneRoots_, &survivors_})
        for (auto& r : *list)
            if (Component* found = findIn(*r, test)) return found;
    return nullptr;
}

GameObject* World::findObject(std::string_view path) const {
    if (GameObject* found = findPathIn(sceneRoots_, path)) return found;
    return findPathIn(survivors_, path);
}

// ---- timed behaviour ----

SequenceHandle World::startSequence(Component& owner, Sequence sequence, std::string_view name) {
    // Like the engine we stand in for: a sequence cannot start on an inactive object.
    if (!owner.gameObject().activeInHierarchy() || CA::destroyed(owner)) {
        report(TraceEvent::Kind::Error, owner.gameObject().path() + " (" + owner.typeInfo().name +
                                            "): a sequence cannot start while the object is "
                                            "inactive");
        return {};
    }
    return scheduler_.start(owner, std::move(sequence), name, frame_);
}

void World::schedule(Component& owner, std::string_view operation, double seconds) {
    if (!owner.typeInfo().findOperation(operation)) {
        report(TraceEvent::Kind::Error, owner.gameObject().path() + " (" + owner.typeInfo().name +
                                            "): no operation named " + std::string(operation) +
                                            " to schedule");
        return;
    }
    scheduler_.schedule(owner, operation, seconds, frame_);
}

} // namespace lifesim
