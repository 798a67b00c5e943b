// The primitive meshes that MeshRenderer names, as triangles in the object's own space before its
// scale: what the window draws, what a MeshCollider collides with and what the navigation mesh is
// built from. Every primitive fits the unit cube centred on the origin, except the capsule, which
// is as tall as a CapsuleCollider's default (height 2, radius 0.5):
//   box, roundedBox  1 x 1 x 1
//   plane            1 x 1 in X and Z, at y = 0, facing up
//   sphere           diameter 1
//   cylinder         diameter 1, height 1, along Y
//   capsule          diameter 1, height 2 including the caps, along Y
#pragma once

#include "platform/math.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace lifesim {

struct PrimitiveMesh {
    std::vector<Vec3> vertices;
    std::vector<std::uint32_t> indices; // three a triangle, counter-clockwise seen from outside
};

// The mesh of a primitive by its name; nullptr for a name that is not a primitive.
const PrimitiveMesh* primitiveMesh(std::string_view name);

} // namespace lifesim
