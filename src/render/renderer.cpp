#include "render/renderer.h"

#include "engine/world.h"

#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

namespace lifesim {

Renderer::Renderer(std::filesystem::path dataDir)
    : textures_(std::move(dataDir)), scene_(textures_), ui_(textures_) {}

Renderer::~Renderer() {
    if (sceneFbo_) glDeleteFramebuffers(1, &sceneFbo_);
    if (sceneColor_) glDeleteTextures(1, &sceneColor_);
    if (sceneDepth_) glDeleteRenderbuffers(1, &sceneDepth_);
}

Status Renderer::init(std::string& warning) {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    RenderQuality quality = RenderQuality::forRenderer(name ? name : "");
    if (Status made = scene_.init(quality); !made) return made;
    if (Status made = ui_.init(warning); !made) return made;
    quality_ = quality;
    setSceneScale(quality.sceneScale);
    return {};
}

void Renderer::setSceneScale(float scale) {
    quality_.sceneScale = std::clamp(scale, 0.25f, 1.f);
}

void Renderer::prepareSceneTarget(int width, int height) {
    if (sceneFbo_ && width == sceneWidth_ && height == sceneHeight_) return;
    if (!sceneFbo_) {
        glGenFramebuffers(1, &sceneFbo_);
        glGenTextures(1, &sceneColor_);
        glGenRenderbuffers(1, &sceneDepth_);
    }
    sceneWidth_ = width, sceneHeight_ = height;
    glBindTexture(GL_TEXTURE_2D, sceneColor_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB8, width, height, 0, GL_RGB, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glBindRenderbuffer(GL_RENDERBUFFER, sceneDepth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, sceneColor_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, sceneDepth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        quality_.sceneScale = 1, quality_.maxScenePixels = 0; // drawn straight into the window
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

CanvasRect Renderer::minimapRect(const CanvasRect& canvas) {
    constexpr float size = 300, right = 40, top = 170;
    return {canvas.maxX - right - size, canvas.maxY - top - size, canvas.maxX - right,
            canvas.maxY - top};
}

void Renderer::draw(const World& world, const Camera* view, const FrameOverlay& overlay,
                    int pixelWidth, int pixelHeight) {
    UiLayout layout = layoutUi(world, pixelWidth, pixelHeight);
    scene_.collect(world, view);
    float scale = quality_.sceneScaleFor(pixelWidth, pixelHeight);
    int width = std::max(1, int(std::lround(pixelWidth * scale)));
    int height = std::max(1, int(std::lround(pixelHeight * scale)));
    if (scale < 1) prepareSceneTarget(width, height);
    if (scale < 1 && quality_.sceneScale < 1) {
        glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
        scene_.drawMain({0, 0, width, height});
        glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneFbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, width, height, 0, 0, pixelWidth, pixelHeight, GL_COLOR_BUFFER_BIT,
                          GL_LINEAR);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    } else {
        scene_.drawMain({0, 0, pixelWidth, pixelHeight});
    }

    constexpr float kMinimapHalfExtent = 40;
    std::optional<CanvasRect> minimapFrame;
    glm::vec3 centre;
    if (scene_.minimapCentre(centre)) {
        CanvasRect r = minimapRect(layout.canvas);
        float k = layout.pixelsPerUnit;
        int x = int(std::lround((r.minX - layout.canvas.minX) * k));
        int y = int(std::lround((r.minY - layout.canvas.minY) * k));
        int size = int(std::lround(r.width() * k));
        scene_.drawMinimap({x, y, size, size}, kMinimapHalfExtent);
        minimapFrame = r;
    }
    // The player's arrow on the map and the destinations, on the map and over the view.
    std::vector<MarkerSprite> markers;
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
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, pixelWidth, pixelHeight, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    stbi_flip_vertically_on_write(1);
    if (!stbi_write_png(file.string().c_str(), pixelWidth, pixelHeight, 3, pixels.data(),
                        pixelWidth * 3))
        return fail("cannot write the screenshot " + file.string());
    return {};
}

} // namespace lifesim
