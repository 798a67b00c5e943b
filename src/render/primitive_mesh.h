// The primitives a MeshRenderer names, as triangle lists in their unit size: the box, the rounded
// box, the sphere and the cylinder fill the cube from -0.5 to 0.5 on every axis, the plane is the
// unit square at y = 0 facing up, and the capsule is 1 wide and 2 tall. Counter-clockwise faces
// seen from outside, in the game's axes (Y up, Z forward).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace lifesim {

struct MeshVertex {
    float position[3];
    float normal[3];
    float uv[2];
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
};

// How finely the curved primitives are cut: Coarse has about two thirds of the segments round and
// up (under half the triangles), for what is small on the screen; Least half of them (a quarter of
// the triangles), for the shadow map and the minimap, whose texels are wider than the difference.
enum class Detail { Full, Coarse, Least };

// nullopt for a name that is not one of the primitives.
[[nodiscard]] std::optional<MeshData> makePrimitive(std::string_view name,
                                                    Detail detail = Detail::Full);

} // namespace lifesim
