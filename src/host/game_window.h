// The SDL window with its OpenGL 3.3 core context (through libepoxy): resizable, high-DPI aware,
// vsync on when the driver allows, F11 switches to and from desktop fullscreen.
#pragma once

#include "platform/result.h"

#include <string>

struct SDL_Window;

namespace lifesim {

class GameWindow {
public:
    GameWindow() = default;
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // Starts SDL's video, audio and game controllers and opens the window; the reason when it
    // cannot.
    Status open(const std::string& title, int width, int height);
    void toggleFullscreen();
    // Once a frame: finishes what a fullscreen switch left to do.
    void settle();
    // The size to draw, in pixels (larger than the window's size on a high-DPI screen): the
    // window's real size, also when SDL expects another (host/x11_drawable.h).
    void drawableSize(int& width, int& height) const;
    // A point in window coordinates, in drawable pixels.
    void toPixels(int x, int y, float& px, float& py) const;
    void present();
    SDL_Window* handle() const { return window_; }

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool fullscreen_ = false;
    bool covering_ = false;          // fullscreen as a borderless window over the display
    unsigned checkFullscreenAt_ = 0; // SDL ticks: when to look whether fullscreen took
    struct {
        int x = 0, y = 0, w = 0, h = 0;
    } windowed_;       // where the window was before fullscreen
    bool x11_ = false; // SDL's x11 video driver: the X server knows the real size
};

// Whether a display can be reached: a DISPLAY or WAYLAND_DISPLAY to talk to, and SDL's video
// starting on it.
bool displayAvailable();

} // namespace lifesim
