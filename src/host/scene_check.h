// Reads and builds every scene of the build once, without bringing any to life, so that broken
// scene data stops a run before its first frame instead of at the moment the game would load it.
#pragma once

#include "engine/world.h"

#include <string>
#include <vector>

namespace lifesim {

// One line per problem, each naming the file, the object path and the field; empty when every
// scene builds.
[[nodiscard]] std::vector<std::string> checkBuildScenes(World& world);

} // namespace lifesim
