// The one list of the game's component types: everything scene data may name. The host adds it
// to the engine's own types before any scene loads.
#pragma once

#include "engine/type_registry.h"

namespace lifesim {

void registerGameComponents(TypeRegistry& registry);

} // namespace lifesim
