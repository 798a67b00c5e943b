// What the mission and presentation components reach beyond their own fields: the gameplay
// manager of the scene, the full-screen fade, their own trigger volume and first child. Each
// helper answers null (or false) with an error line naming the caller's type and object when the
// thing is missing, so the caller stops the operation there: the steps before it have taken
// effect, and bad scene data never takes the game down.
#pragma once

#include "game/gameplay/config_error.h" // reportError, missingField
#include "platform/object.h"

#include <string_view>

namespace lifesim {

class BoxCollider;
class GameManager;
class Text;

// The gameplay manager of the scene (GameManager::_instance).
GameManager* gameManager(const Component& caller);

// Starts the full-screen fade (Fader2::FadeMe) with a hold of `hold` seconds.
[[nodiscard]] bool fadeScreen(const Component& caller, float hold);

// The parent object of a label (the box a message is shown in).
GameObject* labelBox(const Component& caller, Text& label, std::string_view field);

// The box collider on the caller's own object: the trigger volume it guards.
BoxCollider* ownBoxCollider(const Component& caller);

// The caller's own first child.
GameObject* ownFirstChild(const Component& caller);

} // namespace lifesim
