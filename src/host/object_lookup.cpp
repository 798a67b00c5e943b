/*
 * Looks up scene objects by path and, when one is missing or inactive, works out a message that
 * names the exact spot.
 */
#include "host/object_lookup.h"

#include <vector>

namespace lifesim {

Result<GameObject*> findObjectExplained(const World& world, std::string_view path) {
    if (GameObject* found = world.findObject(path)) return found;
    // The longest leading part of the path that does name an object.
    size_t cut = path.size();
    // Cuts the path at its last slash, then the one before: for A/B/C it tries A/B, then A. If
    // only A exists, the message says A has no child named B. A leading slash ends the loop.
    while ((cut = path.rfind('/', cut - 1)) != std::string_view::npos && cut > 0) {
        std::string_view prefix = path.substr(0, cut);
        if (world.findObject(prefix)) {
            std::string_view rest = path.substr(cut + 1);
            std::string_view child = rest.substr(0, rest.find('/'));
            return fail(std::string(prefix) + " has no child named " + std::string(child));
        }
    }
    return fail("there is no object named " + std::string(path.substr(0, path.find('/'))) +
                " at the top of the scene");
}

std::string inactiveReason(const GameObject& object) {
    if (object.activeInHierarchy()) return {};
    std::vector<std::string> off;
    // Walks up to the root and inserts at the front, so the outermost object is named first.
    for (const GameObject* o = &object; o; o = o->parent())
        if (!o->activeSelf()) off.insert(off.begin(), o->path());
    if (off.empty()) return "it is not part of the running scene";
    std::string names;
    for (size_t i = 0; i < off.size(); ++i)
        names += (i == 0 ? "" : i + 1 == off.size() ? " and " : ", ") + off[i];
    return names + (off.size() == 1 ? " is" : " are") + " switched off";
}

} // namespace lifesim
