/*
 * Renders a world into a square framebuffer apart from the window and works out a picture with
 * transparency from it. init must succeed first, since it makes the framebuffer and sets the size
 * that the rest relies on. draw then calls drawOver twice with the same view and combines the two
 * read-backs, and writePicture stores such a picture. The two passes must differ in nothing but
 * the grey behind them, because their difference is taken as the uncovered share of each pixel.
 */
#include "render/item_picture.h"

#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>

namespace lifesim {

namespace {

constexpr int kSupersample = 2;

} // namespace

ItemPictureRenderer::ItemPictureRenderer(std::filesystem::path dataDir)
    : textures_(std::move(dataDir)), scene_(textures_) {}

ItemPictureRenderer::~ItemPictureRenderer() {
    // The names stay 0 when init was not called or stopped at the scene, and are then skipped.
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (colour_) glDeleteRenderbuffers(1, &colour_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
}

Status ItemPictureRenderer::init(int size) {
    // Written out rather than the defaults, which follow what the window needs: the whole view,
    // the big shadow map, soft shadows.
    RenderQuality quality;
    quality.sceneScale = 1;
    quality.shadowSize = 1024;
    quality.softShadows = true;
    quality.maxScenePixels = 0;
    if (Status made = scene_.init(quality); !made) return made;
    size_ = size;
    const int drawn = size * kSupersample;
    glGenFramebuffers(1, &fbo_);
    glGenRenderbuffers(1, &colour_);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, colour_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, drawn, drawn);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, drawn, drawn);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete)
        return fail("the driver cannot draw into a picture of " + std::to_string(drawn) +
                    " pixels square");
    return {};
}

std::vector<std::uint8_t> ItemPictureRenderer::drawOver(const World& world, const Camera& view,
                                                        float grey) {
    const int drawn = size_ * kSupersample;
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, drawn, drawn);
    // glClear obeys the depth mask: with depth writes left off by earlier drawing, the old depths
    // would survive and hide parts of the new scene.
    glDepthMask(GL_TRUE);
    glClearColor(grey, grey, grey, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    scene_.collect(world, &view);
    scene_.drawMain({0, 0, drawn, drawn}, false);
    // drawMain may have drawn the shadow map into a target of its own: read from the picture's.
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    std::vector<std::uint8_t> rgb(size_t(drawn) * drawn * 3);
    // Rows must be packed without padding to fit the vector: at a size of 33 a row is 66 * 3 = 198
    // bytes, which the default alignment of 4 would stretch to 200, running past the end.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    glReadPixels(0, 0, drawn, drawn, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return rgb;
}

Result<RgbaPicture> ItemPictureRenderer::draw(const World& world, const Camera& view) {
    const std::vector<std::uint8_t> black = drawOver(world, view, 0);
    const std::vector<std::uint8_t> white = drawOver(world, view, 1);
    // GL keeps an error until it is asked for, so one check here covers both passes.
    if (GLenum error = glGetError(); error != GL_NO_ERROR)
        return fail("the driver failed to draw the picture (GL error " + std::to_string(error) +
                    ")");
    const int drawn = size_ * kSupersample;
    RgbaPicture picture;
    picture.width = picture.height = size_;
    picture.pixels.resize(size_t(size_) * size_ * 4);
    for (int y = 0; y < size_; ++y)
        for (int x = 0; x < size_; ++x) {
            // Premultiplied sums over the drawn pixels of this one: over black a pixel is its
            // colour times its coverage; over white that plus the uncovered rest.
            float colour[3] = {0, 0, 0}, coverage = 0;
            for (int dy = 0; dy < kSupersample; ++dy)
                for (int dx = 0; dx < kSupersample; ++dx) {
                    size_t at =
                        (size_t(y * kSupersample + dy) * drawn + size_t(x * kSupersample + dx)) * 3;
                    float uncovered = 0;
                    for (int c = 0; c < 3; ++c) {
                        colour[c] += black[at + c] / 255.f;
                        uncovered += (white[at + c] - black[at + c]) / 255.f;
                    }
                    // Red over half a pixel reads about (128, 0, 0) on black and (255, 127, 127)
                    // on white: each channel differs by 127, so the coverage is 1 - 127 / 255,
                    // about 0.5. The clamp absorbs small differences of rounding between the
                    // passes.
                    coverage += std::clamp(1 - uncovered / 3, 0.f, 1.f);
                }
            const float n = kSupersample * kSupersample;
            const float alpha = coverage / n;
            // GL's rows go up from the bottom; the picture's go down from the top.
            std::uint8_t* out = &picture.pixels[(size_t(size_ - 1 - y) * size_ + x) * 4];
            for (int c = 0; c < 3; ++c) {
                // Dividing by the coverage undoes the premultiplying: red 0.5 at alpha 0.5 becomes
                // 1 again. A pixel that nothing covers gets black rather than a division by zero.
                float value = alpha > 0 ? colour[c] / n / alpha : 0;
                out[c] = std::uint8_t(std::lround(std::clamp(value, 0.f, 1.f) * 255));
            }
            out[3] = std::uint8_t(std::lround(alpha * 255));
        }
    return picture;
}

Status writePicture(const std::filesystem::path& file, const RgbaPicture& picture) {
    // The flip is a global setting of the library, so it is set before each write; the rows are
    // already top first.
    stbi_flip_vertically_on_write(0);
    if (!stbi_write_png(file.string().c_str(), picture.width, picture.height, 4,
                        picture.pixels.data(), picture.width * 4))
        return fail("cannot write the picture " + file.string());
    return {};
}

} // namespace lifesim
