/*
 * Picks the drawing settings from the driver's name and works out the 3D view's scale for a
 * window.
 */
#include "render/render_quality.h"

#include <algorithm>
#include <cmath>

namespace lifesim {

RenderQuality RenderQuality::forRenderer(std::string_view name) {
    bool software = name.find("llvmpipe") != std::string_view::npos ||
                    name.find("softpipe") != std::string_view::npos ||
                    name.find("Software") != std::string_view::npos;
    if (!software) return {};
    return {0.75f, 512, false, true, 0.06f, 0.015f, Detail::Least, 400'000};
}

float RenderQuality::sceneScaleFor(int pixelWidth, int pixelHeight) const {
    float scale = sceneScale;
    double pixels = double(std::max(pixelWidth, 1)) * std::max(pixelHeight, 1);
    // At 1920 x 1080 a scale of 0.75 gives 1,166,400 pixels; against a limit of 400,000 it drops
    // to about 0.44.
    if (maxScenePixels > 0 && pixels * scale * scale > maxScenePixels)
        scale = float(std::sqrt(maxScenePixels / pixels));
    return std::clamp(scale, 0.25f, 1.f);
}

} // namespace lifesim
