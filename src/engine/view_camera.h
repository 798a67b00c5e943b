// The camera the window draws from: the active-and-enabled Camera with the highest depth, the
// last in tree order among equals (the loaded scene's objects, then the survivors of scene
// changes). Null when no camera is live.
#pragma once

#include "engine/world.h"
#include "platform/camera.h"

namespace lifesim {

Camera* viewCamera(const World& world);

} // namespace lifesim
