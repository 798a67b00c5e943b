// The destination markers' look: the shape with a light outline (a circle, a rounded square or a
// diamond), an arrow beside it when it points the way, and its text on a dark card below.
#include "render/ui_renderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace lifesim {

namespace {

constexpr Color kOutline{1, 0.98f, 0.94f, 0.95f};
constexpr Color kShade{0.05f, 0.05f, 0.08f, 0.55f};
constexpr Color kCard{0.06f, 0.07f, 0.12f, 0.72f};

} // namespace

void UiRenderer::drawMarker(const MarkerSprite& m) {
    const float k = layout_->pixelsPerUnit;
    const GLuint white = textures_.white();
    const float px = (m.x - layout_->canvas.minX) * k, py = (layout_->canvas.maxY - m.y) * k;
    const float half = m.size * k / 2, edge = 3 * k;
    const Color fill{m.color.r, m.color.g, m.color.b, 1};

    auto shape = [&](float h, Color c) {
        if (m.shape == "Diamond") {
            float side = h * 0.8f;
            batch_.turnedQuad(px, py, side, side, std::numbers::pi_v<float> / 4, c, white,
                              side * 0.15f);
        } else {
            float radius = m.shape == "Square" ? h * 0.22f : h;
            batch_.quad({px - h, py - h, px + h, py + h}, c, white, radius);
        }
    };
    // An arrowhead of two bars meeting at (tipX, tipY), pointing along `along` (screen radians),
    // each bar `spread` (a turn's fraction) back from it, `grow` wider all round.
    auto arrowhead = [&](float tipX, float tipY, float along, float length, float thick,
                         float spread, float grow, Color c) {
        for (float side : {1.f, -1.f}) {
            float back = along + side * spread * 2 * std::numbers::pi_v<float>;
            float cx = tipX + std::cos(back) * (length - thick) / 2;
            float cy = tipY + std::sin(back) * (length - thick) / 2;
            batch_.turnedQuad(cx, cy, length / 2 + grow, thick / 2 + grow, back, c, white,
                              thick / 2 + grow);
        }
    };
    shape(half + edge + k, kShade);
    shape(half + edge, kOutline);
    shape(half, fill);
    // Canvas y is up, the screen's down: on the screen the angles turn the other way.
    const float ux = std::cos(m.angle), uy = -std::sin(m.angle), along = std::atan2(uy, ux);
    if (m.shape == "Player") {
        // The player's disc carries an arrowhead pointing the way he faces.
        arrowhead(px + ux * half * 0.55f, py + uy * half * 0.55f, along, half * 0.95f, half * 0.3f,
                  0.4f, 0, kOutline);
        return;
    }
    if (m.pointing) {
        // Beyond the shape, its tip towards the place.
        float tipX = px + ux * half * 2.3f, tipY = py + uy * half * 2.3f;
        arrowhead(tipX, tipY, along, half * 1.2f, half * 0.36f, 0.375f, edge, kOutline);
        arrowhead(tipX, tipY, along, half * 1.2f, half * 0.36f, 0.375f, 0, fill);
    }

    if (m.text.empty()) return;
    const FontAtlas& font = bold_.loaded() ? bold_ : regular_;
    if (!font.loaded()) return;
    float width = font.measure(m.text) * (m.fontSize * k / FontAtlas::bakeSize) / k + 24;
    float x = m.textX;
    if (width < m.bounds.width())
        x = std::clamp(x, m.bounds.minX + width / 2, m.bounds.maxX - width / 2);
    CanvasRect card{x - width / 2, m.textY - m.fontSize * 0.7f, x + width / 2,
                    m.textY + m.fontSize * 0.7f};
    batch_.quad(toPixels(card), kCard, white, m.fontSize * 0.5f * k);
    drawText(m.text, card, m.fontSize, {1, 1, 1, 1}, "Center", true);
}

} // namespace lifesim
