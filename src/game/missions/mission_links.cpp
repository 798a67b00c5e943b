/*
 * Lookup helpers that turn a missing scene object into an error line and a null or false result.
 * Two read the singletons GameManager::_instance and Fader2::Instance; the others step through the
 * object tree from a label or from the caller. Nothing is cached here, so each call sees the scene
 * as it is then.
 */
#include "game/missions/mission_links.h"

#include "game/gameplay/game_manager.h"
#include "game/presentation/fader2.h"
#include "platform/physics/collider.h"
#include "platform/ui/text.h"

#include <string>

namespace lifesim {

GameManager* gameManager(const Component& caller) {
    if (!GameManager::_instance) caller.logError("finds no GameManager in the scene");
    return GameManager::_instance;
}

bool fadeScreen(const Component& caller, float hold) {
    if (!Fader2::Instance) {
        caller.logError("finds no fade (Fader2) in the scene");
        return false;
    }
    // True means only that the fade was asked for; nothing here waits for the hold to pass.
    Fader2::Instance->FadeMe(hold);
    return true;
}

GameObject* labelBox(const Component& caller, Text& label, std::string_view field) {
    GameObject* box = label.gameObject().parent();
    if (!box)
        caller.logError("finds no box to show around the label " + label.gameObject().path() +
                        " (" + std::string(field) + ")");
    return box;
}

BoxCollider* ownBoxCollider(const Component& caller) {
    BoxCollider* collider = caller.gameObject().getComponent<BoxCollider>();
    if (!collider) caller.logError("has no BoxCollider on its object");
    return collider;
}

GameObject* ownFirstChild(const Component& caller) {
    GameObject* child = caller.gameObject().child(0);
    if (!child) caller.logError("has no child object to hide");
    return child;
}

} // namespace lifesim
