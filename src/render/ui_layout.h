// Where the UI of the loaded scene stands on the screen: every UI object that is active in the
// hierarchy, in drawing order (by layer, platform/ui/ui_layer.h, then in tree order, a parent
// before its children), with its rectangle in canvas units (grown or shrunk by the objects' local
// scale, as a tween of it shows) and the alpha of its canvas groups. The renderer draws from it
// and the window finds what a click hits with it, so both agree on every rectangle (ui_rect.h
// has the rules).
//
// Canvas units: the origin at the screen's centre, y up; the reference size 1920 x 1080 fits the
// window and the canvas grows along the window's longer side.
#pragma once

#include <vector>

namespace lifesim {

class GameObject;
class World;

struct CanvasRect {
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    float width() const { return maxX - minX; }
    float height() const { return maxY - minY; }
    bool contains(float x, float y) const {
        return x >= minX && x <= maxX && y >= minY && y <= maxY;
    }
};

struct UiNode {
    const GameObject* object;
    CanvasRect rect;
    float alpha;        // product of the canvas groups above and on it
    int layer = 0;      // of the nearest UiLayer on it or above it
    bool modal = false; // it carries a modal UiLayer: nothing under it takes the input
    float scale = 1;    // the product of the local scales (x) of it and above it
};

struct UiLayout {
    float pixelsPerUnit = 1;
    CanvasRect canvas;
    int pixelWidth = 0, pixelHeight = 0;
    std::vector<UiNode> nodes;

    // A point of the window in pixels from its top-left corner, in canvas units.
    void toCanvas(float px, float py, float& x, float& y) const {
        x = canvas.minX + px / pixelsPerUnit;
        y = canvas.maxY - py / pixelsPerUnit;
    }
};

inline constexpr float kReferenceWidth = 1920;
inline constexpr float kReferenceHeight = 1080;

// The canvas of a window of this many pixels.
UiLayout canvasFor(int pixelWidth, int pixelHeight);
// Lays out the loaded scene's UI, then the survivors'.
UiLayout layoutUi(const World& world, int pixelWidth, int pixelHeight);

} // namespace lifesim
