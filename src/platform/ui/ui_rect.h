// The rectangle of a UI element in canvas units. The canvas keeps its reference size (1920 x 1080)
// inside the window and grows along the longer side, so an element anchored to an edge stays at
// that edge whatever the window's shape.
//
// The anchor is a point of the parent's rectangle (the screen for a top element); the object's
// Transform position is the offset, in canvas units, from the anchor to the element's pivot, a
// point of the element's own rectangle. A width or height of 0 takes the parent's, so a panel
// with size 0 x 0 covers its parent. An object without a UIRect has its parent's rectangle moved
// by its position (a button without one is 360 x 96).
//
// Anchor and pivot names: "Center", "Top", "Bottom", "Left", "Right", "TopLeft", "TopRight",
// "BottomLeft", "BottomRight".
#pragma once

#include "platform/object.h"

#include <optional>
#include <string_view>

namespace lifesim {

class UIRect : public Component {
    LIFESIM_COMPONENT(UIRect)
public:
    float width = 0;
    float height = 0;
    std::string anchor = "Center";
    std::string pivot = "Center";
    float cornerRadius = -1; // canvas units; below 0: rounded for buttons, square otherwise

    // The point a name stands for, each axis from 0 (left, bottom) to 1 (right, top).
    struct Point {
        float x, y;
    };
    static std::optional<Point> namedPoint(std::string_view name) {
        struct Entry {
            std::string_view name;
            Point point;
        };
        static constexpr Entry entries[] = {
            {"Center", {0.5f, 0.5f}}, {"Top", {0.5f, 1}},     {"Bottom", {0.5f, 0}},
            {"Left", {0, 0.5f}},      {"Right", {1, 0.5f}},   {"TopLeft", {0, 1}},
            {"TopRight", {1, 1}},     {"BottomLeft", {0, 0}}, {"BottomRight", {1, 0}},
        };
        for (const Entry& e : entries)
            if (e.name == name) return e.point;
        return std::nullopt;
    }

    static void describe(Describe<UIRect>& d) {
        d.field("width", &UIRect::width)
            .field("height", &UIRect::height)
            .field("anchor", &UIRect::anchor)
            .field("pivot", &UIRect::pivot)
            .field("cornerRadius", &UIRect::cornerRadius);
        d.check([](const UIRect& r) -> Status {
            if (!namedPoint(r.anchor))
                return fail("anchor: expected a point name such as \"TopLeft\", found \"" +
                            r.anchor + "\"");
            if (!namedPoint(r.pivot))
                return fail("pivot: expected a point name such as \"TopLeft\", found \"" + r.pivot +
                            "\"");
            if (r.width < 0 || r.height < 0) return fail("width and height: expected 0 or more");
            return {};
        });
    }
};

} // namespace lifesim
