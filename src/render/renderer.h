// Draws one frame of a World into the current OpenGL 3.3 context: the 3D view of the view camera
// (which the host finds by the engine's rule, engine/view_camera.h), the minimap in its corner, the
// UI, and the overlays the host adds (the pressed button's look, the ads on screen). It only reads
// the world and knows no game type.
#pragma once

#include "render/ad_overlay.h"
#include "render/render_quality.h"
#include "render/render_target.h"
#include "render/scene_renderer.h"
#include "render/texture_cache.h"
#include "render/ui_layout.h"
#include "render/ui_renderer.h"
#include "render/view_stretch.h"

#include <filesystem>
#include <string>
#include <vector>

namespace lifesim {

class Button;
class Camera;
class HoldControl;
class World;

struct FrameOverlay {
    const Button* pressed = nullptr;   // held down under the pointer
    const HoldControl* held = nullptr; // an on-screen control held down: drawn lit
    float stickX = 0, stickY = 0;      // where a held stick is pushed, -1 to 1 (y up)
    std::vector<AdOverlay> ads;
    std::string metres = "m"; // the unit of the markers' distances, in the player's language
};

class Renderer {
public:
    explicit Renderer(std::filesystem::path dataDir);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // After the context is made current; the reason when it cannot draw. A warning (a font that
    // cannot be read) does not stop it.
    Status init(std::string& warning);
    // Draws into the default framebuffer of this many pixels, seen from view (none: the sky).
    void draw(const World& world, const Camera* view, const FrameOverlay& overlay, int pixelWidth,
              int pixelHeight);
    // Where the minimap stands on the canvas.
    static CanvasRect minimapRect(const CanvasRect& canvas);
    // The 3D view is drawn at this fraction of the window's pixels (0.25 to 1) and stretched
    // over it; the minimap and the UI keep every pixel. init() picks it with the rest of the
    // quality from the driver (render_quality.h).
    void setSceneScale(float scale);
    float sceneScale() const { return quality_.sceneScale; }

private:
    TextureCache textures_;
    SceneRenderer scene_;
    UiRenderer ui_;
    RenderQuality quality_;
    RenderTarget view_, map_; // the 3D view at its scale, the minimap
    ViewStretch stretch_;
};

// Reads the default framebuffer back and writes it as a PNG; the reason when it cannot.
Status writeScreenshot(const std::filesystem::path& file, int pixelWidth, int pixelHeight);

} // namespace lifesim
