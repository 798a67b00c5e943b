// The 2D layer over the 3D view: the minimap's frame, the destination markers on the map and over
// the view (placed by destination_markers.h), the UI widgets as laid out (ui_layout.h) above them
// and the advertisements on top of everything.
#pragma once

#include "render/ad_overlay.h"
#include "render/destination_markers.h"
#include "render/font_atlas.h"
#include "render/texture_cache.h"
#include "render/ui_batch.h"
#include "render/ui_layout.h"

#include <filesystem>
#include <optional>
#include <vector>

namespace lifesim {

class AssetRegistry;
class Button;
class HoldControl;
class ParticleEmitter;
class Text;

// What the pointer holds down: a button (drawn sunk in) or an on-screen control (drawn lit; a
// stick's knob where it is pushed, -1 to 1 on each axis, y up).
struct PointerHold {
    const Button* button = nullptr;
    const HoldControl* control = nullptr;
    float stickX = 0, stickY = 0;
};

class UiRenderer {
public:
    explicit UiRenderer(TextureCache& textures) : textures_(textures) {}

    // Fonts that cannot be read leave the texts undrawn and say so in warning; a failure only
    // when the UI cannot draw at all.
    Status init(std::string& warning);
    void draw(const UiLayout& layout, const AssetRegistry& assets, const PointerHold& held,
              const std::optional<CanvasRect>& minimapFrame,
              const std::vector<MarkerSprite>& markers, const std::vector<AdOverlay>& ads);

private:
    PixelRect toPixels(const CanvasRect& r) const;
    void drawNode(const UiNode& node, const AssetRegistry& assets, const PointerHold& held);
    // `towards`: the whole text that `text` is the beginning of while it is typed, laid out in
    // its place; empty for a text drawn as it is. maxLines > 0 keeps that many lines, the last
    // ending in "..." when more would follow.
    void drawText(std::string_view text, const CanvasRect& rect, float fontSize, Color color,
                  std::string_view alignment, bool bold, std::string_view towards = {},
                  int maxLines = 0);
    void drawAd(const AdOverlay& ad);
    // One destination marker (ui_markers.cpp).
    void drawMarker(const MarkerSprite& marker);
    // A screen emitter's particles about its place (ui_particles.cpp).
    void drawParticles(const ParticleEmitter& emitter, const UiNode& node);

    TextureCache& textures_;
    UiBatch batch_;
    FontAtlas regular_, bold_;
    const UiLayout* layout_ = nullptr;
};

} // namespace lifesim
