// Draws a mesh on its object with a material. The material is a shared asset: what is set on it
// (an outfit's texture) shows on every renderer that names it, in every later scene of the run.
#pragma once

#include "platform/material.h"
#include "platform/object.h"

#include <string>

namespace lifesim {

class MeshRenderer : public Component {
    LIFESIM_COMPONENT(MeshRenderer)
public:
    // The primitive drawn, in a unit size scaled by the object's scale: "box", "plane",
    // "cylinder", "sphere", "capsule" or "roundedBox".
    std::string mesh;
    Material* material = nullptr;
    // This renderer's own tint, multiplied with the material's colour (a repainted car changes
    // its own renderers, not every user of the shared material).
    Color color{1, 1, 1, 1};

    static void describe(Describe<MeshRenderer>& d) {
        d.field("mesh", &MeshRenderer::mesh)
            .field("material", &MeshRenderer::material)
            .field("color", &MeshRenderer::color);
    }
};

} // namespace lifesim
