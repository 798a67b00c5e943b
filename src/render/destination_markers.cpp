#include "render/destination_markers.h"

#include "platform/map_marker.h"

#include <algorithm>
#include <cmath>

namespace lifesim {

namespace {

constexpr float kMapIcon = 34, kMapFont = 24;
constexpr float kViewIcon = 52, kViewFont = 30;
constexpr float kPlayer = 30;
constexpr Color kPlayerColour{0.95f, 0.3f, 0.2f, 1};
// The view's markers keep this far inside the screen's edges (canvas units); the top keeps clear
// of the pause button's row.
constexpr float kSideMargin = 80, kTopMargin = 150, kBottomMargin = 100;

// From (cx, cy) along (dx, dy) to the edge of the box of half-sizes (hx, hy) about it.
glm::vec2 toEdge(glm::vec2 centre, glm::vec2 d, float hx, float hy) {
    if (std::abs(d.x) < 1e-6f && std::abs(d.y) < 1e-6f) d = {0, -1};
    float sx = std::abs(d.x) > 1e-6f ? hx / std::abs(d.x) : 1e30f;
    float sy = std::abs(d.y) > 1e-6f ? hy / std::abs(d.y) : 1e30f;
    return centre + d * std::min(sx, sy);
}

void onMap(const WorldMarker& m, const MarkerViews& v, std::vector<MarkerSprite>& out) {
    const CanvasRect& r = *v.map;
    glm::vec2 centre{(r.minX + r.maxX) / 2, (r.minY + r.maxY) / 2};
    float half = r.width() / 2;
    // North (+Z) is up the map, east (+X) to the right.
    glm::vec2 d{(m.position.x - v.mapCentre.x) / v.mapHalfExtent,
                (m.position.z - v.mapCentre.z) / v.mapHalfExtent};
    float reach = (half - kMapIcon * 0.75f) / half;
    MarkerSprite s;
    s.size = kMapIcon;
    if (std::max(std::abs(d.x), std::abs(d.y)) <= reach) {
        glm::vec2 p = centre + d * half;
        s.x = p.x, s.y = p.y;
    } else {
        // In from the edge far enough for the arrow beyond the icon to stay on the map.
        float edge = half - kMapIcon * 1.25f;
        glm::vec2 p = toEdge(centre, d, edge, edge);
        s.x = p.x, s.y = p.y;
        s.pointing = true;
        s.angle = std::atan2(d.y, d.x);
    }
    // The label goes under the icon, over it near the map's foot.
    float gap = kMapIcon * 0.5f + kMapFont * 0.8f;
    s.textY = s.y - gap < r.minY + kMapFont ? s.y + gap : s.y - gap;
    // Nor over the player's arrow in the middle.
    if (std::abs(s.x - centre.x) < kMapFont * 4 && std::abs(s.textY - centre.y) < kMapFont * 1.5f)
        s.textY = s.textY < s.y ? s.y + gap : s.y - gap;
    s.textX = s.x;
    s.fontSize = kMapFont;
    s.bounds = r;
    out.push_back(std::move(s));
}

void overView(const WorldMarker& m, const MarkerViews& v, std::vector<MarkerSprite>& out) {
    const CanvasRect& c = v.canvas;
    glm::vec3 top = m.position + glm::vec3(0, m.marker->height, 0);
    glm::vec4 clip = *v.viewProj * glm::vec4(top, 1);
    glm::vec2 centre{(c.minX + c.maxX) / 2, (c.minY + c.maxY) / 2};
    glm::vec2 halfCanvas{c.width() / 2, c.height() / 2};
    float hx = halfCanvas.x - kSideMargin;
    float hy = halfCanvas.y - (kTopMargin + kBottomMargin) / 2;
    glm::vec2 middle = centre + glm::vec2(0, (kBottomMargin - kTopMargin) / 2);

    MarkerSprite s;
    s.size = kViewIcon;
    glm::vec2 p;
    bool inFront = clip.w > 0.05f;
    glm::vec2 ndc = inFront ? glm::vec2(clip) / clip.w : glm::vec2(0);
    glm::vec2 onCanvas = centre + ndc * halfCanvas;
    if (inFront && std::abs(onCanvas.x - middle.x) <= hx && std::abs(onCanvas.y - middle.y) <= hy) {
        p = onCanvas;
    } else {
        // Off the screen: towards where it lies. Behind the camera the projection mirrors, so
        // the way is the undivided one (left stays left, below stays below).
        glm::vec2 d = inFront ? onCanvas - middle : glm::vec2(clip.x, clip.y) * halfCanvas;
        // Behind: along the foot of the screen, towards the side it lies on ("turn round").
        if (!inFront) d.y = -std::max(std::abs(d.y), std::abs(d.x) * 0.8f) - 1e-3f;
        p = toEdge(middle, d, hx, hy);
        s.pointing = true;
        s.angle = std::atan2(d.y, d.x);
    }
    // Never over the minimap: a marker that would be is moved down below it.
    if (v.map) {
        const CanvasRect& r = *v.map;
        float reach = kViewIcon + kViewFont;
        if (p.x > r.minX - reach && p.y > r.minY - reach) p.y = r.minY - reach;
    }
    s.x = p.x, s.y = p.y;
    s.textX = p.x;
    s.textY = p.y - kViewIcon * 0.5f - kViewFont * 0.8f;
    if (s.textY < c.minY + kViewFont) s.textY = p.y + kViewIcon * 0.5f + kViewFont * 0.8f;
    s.fontSize = kViewFont;
    s.bounds = c;
    out.push_back(std::move(s));
}

} // namespace

std::string markerText(const std::string& label, float metres, const std::string& unit) {
    // A distance that is not a number (a place of no size at all) reads as 0.
    long whole = metres > 0 ? std::lround(std::min(metres, 1e6f)) : 0;
    return label + "  " + std::to_string(whole) + " " + unit;
}

std::vector<MarkerSprite> placeMarkers(const std::vector<WorldMarker>& markers,
                                       const MarkerViews& views) {
    std::vector<MarkerSprite> sprites;
    if (views.map) {
        const CanvasRect& r = *views.map;
        MarkerSprite you;
        you.x = (r.minX + r.maxX) / 2, you.y = (r.minY + r.maxY) / 2;
        you.size = kPlayer;
        you.shape = "Player";
        you.color = kPlayerColour;
        you.angle = views.heading;
        sprites.push_back(std::move(you));
    }
    for (int pass = 0; pass < 2; ++pass) {
        for (const WorldMarker& m : markers) {
            glm::vec2 across{m.position.x - views.player.x, m.position.z - views.player.z};
            size_t first = sprites.size();
            if (pass == 0 && views.map) onMap(m, views, sprites);
            if (pass == 1 && views.viewProj) overView(m, views, sprites);
            for (size_t i = first; i < sprites.size(); ++i) {
                sprites[i].shape = m.marker->shape;
                sprites[i].color = m.marker->color;
                sprites[i].text =
                    pass == 0 ? m.marker->label
                              : markerText(m.marker->label, glm::length(across), views.metres);
            }
        }
    }
    return sprites;
}

} // namespace lifesim
