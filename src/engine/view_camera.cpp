/*
 * Searches the scene's trees, then the survivors', parents before children, passing the best
 * camera so far by reference through the recursion.
 */
#include "engine/view_camera.h"

namespace lifesim {

namespace {
void visit(const GameObject& object, Camera*& best) {
    // An inactive object ends the walk of its whole branch.
    if (!object.activeInHierarchy()) return;
    for (auto& c : object.components())
        if (auto* camera = dynamic_cast<Camera*>(c.get()))
            if (camera->enabled() && (!best || camera->depth >= best->depth)) best = camera;
    for (auto& child : object.children()) visit(*child, best);
}
} // namespace

Camera* viewCamera(const World& world) {
    Camera* best = nullptr;
    for (auto& root : world.sceneRoots()) visit(*root, best);
    for (auto& root : world.survivors()) visit(*root, best);
    return best;
}

} // namespace lifesim
