#include "game/gameplay/way_marker.h"

#include "game/gameplay/game_manager.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/ui/image.h"

#include <algorithm>

namespace lifesim {

void WayMarker::onEnabled() {
    applied_ = false;
    onLateUpdate();
}

void WayMarker::onDisabled() {
    // Its own parts go with its object; what it shows elsewhere goes with it.
    if (alsoShows) alsoShows->setActive(false);
}

void WayMarker::onLateUpdate() {
    if (follow) transform().setPosition(follow->transform().position());
    show(current());
}

bool WayMarker::current() const {
    const GameManager* manager = GameManager::_instance;
    if (!manager) return true; // a scene without a level's flow: always
    if (!manager->playing()) return false;
    // Not in the intro's tour (which fades the HUD out), nor while paused (which puts it away):
    // the way shows with the HUD.
    const GameObject* hud = manager->pnGamePlay.get();
    if (!hud || !hud->activeInHierarchy()) return false;
    if (const auto* group = hud->getComponent<CanvasGroup>(); group && group->alpha < 0.01f)
        return false;
    if (!reachedBy.empty() && manager->driving() != (reachedBy == "player")) return false;
    return !levelViewShown(*manager);
}

bool WayMarker::levelViewShown(const GameManager& manager) const {
    // The player's own views are the walking camera and the car camera; a live camera above
    // both is one of the level's (a cut scene, a shop's counter, a bought thing shown).
    auto depthOf = [](const Ref<GameObject>& object) {
        const Camera* camera = object ? object->getComponent<Camera>() : nullptr;
        return camera ? camera->depth : 0;
    };
    int own = std::max(depthOf(manager.HumanCAm), depthOf(manager.RccCam));
    return engine().findComponent([own](const Component& c) {
        const auto* camera = dynamic_cast<const Camera*>(&c);
        return camera && camera->enabled() && camera->depth > own;
    }) != nullptr;
}

void WayMarker::show(bool on) {
    if (applied_ && on == shown_) return;
    applied_ = true;
    shown_ = on;
    for (const auto& child : gameObject().children()) child->setActive(on);
    if (alsoShows) alsoShows->setActive(on);
}

} // namespace lifesim
