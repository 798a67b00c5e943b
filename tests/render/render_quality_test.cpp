// The quality is chosen from the driver's name: the software rasterisers get the cheaper view,
// every other driver the full one.
#include "render/render_quality.h"

#include <gtest/gtest.h>

namespace lifesim {
namespace {

TEST(RenderQuality, SoftwareRasterisersGetTheCheaperView) {
    struct Case {
        const char* renderer;
        bool software;
    };
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Software Rasterizer", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"NVIDIA GeForce GTX 1060/PCIe/SSE2", false},
        {"", false},
    };
    const RenderQuality full;
    for (const Case& c : cases) {
        RenderQuality q = RenderQuality::forRenderer(c.renderer);
        if (c.software) {
            EXPECT_LT(q.sceneScale, 1.f) << c.renderer;
            EXPECT_LT(q.shadowSize, full.shadowSize) << c.renderer;
            EXPECT_FALSE(q.softShadows) << c.renderer;
            EXPECT_TRUE(q.perVertexLight) << c.renderer;
            EXPECT_GT(q.coarseBelow, full.coarseBelow) << c.renderer;
            EXPECT_EQ(q.offViewDetail, Detail::Least) << c.renderer;
            EXPECT_GT(q.leastBelow, 0.f) << c.renderer;
            EXPECT_LT(q.leastBelow, q.coarseBelow) << c.renderer;
        } else {
            EXPECT_EQ(q.sceneScale, full.sceneScale) << c.renderer;
            EXPECT_EQ(q.shadowSize, full.shadowSize) << c.renderer;
            EXPECT_TRUE(q.softShadows) << c.renderer;
            EXPECT_FALSE(q.perVertexLight) << c.renderer;
            EXPECT_EQ(q.coarseBelow, full.coarseBelow) << c.renderer;
            EXPECT_EQ(q.offViewDetail, full.offViewDetail) << c.renderer;
            EXPECT_EQ(q.leastBelow, 0.f) << c.renderer;
        }
    }
}

// A big window draws its view at a smaller share, so that the view's pixels stay under the cap.
TEST(RenderQuality, ABigWindowOnASoftwareRasteriserDrawsItsViewSmaller) {
    RenderQuality software = RenderQuality::forRenderer("llvmpipe (LLVM 15.0.6, 256 bits)");
    EXPECT_FLOAT_EQ(software.sceneScaleFor(800, 600), software.sceneScale);
    for (auto [w, h] : {std::pair{1280, 720}, {1920, 1080}, {2560, 1440}}) {
        float scale = software.sceneScaleFor(w, h);
        EXPECT_LT(scale, software.sceneScale) << w << "x" << h;
        EXPECT_LE(double(w) * h * scale * scale, software.maxScenePixels * 1.001) << w << "x" << h;
    }
    EXPECT_FLOAT_EQ(software.sceneScaleFor(100000, 100000), 0.25f);  // never below a quarter
    EXPECT_FLOAT_EQ(RenderQuality{}.sceneScaleFor(3840, 2160), 1.f); // a graphics card: all
}

} // namespace
} // namespace lifesim
