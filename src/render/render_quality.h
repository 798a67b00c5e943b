// What the renderer spends on a frame, chosen at start from the graphics driver: a software
// rasteriser fills every pixel on the processor, so there the 3D view is drawn at fewer pixels
// and stretched over the window, and its shadows are cheaper (a smaller map, one filtered tap a
// pixel instead of four). A graphics card gets the full picture.
#pragma once

#include <string_view>

namespace lifesim {

struct RenderQuality {
    float sceneScale = 1;    // the 3D view's pixels along each side, as a share of the window's
    int shadowSize = 1024;   // the shadow map's texels across
    bool softShadows = true; // four filtered taps a pixel; else one

    // For the driver that names itself so (GL_RENDERER).
    static RenderQuality forRenderer(std::string_view name);
};

} // namespace lifesim
