/*
 * Turns a laid-out UI into quads in a single batch, painting back to front because later quads
 * blend over earlier ones. A frame enters through draw, which stores the layout for the helpers,
 * opens the batch, adds the minimap's frame, the markers, the nodes and the advertisements, then
 * flushes. Rectangles are adjusted in canvas units for the most part and go through toPixels on
 * their way into the batch. Text is wrapped and measured at the font's baked size and scaled
 * afterwards. init has to succeed before the first frame, and the helpers need the layout that
 * draw has stored.
 */
#include "render/ui_renderer.h"
#include "render/typed_lines.h"

#include "engine/asset_registry.h"
#include "platform/object.h"
#include "platform/particle_emitter.h"
#include "platform/sprite.h"
#include "platform/ui/button.h"
#include "platform/ui/hold_control.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"

#include <algorithm>
#include <cmath>

namespace lifesim {

namespace {

Color withAlpha(Color c, float alpha) {
    return {c.r, c.g, c.b, c.a * alpha};
}
Color scaled(Color c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}
// Pulls each channel 65% of the way to the colour's brightness, then darkens it and thins it a
// little. Pure red has a grey of 0.3, so red ends at (0.35 + 0.195) * 0.85 = 0.46 and green and
// blue at 0.17.
Color greyed(Color c) {
    float grey = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
    auto mix = [grey](float v) { return v * 0.35f + grey * 0.65f; };
    return {mix(c.r) * 0.85f, mix(c.g) * 0.85f, mix(c.b) * 0.85f, c.a * 0.9f};
}

// A picture on a button that cannot be pressed now (a food not yet to be served) is dimmed with
// it.
bool onDisabledButton(const GameObject& o) {
    // The walk starts at the parent, so a button on the object itself does not count, and the
    // nearest button above decides even if one further up differs.
    for (const GameObject* up = o.parent(); up; up = up->parent())
        if (const Button* button = up->getComponent<Button>()) return !button->canBePressed();
    return false;
}

} // namespace

Status UiRenderer::init(std::string& warning) {
    if (Status made = batch_.init(); !made) return made;
    // A missing font is no failure: drawText checks loaded() and falls back or draws nothing. If
    // both fonts fail, the warning holds the bold one's error.
    if (Status loaded = regular_.load(findFont("DejaVuSans.ttf")); !loaded)
        warning = loaded.error();
    if (Status loaded = bold_.load(findFont("DejaVuSans-Bold.ttf")); !loaded)
        warning = loaded.error();
    return {};
}

// Flips y, so the canvas's maxY becomes the pixel top y0. With a 1920 x 1080 canvas at one pixel
// per unit, (-100, -50, 100, 50) becomes x 860 to 1060 and y 490 to 590.
PixelRect UiRenderer::toPixels(const CanvasRect& r) const {
    const UiLayout& l = *layout_;
    float k = l.pixelsPerUnit;
    return {(r.minX - l.canvas.minX) * k, (l.canvas.maxY - r.maxY) * k,
            (r.maxX - l.canvas.minX) * k, (l.canvas.maxY - r.minY) * k};
}

void UiRenderer::drawText(std::string_view text, const CanvasRect& rect, float fontSize,
                          Color color, std::string_view alignment, bool bold,
                          std::string_view towards, int maxLines) {
    const FontAtlas& font = bold && bold_.loaded() ? bold_ : regular_;
    if (!font.loaded() || text.empty() || color.a <= 0.001f) return;
    PixelRect box = toPixels(rect);
    float size = fontSize * layout_->pixelsPerUnit;
    if (size < 1) return; // shrunk away (a scale tween) or too small to read
    float scale = size / FontAtlas::bakeSize;
    float padding = alignment == "Center" ? 0 : 8 * layout_->pixelsPerUnit;
    // wrap works in baked-size units, so the box is divided by the scale: text drawn at half the
    // baked size fits lines twice as long. The floor of 1 keeps the width positive when the
    // padding is wider than the box.
    float maxWidth = std::max((box.x1 - box.x0 - 2 * padding) / scale, 1.f);
    // While typing, the whole text is wrapped first and then cut to the typed length, so a word
    // does not start on one line and jump to the next as it grows.
    const bool typing = towards.size() > text.size() && towards.substr(0, text.size()) == text;
    std::vector<std::string> lines = font.wrap(typing ? towards : text, maxWidth);
    if (typing) keepTyped(lines, text.size());
    // Comes after the typing cut, so the line limit applies to what is visible now.
    if (maxLines > 0) font.keepLines(lines, std::size_t(maxLines), maxWidth);
    float lineHeight = font.lineHeight() * scale;
    // Centres the block of lines vertically in the box; text taller than the box spills equally
    // above and below.
    float top = (box.y0 + box.y1) / 2 - lineHeight * float(lines.size()) / 2;
    // Light letters get a soft dark shadow, so they read on the sky and on pictures alike.
    bool shadow = 0.3f * color.r + 0.59f * color.g + 0.11f * color.b > 0.6f;
    std::vector<GlyphQuad> quads;
    for (size_t i = 0; i < lines.size(); ++i) {
        float width = font.measure(lines[i]) * scale;
        float x = alignment == "Left"    ? box.x0 + padding
                  : alignment == "Right" ? box.x1 - padding - width
                                         : (box.x0 + box.x1 - width) / 2;
        float baseline = top + lineHeight * float(i) + font.ascent() * scale;
        quads.clear();
        font.layoutLine(lines[i], 0, 0, quads);
        // Pass 0 is the shadow and pass 1 the letters, so a line's whole shadow lies beneath its
        // letters. Dark text starts at pass 1.
        for (int pass = shadow ? 0 : 1; pass < 2; ++pass) {
            float offset = pass == 0 ? std::max(size * 0.05f, 1.f) : 0;
            Color c = pass == 0 ? Color{0.1f, 0.07f, 0.05f, color.a * 0.45f} : color;
            // Only the line's origin is rounded to whole pixels; the glyphs keep their exact
            // spacing from it.
            for (const GlyphQuad& q : quads)
                batch_.quad({std::round(x) + q.x0 * scale + offset,
                             std::round(baseline) + q.y0 * scale + offset,
                             std::round(x) + q.x1 * scale + offset,
                             std::round(baseline) + q.y1 * scale + offset},
                            c, font.texture(), 0, 1, {q.s0, q.t0, q.s1, q.t1});
        }
    }
}

// The parts of a node are drawn in a fixed order, each over the one before: raw image, image,
// slider, stick, text, particles. An object may carry several of them.
void UiRenderer::drawNode(const UiNode& node, const AssetRegistry& assets,
                          const PointerHold& held) {
    const Button* pressed = held.button;
    const GameObject& o = *node.object;
    const Button* button = o.getComponent<Button>();
    const UIRect* rect = o.getComponent<UIRect>();
    CanvasRect r = node.rect;
    bool isPressed = button && button == pressed && button->canBePressed();
    // The parts of a pressed button (its label, its picture, a tile's name) sink in with it.
    if (pressed && pressed->canBePressed())
        for (const GameObject* up = o.parent(); up; up = up->parent())
            if (up == &pressed->gameObject()) {
                // Canvas y points up, so subtracting moves the part down. The walk begins at the
                // parent, which leaves the button's own rectangle alone; its image and text are
                // shifted by the same 5 units further down.
                r.minY -= 5, r.maxY -= 5;
                break;
            }
    bool disabled = button && !button->canBePressed();
    float k = layout_->pixelsPerUnit;
    // A negative cornerRadius, or no UIRect, means the default: buttons get half their height, up
    // to 30 units, and the rest stay square. At scale 1 a button 50 high gets 25 and one 100 high
    // gets 30.
    float radius = rect && rect->cornerRadius >= 0 ? rect->cornerRadius * node.scale
                   : button                        ? std::min(r.height() / 2, 30.f * node.scale)
                                                   : 0;
    radius *= k;

    if (const RawImage* raw = o.getComponent<RawImage>(); raw && raw->isActiveAndEnabled()) {
        auto* texture = static_cast<const Texture*>(assets.find("Texture", raw->texture));
        batch_.quad(toPixels(r), withAlpha(Color{}, node.alpha), textures_.get(texture), radius);
    }
    if (const Image* image = o.getComponent<Image>(); image && image->isActiveAndEnabled()) {
        // Stays null when the image names no sprite or the name is not found; a button then counts
        // as plain and gets the lighter top half.
        const Texture* texture = nullptr;
        if (!image->sprite.empty())
            if (auto* sprite = static_cast<const Sprite*>(assets.find("Sprite", image->sprite)))
                texture = sprite->texture;
        Color c = withAlpha(image->color, node.alpha);
        const HoldControl* hold = o.getComponent<HoldControl>();
        // The check for null matters, because held.control is null too when nothing is held. An
        // alpha of 0.3 rises to 0.3 * 2 + 0.15 = 0.75.
        if (hold && hold == held.control) // held down: brighter, as a lit key
            c = {std::min(c.r * 1.2f, 1.f), std::min(c.g * 1.2f, 1.f), std::min(c.b * 1.2f, 1.f),
                 std::min(c.a * 2.f + 0.15f, 1.f)};
        PixelRect p = toPixels(r);
        if (button) {
            // A raised button: a soft shadow under it that it sinks onto while pressed.
            float lift = isPressed ? 2 * k : 8 * k;
            // Drawn before p is moved, so the shadow is placed from the resting rectangle whether
            // or not the button is pressed.
            batch_.quad({p.x0, p.y0 + lift, p.x1, p.y1 + lift}, {0.15f, 0.08f, 0.02f, 0.28f * c.a},
                        textures_.white(), radius, 12 * k);
            if (isPressed) c = scaled(c, 0.82f), p.y0 += 5 * k, p.y1 += 5 * k;
            if (disabled) c = greyed(c);
        } else if (texture && onDisabledButton(o)) {
            c = {c.r * 0.75f, c.g * 0.75f, c.b * 0.75f, c.a * 0.6f};
        }
        batch_.quad(p, c, textures_.get(texture), radius);
        if (button && !texture) // a lighter top half gives the plain buttons some depth
            batch_.quad({p.x0 + 3 * k, p.y0 + 3 * k, p.x1 - 3 * k, (p.y0 + p.y1) / 2},
                        {1, 1, 1, 0.12f * c.a}, textures_.white(), std::max(radius - 3 * k, 0.f));
    }
    if (const Slider* slider = o.getComponent<Slider>(); slider && slider->isActiveAndEnabled()) {
        CanvasRect bar = r;
        // Without a rectangle of its own the slider gets a fixed bar of 1200 x 44 units about the
        // middle.
        if (!rect) { // the parent's rectangle: a bar across its middle
            float cx = (r.minX + r.maxX) / 2, cy = (r.minY + r.maxY) / 2;
            bar = {cx - 600, cy - 22, cx + 600, cy + 22};
        }
        PixelRect p = toPixels(bar);
        float h = p.y1 - p.y0;
        batch_.quad(p, {0.12f, 0.08f, 0.1f, 0.45f * node.alpha}, textures_.white(), h / 2);
        float span = slider->maxValue - slider->minValue;
        // An empty range gives an empty bar instead of a division by zero, and a value outside the
        // range is clamped to its ends.
        float t = span != 0 ? std::clamp((slider->value() - slider->minValue) / span, 0.f, 1.f) : 0;
        if (t > 0) {
            float inset = h * 0.15f;
            PixelRect fill{p.x0 + inset, p.y0 + inset, p.x0 + inset + (p.x1 - p.x0 - 2 * inset) * t,
                           p.y1 - inset};
            float fr = (fill.y1 - fill.y0) / 2;
            // The fill is never narrower than it is high, so its round ends stay whole. In a bar
            // of 600 x 40 pixels the inset is 6 and the fill 28 high; at t = 0.01 it would be 5.9
            // wide and is widened to 28.
            if (fill.x1 - fill.x0 < 2 * fr) fill.x1 = fill.x0 + 2 * fr;
            batch_.quad(fill, {1.0f, 0.62f, 0.22f, node.alpha}, textures_.white(), fr);
            batch_.quad({fill.x0, fill.y0, fill.x1, (fill.y0 + fill.y1) / 2},
                        {1, 1, 0.9f, 0.25f * node.alpha}, textures_.white(), fr / 2);
        }
    }
    // Only a stick without an Image gets this drawn ring and knob.
    if (const HoldControl* hold = o.getComponent<HoldControl>();
        hold && hold->isActiveAndEnabled() && hold->action == "stick" && !o.getComponent<Image>()) {
        PixelRect p = toPixels(r);
        float d = std::min(p.x1 - p.x0, p.y1 - p.y0);
        batch_.quad(p, {1, 1, 1, 0.18f * node.alpha}, textures_.white(), d / 2);
        float cx = (p.x0 + p.x1) / 2, cy = (p.y0 + p.y1) / 2, knob = d * 0.22f;
        // The travel stops where the knob touches the ring: for d = 200 the knob's radius is 44,
        // so a full push moves it 100 - 44 = 56 pixels. stickY points up, hence the minus.
        if (hold == held.control) { // the knob follows the pointer, inside the ring
            cx += held.stickX * (d / 2 - knob);
            cy -= held.stickY * (d / 2 - knob);
        }
        batch_.quad({cx - knob, cy - knob, cx + knob, cy + knob}, {1, 1, 1, 0.6f * node.alpha},
                    textures_.white(), knob);
    }
    if (const Text* text = o.getComponent<Text>(); text && text->isActiveAndEnabled()) {
        CanvasRect tr = r;
        if (isPressed) tr.minY -= 5, tr.maxY -= 5;
        Color c = withAlpha(text->color, node.alpha);
        // A disabled button's label fades only when there is an image behind it, which is greyed
        // as well.
        if (disabled && o.getComponent<Image>()) c = withAlpha(c, 0.7f);
        // The rectangle already includes the scale, but the font size does not.
        drawText(text->text, tr, text->fontSize * node.scale, c, text->alignment, text->bold,
                 text->typingTowards, text->maxLines);
    }
    if (const ParticleEmitter* fx = o.getComponent<ParticleEmitter>();
        fx && fx->isActiveAndEnabled() && fx->onScreen())
        drawParticles(*fx, node);
}

void UiRenderer::drawAd(const AdOverlay& ad) {
    const CanvasRect& canvas = layout_->canvas;
    float k = layout_->pixelsPerUnit;
    GLuint white = textures_.white();
    CanvasRect r = ad.rect(canvas);
    // A banner covers only its own rectangle and returns here; other kinds go on to cover the
    // whole canvas.
    if (ad.kind == AdOverlay::Kind::Banner) {
        PixelRect p = toPixels(r);
        batch_.quad(p, {0.98f, 0.97f, 0.94f, 1}, white, 6 * k);
        CanvasRect tag{r.minX + 16, r.maxY - 44, r.minX + 126, r.maxY - 12};
        batch_.quad(toPixels(tag), {1.0f, 0.75f, 0.2f, 1}, white, 6 * k);
        drawText(ad.title, tag, 24, {0.2f, 0.12f, 0.02f, 1}, "Center", true);
        drawText(ad.line, {r.minX + 140, r.minY, r.maxX - 20, r.maxY}, 34, {0.2f, 0.2f, 0.25f, 1},
                 "Left", false);
        return;
    }
    batch_.quad(toPixels(canvas), {0.06f, 0.07f, 0.1f, 0.97f}, white);
    // Fixed canvas units about the origin, which is the screen's centre, so the card stays centred
    // in any window shape.
    CanvasRect card{-560, -300, 560, 300};
    batch_.quad(toPixels(card), {0.2f, 0.42f, 0.75f, 1}, white, 28 * k);
    drawText(ad.title, {card.minX, 80, card.maxX, 220}, 84, {1, 1, 1, 1}, "Center", true);
    drawText(ad.unit, {card.minX, -40, card.maxX, 40}, 36, {0.85f, 0.9f, 1, 1}, "Center", false);
    if (!ad.line.empty())
        drawText(ad.line, {card.minX, -220, card.maxX, -120}, 44, {1, 0.85f, 0.4f, 1}, "Center",
                 true);
    CanvasRect close = ad.closeRect(canvas);
    PixelRect cp = toPixels(close);
    float cr = (cp.x1 - cp.x0) / 2;
    // The same circle shows either the cross or, fainter, the seconds left, so the place to click
    // does not move.
    if (ad.closable()) {
        batch_.quad(cp, {1, 1, 1, 0.92f}, white, cr);
        drawText("X", close, 52, {0.1f, 0.1f, 0.12f, 1}, "Center", true);
    } else {
        batch_.quad(cp, {1, 1, 1, 0.25f}, white, cr);
        drawText(std::to_string(ad.countdown()), close, 48, {1, 1, 1, 1}, "Center", true);
    }
}

void UiRenderer::draw(const UiLayout& layout, const AssetRegistry& assets, const PointerHold& held,
                      const std::optional<CanvasRect>& minimapFrame,
                      const std::vector<MarkerSprite>& markers, const std::vector<AdOverlay>& ads) {
    // Must come first, since toPixels and the helpers read it. Only the address is kept, so the
    // layout has to outlive the call.
    layout_ = &layout;
    batch_.begin(layout.pixelWidth, layout.pixelHeight, textures_.white());
    if (minimapFrame) {
        PixelRect p = toPixels(*minimapFrame);
        float w = 6 * layout.pixelsPerUnit;
        Color frame{1, 0.97f, 0.9f, 1};
        GLuint white = textures_.white();
        // Four bars outside the rectangle leave the map itself uncovered. The top and bottom ones
        // include the corners and the sides fit between them, so nothing overlaps.
        batch_.quad({p.x0 - w, p.y0 - w, p.x1 + w, p.y0}, frame, white);
        batch_.quad({p.x0 - w, p.y1, p.x1 + w, p.y1 + w}, frame, white);
        batch_.quad({p.x0 - w, p.y0, p.x0, p.y1}, frame, white);
        batch_.quad({p.x1, p.y0, p.x1 + w, p.y1}, frame, white);
    }
    for (const MarkerSprite& marker : markers) drawMarker(marker);
    for (const UiNode& node : layout.nodes) drawNode(node, assets, held);
    for (const AdOverlay& ad : ads) drawAd(ad);
    batch_.flush();
}

} // namespace lifesim
