// The particles of an emitter on the screen, in its place among the widgets: round soft dots or
// small turned flakes, in the UI's own batch. The UI blends every quad over what lies below, so an
// additive emitter gets a faint glow round each dot instead of adding its light.
#include "platform/particle_emitter.h"
#include "render/ui_renderer.h"

#include <algorithm>

namespace lifesim {

void UiRenderer::drawParticles(const ParticleEmitter& emitter, const UiNode& node) {
    const float k = layout_->pixelsPerUnit;
    const PixelRect place = toPixels(node.rect);
    const float cx = (place.x0 + place.x1) / 2, cy = (place.y0 + place.y1) / 2;
    const float scale = node.scale * k;
    const bool flakes = emitter.shape == "Flake";
    const GLuint white = textures_.white();
    for (const ParticleEmitter::Particle& p : emitter.particles()) {
        Color c = emitter.colorOf(p);
        c.a *= node.alpha;
        float half = emitter.sizeOf(p) * scale / 2;
        if (c.a <= 0.01f || half < 0.25f) continue;
        float x = cx + p.position.x * scale,
              y = cy - p.position.y * scale; // the screen's y is down
        if (flakes) {
            // A flake seen turning over: its height swings with its own spin.
            float tilt = 0.35f + 0.65f * std::abs(std::cos(p.angle * 1.7f));
            batch_.turnedQuad(x, y, half, half * 0.5f * tilt, p.angle, c, white, 1, 1);
            continue;
        }
        if (emitter.additive)
            batch_.turnedQuad(x, y, half * 2.2f, half * 2.2f, 0, {c.r, c.g, c.b, c.a * 0.3f}, white,
                              half * 2.2f, half * 2.2f);
        batch_.turnedQuad(x, y, half, half, 0, c, white, half, std::max(half * 0.5f, 1.f));
    }
}

} // namespace lifesim
