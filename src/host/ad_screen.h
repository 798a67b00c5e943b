// What the simulated ad SDKs have on screen, as the overlays the window draws, and the user's
// side of them: the close control of a full-screen ad (once a rewarded video's countdown is over)
// and the back key. In the window the user closes full-screen ads; they do not close by
// themselves.
#pragma once

#include "render/ad_overlay.h"
#include "render/ui_layout.h"

#include <vector>

namespace lifesim {

struct SimulatedPlatform;
class World;

class AdScreen {
public:
    AdScreen(SimulatedPlatform& platform, World& world);

    std::vector<AdOverlay> overlays();
    bool covering() const;
    // A click at a point of the canvas; true when it closed the ad.
    [[nodiscard]] bool click(const CanvasRect& canvas, float x, float y);
    [[nodiscard]] bool closeByKey();

private:
    double openFor() const;
    SimulatedPlatform& platform_;
    World& world_;
    bool wasOpen_ = false;
    double openedAt_ = 0;
};

} // namespace lifesim
