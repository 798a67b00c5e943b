/*
 * Renders a frame in layers: the 3D view, the minimap over its corner, then the UI with the map
 * markers on top. One collect() of the world feeds both the view and the minimap, so it must run
 * before either is drawn. Each pass leaves its own viewport behind, which is why it is set again
 * for the whole window before the stretch and before the UI.
 */
#include "render/renderer.h"

#include "engine/world.h"

#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

namespace lifesim {

// The scene and the UI are both built on textures_, so it must stay declared before them in the
// class.
Renderer::Renderer(std::filesystem::path dataDir)
    : textures_(std::move(dataDir)), scene_(textures_), ui_(textures_) {}

Renderer::~Renderer() = default;

// Stops at the first part that fails and returns its reason; quality_ is stored only once all
// three are ready. A null driver name is treated as an empty one.
Status Renderer::init(std::string& warning) {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    RenderQuality quality = RenderQuality::forRenderer(name ? name : "");
    if (Status made = scene_.init(quality); !made) return made;
    if (Status made = ui_.init(warning); !made) return made;
    if (Status made = stretch_.init(); !made) return made;
    quality_ = quality;
    setSceneScale(quality.sceneScale);
    return {};
}

void Renderer::setSceneScale(float scale) {
    quality_.sceneScale = std::clamp(scale, 0.25f, 1.f);
}

// Measured from the canvas's top right corner, with y upwards: a canvas from 0,0 to 1920,1080
// gives 1580,610 to 1880,910.
CanvasRect Renderer::minimapRect(const CanvasRect& canvas) {
    constexpr float size = 300, right = 40, top = 170;
    return {canvas.maxX - right - size, canvas.maxY - top - size, canvas.maxX - right,
            canvas.maxY - top};
}

void Renderer::draw(const World& world, const Camera* view, const FrameOverlay& overlay,
                    int pixelWidth, int pixelHeight) {
    UiLayout layout = layoutUi(world, pixelWidth, pixelHeight);
    scene_.collect(world, view);
    // The 3D view and the minimap are drawn offscreen, each with its own depth, and laid over the
    // window, which has none (a software rasteriser fills the window's pixels faster so).
    float scale = quality_.sceneScaleFor(pixelWidth, pixelHeight);
    // Rounding could give 0 for a tiny window, so each side keeps at least one pixel.
    int width = std::max(1, int(std::lround(pixelWidth * scale)));
    int height = std::max(1, int(std::lround(pixelHeight * scale)));
    if (view_.prepare(width, height)) {
        glBindFramebuffer(GL_FRAMEBUFFER, view_.framebuffer());
        scene_.drawMain({0, 0, width, height});
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, pixelWidth, pixelHeight);
        stretch_.draw(view_.colour());
    } else { // a driver that cannot draw offscreen: straight into the window, as best it can
        scene_.drawMain({0, 0, pixelWidth, pixelHeight});
    }

    constexpr float kMinimapHalfExtent = 40;
    std::optional<CanvasRect> minimapFrame;
    glm::vec3 centre;
    if (scene_.minimapCentre(centre)) {
        CanvasRect r = minimapRect(layout.canvas);
        float k = layout.pixelsPerUnit;
        // From canvas units to window pixels, counted from the canvas's lower left corner: at 0.5
        // pixels a unit the 300-unit side becomes 150.
        int x = int(std::lround((r.minX - layout.canvas.minX) * k));
        int y = int(std::lround((r.minY - layout.canvas.minY) * k));
        int size = std::max(1, int(std::lround(r.width() * k)));
        if (map_.prepare(size, size)) {
            glBindFramebuffer(GL_FRAMEBUFFER, map_.framebuffer());
            scene_.drawMinimap({0, 0, size, size}, kMinimapHalfExtent);
            glBindFramebuffer(GL_READ_FRAMEBUFFER, map_.framebuffer());
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
            // Both rectangles have the same size, so the picture is copied pixel for pixel.
            glBlitFramebuffer(0, 0, size, size, x, y, x + size, y + size, GL_COLOR_BUFFER_BIT,
                              GL_NEAREST);
            // Binds the window for reading as well as drawing; otherwise a later read-back would
            // still come from the minimap's target.
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
        } else {
            scene_.drawMinimap({x, y, size, size}, kMinimapHalfExtent);
        }
        minimapFrame = r;
    }
    // The player's arrow on the map and the destinations, on the map and over the view.
    std::vector<MarkerSprite> markers;
    // Without a camera, the scene still holds the matrix of an earlier one, so no markers are
    // placed.
    if (scene_.hasCamera()) {
        MarkerViews views{
            scene_.viewProjection(float(pixelWidth) / float(std::max(pixelHeight, 1))),
            layout.canvas,
            minimapFrame,
            centre,
            kMinimapHalfExtent,
            centre,
            scene_.minimapHeading(),
            overlay.metres};
        markers = placeMarkers(scene_.markers(), views);
    }
    // The view may have been drawn at fewer pixels, the minimap in its corner: the UI covers the
    // whole window.
    glViewport(0, 0, pixelWidth, pixelHeight);
    ui_.draw(layout, world.assets(),
             {overlay.pressed, overlay.held, overlay.stickX, overlay.stickY}, minimapFrame, markers,
             overlay.ads);
}

Status writeScreenshot(const std::filesystem::path& file, int pixelWidth, int pixelHeight) {
    std::vector<unsigned char> pixels(size_t(pixelWidth) * pixelHeight * 3);
    // Rows are packed tightly to match the buffer: at the default alignment of 4, a row 5 pixels
    // wide would take 16 bytes instead of 15 and overrun it.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // The back buffer holds the frame only until the swap, so call this after draw() and before
    // swapping.
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, pixelWidth, pixelHeight, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    // OpenGL's first row is the bottom one, a PNG's the top. The setting is global to stb and
    // stays on for later writes.
    stbi_flip_vertically_on_write(1);
    if (!stbi_write_png(file.string().c_str(), pixelWidth, pixelHeight, 3, pixels.data(),
                        pixelWidth * 3))
        return fail("cannot write the screenshot " + file.string());
    return {};
}

} // namespace lifesim
