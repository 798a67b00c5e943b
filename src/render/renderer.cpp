#include "render/renderer.h"

#include "engine/world.h"

#include <stb/stb_image_write.h>

#include <cmath>
#include <vector>

namespace lifesim {

Renderer::Renderer(std::filesystem::path dataDir)
    : textures_(std::move(dataDir)), scene_(textures_), ui_(textures_) {}

bool Renderer::init(std::string& error, std::string& warning) {
    return scene_.init(error) && ui_.init(error, warning);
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
    scene_.drawMain({0, 0, pixelWidth, pixelHeight});

    std::optional<CanvasRect> minimapFrame;
    glm::vec3 centre;
    if (scene_.minimapCentre(centre)) {
        CanvasRect r = minimapRect(layout.canvas);
        float k = layout.pixelsPerUnit;
        int x = int(std::lround((r.minX - layout.canvas.minX) * k));
        int y = int(std::lround((r.minY - layout.canvas.minY) * k));
        int size = int(std::lround(r.width() * k));
        scene_.drawMinimap({x, y, size, size}, 40);
        glViewport(0, 0, pixelWidth, pixelHeight);
        minimapFrame = r;
    }
    ui_.draw(layout, world.assets(), overlay.pressed, minimapFrame, overlay.ads);
}

bool writeScreenshot(const std::filesystem::path& file, int pixelWidth, int pixelHeight,
                     std::string& error) {
    std::vector<unsigned char> pixels(size_t(pixelWidth) * pixelHeight * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, pixelWidth, pixelHeight, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    stbi_flip_vertically_on_write(1);
    if (!stbi_write_png(file.string().c_str(), pixelWidth, pixelHeight, 3, pixels.data(),
                        pixelWidth * 3)) {
        error = "cannot write the screenshot " + file.string();
        return false;
    }
    return true;
}

} // namespace lifesim
