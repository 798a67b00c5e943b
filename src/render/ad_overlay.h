// An advertisement on screen, as the window shows what the ad SDKs say is showing: a full-screen
// ad (interstitial, rewarded video, splash) covers everything and has a close control, a banner
// is a strip at the top or bottom. A rewarded video counts down before its close control shows.
// The window hit-tests the close control with the same rectangles the renderer draws.
#pragma once

#include "render/ui_layout.h"

#include <string>

namespace lifesim {

struct AdOverlay {
    enum class Kind { Interstitial, Rewarded, Splash, Banner };
    Kind kind = Kind::Interstitial;
    std::string unit; // what the ad is (its unit or application id)
    // What it says, in the player's language (the host fills them from the language table): a
    // full-screen ad's title and, for a video, the line under it; a banner's tag and its line.
    std::string title, line;
    bool atTop = false; // banners only
    double secondsOpen = 0;

    static constexpr double kRewardedCountdown = 5; // seconds before a video can be closed

    bool closable() const { return kind != Kind::Rewarded || secondsOpen >= kRewardedCountdown; }
    // Whole seconds left of the countdown, 0 once it can be closed.
    int countdown() const { return closable() ? 0 : int(kRewardedCountdown - secondsOpen) + 1; }
    CanvasRect rect(const CanvasRect& canvas) const {
        if (kind != Kind::Banner) return canvas;
        float w = 960, h = 120;
        float y0 = atTop ? canvas.maxY - h : canvas.minY;
        return {-w / 2, y0, w / 2, y0 + h};
    }
    CanvasRect closeRect(const CanvasRect& canvas) const {
        CanvasRect r = rect(canvas);
        float size = kind == Kind::Banner ? 56 : 96, margin = kind == Kind::Banner ? 8 : 32;
        return {r.maxX - margin - size, r.maxY - margin - size, r.maxX - margin, r.maxY - margin};
    }
};

} // namespace lifesim
