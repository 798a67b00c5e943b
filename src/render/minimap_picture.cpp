/*
 * Keeps a wide top-down picture and cuts the minimap's view out of it. The caller asks covers
 * first; if it says no, begin sets up the framebuffer and the view to draw the still things with,
 * and copyTo then serves each frame until covers fails again. A failed begin clears made_, which
 * makes both covers and copyTo refuse.
 */
#include "render/minimap_picture.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace lifesim {

glm::mat4 minimapViewProj(const glm::vec3& c, float halfExtent) {
    // A view whose -Z looks down the world's -Y, from 80 m above the centre.
    glm::mat4 view(1);
    view[0] = {1, 0, 0, 0};
    view[1] = {0, 0, 1, 0};
    view[2] = {0, 1, 0, 0};
    // A point at the centre's height lands at view depth 80, so the near and far planes of 1 and
    // 200 take in what lies from 79 m above it to 120 m below.
    view[3] = {-c.x, -c.z, -(c.y + 80), 1};
    return glm::ortho(-halfExtent, halfExtent, -halfExtent, halfExtent, 1.f, 200.f) * view;
}

bool MinimapPicture::covers(const glm::vec3& centre, float halfExtent, int pixels) const {
    if (!made_ || pixels != mapPixels_ || halfExtent != halfExtent_) return false;
    // The view stays a little inside the picture, whole pixels of it rounded either way.
    float reach = (kReach - 1) * halfExtent * 0.95f;
    return std::abs(centre.x - centre_.x) <= reach && std::abs(centre.z - centre_.z) <= reach &&
           std::abs(centre.y - centre_.y) <= 20;
}

bool MinimapPicture::begin(const glm::vec3& centre, float halfExtent, int pixels,
                           const glm::vec3& ground, glm::mat4& viewProj) {
    GLint largest = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    int size = pixels * kReach;
    // The picture is three times the map's width, so a map of 1365 pixels (4095 texels) is the
    // widest that fits under 4096.
    if (pixels <= 0 || size > std::min(largest, 4096)) return made_ = false;
    if (!target_.prepare(size, size)) {
        size_ = 0;
        return made_ = false;
    }
    size_ = size;
    glBindFramebuffer(GL_FRAMEBUFFER, target_.framebuffer());
    glViewport(0, 0, size, size);
    glClearColor(ground.r, ground.g, ground.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    mapPixels_ = pixels;
    halfExtent_ = halfExtent;
    centre_ = centre;
    viewProj = minimapViewProj(centre, halfExtent * kReach);
    return made_ = true;
}

void MinimapPicture::copyTo(const Viewport& viewport, const glm::vec3& centre) const {
    if (!made_) return;
    float perMetre = float(size_) / (2 * halfExtent_ * kReach);
    // The map's view starts (reach - 1) half-widths in from the picture's edge at its centre.
    float inset = (kReach - 1) * halfExtent_;
    // For a 200 pixel map with a half-width of 50 m there are 600 / 300 = 2 texels a metre. A
    // centre moved by 10 m starts at (10 + 100) * 2 = 220. Whole texels keep the copy one to one,
    // without blur.
    int x = int(std::lround((centre.x - centre_.x + inset) * perMetre));
    int y = int(std::lround((centre.z - centre_.z + inset) * perMetre));
    x = std::clamp(x, 0, size_ - viewport.width);
    y = std::clamp(y, 0, size_ - viewport.height);
    GLint target = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, target_.framebuffer());
    glBlitFramebuffer(x, y, x + viewport.width, y + viewport.height, viewport.x, viewport.y,
                      viewport.x + viewport.width, viewport.y + viewport.height,
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // Reading goes back to the framebuffer being drawn to, whatever was bound for reading before.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(target));
}

} // namespace lifesim
