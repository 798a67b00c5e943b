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
    // The size to draw, in pixels (larger than the window's size on a high-DPI screen).
    void drawableSize(int& width, int& height) const;
    // A point in window coordinates, in drawable pixels.
    void toPixels(int x, int y, float& px, float& py) const;
    void present();
    SDL_Window* handle() const { return window_; }

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool fullscreen_ = false;
};

// Whether a display can be reached: a DISPLAY or WAYLAND_DISPLAY to talk to, and SDL's video
// starting on it.
bool displayAvailable();

} // namespace lifesim
