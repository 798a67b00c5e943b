#include "game/gameplay/way_marker.h"

#include "game/gameplay/game_manager.h"
#include "platform/ui/image.h"

namespace lifesim {

void WayMarker::onEnabled() {
    applied_ = false;
    onLateUpdate();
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
    if (reachedBy.empty()) return true;
    return manager->driving() == (reachedBy == "player");
}

void WayMarker::show(bool on) {
    if (applied_ && on == shown_) return;
    applied_ = true;
    shown_ = on;
    for (const auto& child : gameObject().children()) child->setActive(on);
}

} // namespace lifesim
