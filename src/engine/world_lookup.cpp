// Look-ups over the loaded scene and the survivors: by test and by path.
#include "engine/world.h"

namespace lifesim {

namespace {
// Walks depth first: an object's own components are tested before those of its children, so the
// first match in hierarchy order wins.
Component* findIn(const GameObject& object, const std::function<bool(const Component&)>& test) {
    // An inactive or dying object cuts off its whole subtree, not just itself.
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
    // Without a slash, find gives npos and substr takes the whole path, so "Car" names a root by
    // itself.
    std::string_view rootName = path.substr(0, slash);
    for (auto& r : roots) {
        if (r->name() != rootName) continue;
        if (slash == std::string_view::npos) return r.get();
        // Root names may repeat: when "A/B" is not under the first A, the search goes on to the
        // next A.
        if (GameObject* found = r->findPath(path.substr(slash + 1))) return found;
    }
    return nullptr;
}
} // namespace

Component* World::findComponent(const std::function<bool(const Component&)>& test) const {
    // Scene roots come before survivors, so a match in the scene wins over one in an object that
    // was kept.
    for (auto* list : {&sceneRoots_, &survivors_})
        for (auto& r : *list)
            if (Component* found = findIn(*r, test)) return found;
    return nullptr;
}

GameObject* World::findObject(std::string_view path) const {
    if (GameObject* found = findPathIn(sceneRoots_, path)) return found;
    return findPathIn(survivors_, path);
}

} // namespace lifesim
