// Scene changes: requests that take effect at the end of the frame, and the change itself, which
// builds the whole new scene before the old one goes.
#include "engine/world.h"

#include "engine/scene_loader.h"

namespace lifesim {

// Only notes the name; endOfFrame makes the change. A later valid request in the same frame
// replaces this one, while a refused name leaves an earlier request standing.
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
    // The sign is tested before the cast, which would turn a negative number into a huge one. With
    // three scenes, 0 to 2 are accepted.
    if (buildIndex < 0 || size_t(buildIndex) >= order.size()) {
        report(TraceEvent::Kind::Error, "scene number " + std::to_string(buildIndex) +
                                            " cannot be loaded: the build has " +
                                            std::to_string(order.size()) + " scenes");
        return;
    }
    pendingScene_ = order[size_t(buildIndex)];
}

// Switches before it returns instead of waiting for the end of the frame, and hands a failure back
// to the caller rather than reporting it.
Status World::loadSceneNow(std::string_view name) {
    if (catalog_.buildIndex(name) < 0)
        return fail("scene " + std::string(name) + " is not in the build");
    return switchScene(std::string(name));
}

Status World::switchScene(const std::string& name) {
    Result<const SceneDocument*> doc = catalog_.document(name);
    if (!doc) return doc.status();
    BuiltScene built = buildScene(**doc, *this, types_, &assets_, [this](std::string_view prefab) {
        return catalog_.prefab(prefab);
    });
    // Returning here leaves the running scene untouched, as nothing of it has been destroyed yet.
    // The build errors are joined into one message, a line for each.
    if (!built.ok()) {
        std::string error;
        for (auto& e : built.errors) error += (error.empty() ? "" : "\n") + e;
        return fail(std::move(error));
    }
    std::vector<GameObject*> old;
    for (auto& r : sceneRoots_) old.push_back(r.get());
    destroyNow(old);

    // The name, index, roots, texts and navigation are all in place before goLive, so component
    // code that runs then finds the new scene as the current one.
    sceneName_ = name;
    sceneIndex_ = catalog_.buildIndex(name);
    sceneRoots_ = std::move(built.roots);
    for (TextBinding& binding : built.texts) texts_.bind(std::move(binding));
    navigation_->sceneChanged(name);
    report(TraceEvent::Kind::SceneChange, name);
    std::vector<GameObject*> roots;
    for (auto& r : sceneRoots_) roots.push_back(r.get());
    goLive(roots);
    return {};
}

} // namespace lifesim
