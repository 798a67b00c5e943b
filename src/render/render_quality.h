// What the renderer spends on a frame, chosen at start from the graphics driver: a software
// rasteriser fills every pixel on the processor, so there the 3D view is drawn at fewer pixels
// and stretched over the window, at most some 400,000 of them in a big window, and its shadows are
// cheaper (a smaller map, one filtered tap a pixel instead of four), and the light that depends
// only on a surface's facing is worked out at its corners. A graphics card gets the full picture.
#pragma once

#include "render/primitive_mesh.h"

#include <string_view>

namespace lifesim {

struct RenderQuality {
    float sceneScale = 1;    // the 3D view's pixels along each side, as a share of the window's
    int shadowSize = 1024;   // the shadow map's texels across
    bool softShadows = true; // four filtered taps a pixel; else one
    // The light that depends only on a surface's facing is worked out at its corners, not at
    // every pixel (the same over flat faces; a shade smoother over curved ones).
    bool perVertexLight = false;
    // A curved thing whose radius is under this share of its distance from the eye is drawn with
    // its coarse mesh. On a graphics card some 8 pixels across at 720 lines; a software
    // rasteriser, which sets up every triangle on the processor, cuts coarsely up to some 40
    // pixels across, where the coarse cut's outline still strays less than a pixel from the round.
    float coarseBelow = 0.015f;
    // And under this share, with its least cut (0: never): on a software rasteriser what a
    // graphics card draws with the coarse one, some 12 pixels across, where no facet shows.
    float leastBelow = 0;
    // The cut of round things in the shadow map and on the minimap: on a software rasteriser the
    // least, whose outline strays less than its texels there from the full one's.
    Detail offViewDetail = Detail::Coarse;
    // The most pixels the 3D view may have (0: any): a big window draws its view at a smaller
    // share, so that the rasteriser's work stays near that of a small one.
    int maxScenePixels = 0;

    // The 3D view's share along each side for a window of this many pixels (0.25 at the least).
    float sceneScaleFor(int pixelWidth, int pixelHeight) const;

    // For the driver that names itself so (GL_RENDERER).
    static RenderQuality forRenderer(std::string_view name);
};

} // namespace lifesim
