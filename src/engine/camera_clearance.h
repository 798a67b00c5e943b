// Keeps a following camera on the near side of the scenery between it and what it follows, so a
// wall, a shop or a tree trunk behind the player never blocks the view.
#pragma once

#include "engine/physics/physics_world.h"
#include "platform/math.h"

namespace lifesim {

// Where a camera that wants to stand at `wanted` may stand while it looks at `pivot`: `wanted`
// when the segment between them is clear of the colliders `blocking` names, otherwise a little
// short of the first one the segment meets; and in along the segment until no such collider
// comes within a ball round the camera (the near plane's corners), in to the pivot itself where
// nothing else is clear. A segment that starts inside a collider counts as clear.
Vec3 clearCameraPlace(PhysicsWorld& physics, Vec3 pivot, Vec3 wanted, RayTargets blocking);

} // namespace lifesim
