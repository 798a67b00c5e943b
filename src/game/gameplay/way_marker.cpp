#include "game/gameplay/way_marker.h"

#include "game/gameplay/game_manager.h"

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
