// Buttons by the text they show, for `press label "TEXT"`: a script can press "Buy" without
// knowing where the panel keeps it.
#pragma once

#include "engine/world.h"
#include "platform/ui/button.h"

#include <string>
#include <vector>

namespace lifesim {

// Every button, in tree order (the loaded scene, then the survivors), whose label shows exactly
// `label`: a Text on the button's own object or on any object below it.
std::vector<Button*> buttonsLabelled(const World& world, const std::string& label);

// The labels of the buttons a player can press now, in tree order, for a message.
std::vector<std::string> pressableLabels(const World& world);

} // namespace lifesim
