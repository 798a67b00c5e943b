// The minimap's picture of the town: the still things around the map's centre seen from above,
// drawn once into a texture three times as wide as the map shows, at the map's own pixels. Each
// frame copies the part under the map's view into the map's square; the picture is made again
// when the view nears its edge, when the map's size changes, or when the town has changed (the
// minimap ledger says so).
#pragma once

#include "render/render_target.h"
#include "render/viewport.h"

#include <epoxy/gl.h>
#include <glm/glm.hpp>

namespace lifesim {

// The map's view: from above, north (+Z) up the map, halfExtent metres from the centre to each
// side.
glm::mat4 minimapViewProj(const glm::vec3& centre, float halfExtent);

class MinimapPicture {
public:
    // Whether the picture holds the view of the map of this centre and half-width, pixels across.
    [[nodiscard]] bool covers(const glm::vec3& centre, float halfExtent, int pixels) const;
    // Binds the picture's framebuffer for a new picture around centre, cleared to the ground's
    // colour, and answers its view; false when it cannot be made (the map is then drawn whole).
    [[nodiscard]] bool begin(const glm::vec3& centre, float halfExtent, int pixels,
                             const glm::vec3& ground, glm::mat4& viewProj);
    // Copies the part under the map's view into the viewport of the framebuffer bound for drawing.
    void copyTo(const Viewport& viewport, const glm::vec3& centre) const;
    // How many pixels wide the picture is (0: none made yet).
    int size() const { return size_; }

    // The picture reaches this many map half-widths from its centre.
    static constexpr int kReach = 3;

private:
    RenderTarget target_; // the picture, with the depth to draw it
    int size_ = 0;        // texels across
    int mapPixels_ = 0;   // the map's pixels across it was made for
    float halfExtent_ = 0;
    glm::vec3 centre_{0};
    bool made_ = false;
};

} // namespace lifesim
