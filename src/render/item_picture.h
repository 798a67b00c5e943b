// Pictures of things for the buttons that stand for them: a world's view, drawn by the game's own
// 3D renderer into a square of its own (not the window), over no background at all. Each picture
// is drawn twice as large as it is kept, once over black and once over white: what differs
// between the two is the background showing through, which gives every pixel its coverage, and
// each kept pixel is the average of four drawn ones, so the edges are smooth.
#pragma once

#include "render/scene_renderer.h"
#include "render/texture_cache.h"

#include <cstdint>
#include <filesystem>
#include <vector>

namespace lifesim {

struct RgbaPicture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels; // RGBA, not premultiplied, top row first
};

class ItemPictureRenderer {
public:
    explicit ItemPictureRenderer(std::filesystem::path dataDir);
    ~ItemPictureRenderer();
    ItemPictureRenderer(const ItemPictureRenderer&) = delete;
    ItemPictureRenderer& operator=(const ItemPictureRenderer&) = delete;

    // After the context is made current; the reason when it cannot draw. The look is the same
    // on every driver (a graphics card's shadows), so a picture does not depend on the machine
    // beyond the rounding of its rasteriser.
    Status init(int size);
    // The world seen from view, size x size pixels.
    Result<RgbaPicture> draw(const World& world, const Camera& view);

private:
    // One drawing over a plain background of this grey, read back at twice the size.
    std::vector<std::uint8_t> drawOver(const World& world, const Camera& view, float grey);

    TextureCache textures_;
    SceneRenderer scene_;
    int size_ = 0;
    GLuint fbo_ = 0, colour_ = 0, depth_ = 0;
};

// Writes a picture as a PNG with its alpha; the reason when it cannot.
Status writePicture(const std::filesystem::path& file, const RgbaPicture& picture);

} // namespace lifesim
