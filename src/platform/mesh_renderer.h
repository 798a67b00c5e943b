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
    std::string mesh; // name of the mesh drawn
    Material* material = nullptr;

    static void describe(Describe<MeshRenderer>& d) {
        d.field("mesh", &MeshRenderer::mesh).field("material", &MeshRenderer::material);
    }
};

} // namespace lifesim
