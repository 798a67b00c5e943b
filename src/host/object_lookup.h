// Scene objects by path, for the script commands, with explanations a script writer can act on.
#pragma once

#include "engine/world.h"
#include "platform/result.h"

#include <string>
#include <string_view>

namespace lifesim {

// The object at the path, or a failure saying which part of the path is missing:
// "Canvas/Menu has no child named Play", "there is no object named Canvas at the top".
Result<GameObject*> findObjectExplained(const World& world, std::string_view path);

// Why the object is not active in the hierarchy ("Canvas and Canvas/Menu are switched off");
// empty when it is active.
std::string inactiveReason(const GameObject& object);

} // namespace lifesim
