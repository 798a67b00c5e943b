// Scene objects by path, for the script commands, with explanations a script writer can act on.
#pragma once

#include "engine/world.h"

#include <string>
#include <string_view>

namespace lifesim {

// The object at the path, or null with error saying which part of the path is missing:
// "Canvas/Menu has no child named Play", "there is no object named Canvas at the top".
[[nodiscard]] GameObject* findObjectExplained(const World& world, std::string_view path,
                                              std::string& error);

// Why the object is not active in the hierarchy ("Canvas and Canvas/Menu are switched off");
// empty when it is active.
std::string inactiveReason(const GameObject& object);

} // namespace lifesim
