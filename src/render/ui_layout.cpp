/*
 * Flattens the active object trees into a list of interface elements, each with its rectangle on a
 * canvas centred on (0, 0). layoutUi() takes the canvas from canvasFor(), then walk() goes down
 * from each root, handing rectangle, opacity, layer and scale from parent to child, while placed()
 * works out each rectangle from the parent's. The nodes point at the world's objects, so the list
 * must not outlive them.
 */
#include "render/ui_layout.h"

#include "engine/world.h"
#include "platform/particle_emitter.h"
#include "platform/ui/button.h"
#include "platform/ui/hold_control.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_layer.h"
#include "platform/ui/ui_rect.h"

#include <algorithm>

namespace lifesim {

namespace {

constexpr float kButtonWidth = 360, kButtonHeight = 96;

bool isUi(const GameObject& o) {
    for (const auto& c : o.components()) {
        const Component* p = c.get();
        if (dynamic_cast<const Text*>(p) || dynamic_cast<const Image*>(p) ||
            dynamic_cast<const RawImage*>(p) || dynamic_cast<const Button*>(p) ||
            dynamic_cast<const Slider*>(p) || dynamic_cast<const UIRect*>(p) ||
            dynamic_cast<const HoldControl*>(p) || dynamic_cast<const UiLayer*>(p))
            return true;
        if (auto* fx = dynamic_cast<const ParticleEmitter*>(p); fx && fx->onScreen()) return true;
    }
    return false;
}

// The object's rectangle inside its parent's. `scale` comes in as the parent's (the product of
// the local scales above) and goes out as the object's own: offsets are in the parent's scaled
// units, sizes shrink or grow with the object's scale about its pivot.
CanvasRect placed(const GameObject& o, const CanvasRect& parent, float& scale) {
    Vec3 offset = o.transform().localPosition();
    const float parentScale = scale;
    scale = parentScale * std::max(o.transform().localScale().x, 0.f);
    offset.x *= parentScale, offset.y *= parentScale;
    const UIRect* r = o.getComponent<UIRect>();
    float width = r ? r->width : 0, height = r ? r->height : 0;
    if (!r && o.getComponent<Button>()) width = kButtonWidth, height = kButtonHeight;
    // The parent's rectangle is already scaled, so only the local scale applies: a parent 200 wide
    // at scale 0.5 and a local scale of 0.5 give 100, not 50.
    if (!r && !width) { // the parent's rectangle, moved, scaled about its middle by its own scale
        float own = parentScale > 0 ? scale / parentScale : 0;
        float cx = (parent.minX + parent.maxX) / 2 + offset.x,
              cy = (parent.minY + parent.maxY) / 2 + offset.y;
        float hw = parent.width() / 2 * own, hh = parent.height() / 2 * own;
        return {cx - hw, cy - hh, cx + hw, cy + hh};
    }
    width = width <= 0 ? parent.width() : width * scale;
    height = height <= 0 ? parent.height() : height * scale;
    UIRect::Point anchor = r ? UIRect::namedPoint(r->anchor).value_or(UIRect::Point{0.5f, 0.5f})
                             : UIRect::Point{0.5f, 0.5f};
    UIRect::Point pivot = r ? UIRect::namedPoint(r->pivot).value_or(UIRect::Point{0.5f, 0.5f})
                            : UIRect::Point{0.5f, 0.5f};
    // With an unscaled parent from -500 to 500, anchor 1 and offset -20 put px at 480; pivot 1 and
    // width 100 then span 380 to 480.
    float px = parent.minX + anchor.x * parent.width() + offset.x;
    float py = parent.minY + anchor.y * parent.height() + offset.y;
    float minX = px - pivot.x * width, minY = py - pivot.y * height;
    return {minX, minY, minX + width, minY + height};
}

void walk(const GameObject& o, const CanvasRect& parent, float alpha, int layer, float scale,
          std::vector<UiNode>& out) {
    if (!o.activeInHierarchy()) return;
    CanvasRect rect = placed(o, parent, scale);
    if (const CanvasGroup* g = o.getComponent<CanvasGroup>(); g && g->isActiveAndEnabled())
        alpha *= std::clamp(g->alpha, 0.f, 1.f);
    // Marks only the object that carries the UiLayer, while the order passes down until a nested
    // UiLayer replaces it.
    bool modal = false;
    if (const UiLayer* l = o.getComponent<UiLayer>(); l && l->isActiveAndEnabled())
        layer = l->order, modal = l->modal;
    // An object that is no interface element yields no node, but its children still inherit its
    // rectangle, opacity, layer and scale.
    if (isUi(o)) out.push_back({&o, rect, alpha, layer, modal, scale});
    for (const auto& child : o.children()) walk(*child, rect, alpha, layer, scale, out);
}

} // namespace

UiLayout canvasFor(int pixelWidth, int pixelHeight) {
    UiLayout layout;
    layout.pixelWidth = std::max(pixelWidth, 1);
    layout.pixelHeight = std::max(pixelHeight, 1);
    // The smaller ratio keeps the whole reference area in view: were it 1000 by 500, 2000 by 2000
    // pixels would give min(2, 4) = 2 and a canvas of 1000 by 1000.
    layout.pixelsPerUnit =
        std::min(layout.pixelWidth / kReferenceWidth, layout.pixelHeight / kReferenceHeight);
    float w = layout.pixelWidth / layout.pixelsPerUnit,
          h = layout.pixelHeight / layout.pixelsPerUnit;
    layout.canvas = {-w / 2, -h / 2, w / 2, h / 2};
    return layout;
}

UiLayout layoutUi(const World& world, int pixelWidth, int pixelHeight) {
    UiLayout layout = canvasFor(pixelWidth, pixelHeight);
    for (const auto& root : world.sceneRoots()) walk(*root, layout.canvas, 1, 0, 1, layout.nodes);
    for (const auto& root : world.survivors()) walk(*root, layout.canvas, 1, 0, 1, layout.nodes);
    // Must be stable, so that nodes of one layer keep the walk's order: parents before children,
    // scene roots before survivors.
    std::stable_sort(layout.nodes.begin(), layout.nodes.end(),
                     [](const UiNode& a, const UiNode& b) { return a.layer < b.layer; });
    return layout;
}

} // namespace lifesim
