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
    view[3] = {-c.x, -c.z, -(c.y + 80), 1};
    return glm::ortho(-halfExtent, halfExtent, -halfExtent, halfExtent, 1.f, 200.f) * view;
}

MinimapPicture::~MinimapPicture() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (color_) glDeleteTextures(1, &color_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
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
    if (pixels <= 0 || size > std::min(largest, 4096)) return made_ = false;
    if (!fbo_) {
        glGenFramebuffers(1, &fbo_);
        glGenTextures(1, &color_);
        glGenRenderbuffers(1, &depth_);
    }
    if (size != size_) {
        size_ = size;
        glBindTexture(GL_TEXTURE_2D, color_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB8, size, size, 0, GL_RGB, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size, size);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            size_ = 0;
            return made_ = false;
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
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
    int x = int(std::lround((centre.x - centre_.x + inset) * perMetre));
    int y = int(std::lround((centre.z - centre_.z + inset) * perMetre));
    x = std::clamp(x, 0, size_ - viewport.width);
    y = std::clamp(y, 0, size_ - viewport.height);
    GLint target = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glBlitFramebuffer(x, y, x + viewport.width, y + viewport.height, viewport.x, viewport.y,
                      viewport.x + viewport.width, viewport.y + viewport.height,
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(target));
}

} // namespace lifesim
