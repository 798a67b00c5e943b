#include "host/game_window.h"
#include "host/x11_drawable.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <cstring>

namespace lifesim {

// Undoes open in reverse: the context goes before its window, and SDL_Quit last. The checks cover
// an open that stopped halfway. SDL_Quit ends every SDL subsystem in the process, not just the
// window's.
GameWindow::~GameWindow() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();
}

Status GameWindow::open(const std::string& title, int width, int height) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0)
        return fail(std::string("cannot start SDL's video: ") + SDL_GetError());
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // The renderer draws its views offscreen with their own depth: the window needs none, and
    // without one a software rasteriser lays the view over it on its fast path.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                               height,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) return fail(std::string("cannot open the window: ") + SDL_GetError());
    context_ = SDL_GL_CreateContext(window_);
    if (!context_)
        return fail(std::string("cannot get an OpenGL 3.3 core context: ") + SDL_GetError());
    SDL_GL_MakeCurrent(window_, context_);
    const char* driver = SDL_GetCurrentVideoDriver();
    x11_ = driver && std::strcmp(driver, "x11") == 0;
    if (epoxy_gl_version() < 33)
        return fail("the OpenGL driver offers version " + std::to_string(epoxy_gl_version()) +
                    ", the game needs 3.3");
    SDL_GL_SetSwapInterval(1); // vsync where the driver has it; the frame pacing does the rest
    return {};
}

void GameWindow::toggleFullscreen() {
    fullscreen_ = !fullscreen_;
    if (fullscreen_) {
        SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
        SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
        SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
        checkFullscreenAt_ = SDL_GetTicks() + 500;
        return;
    }
    checkFullscreenAt_ = 0;
    if (!covering_) {
        SDL_SetWindowFullscreen(window_, 0);
        return;
    }
    covering_ = false;
    SDL_SetWindowBordered(window_, SDL_TRUE);
    SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
    SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
}

// Desktop fullscreen is the window manager's to carry out. Where none does (a bare X server),
// the window kept its size: it covers the display as a borderless window instead.
void GameWindow::settle() {
    if (checkFullscreenAt_ == 0 || SDL_GetTicks() < checkFullscreenAt_) return;
    checkFullscreenAt_ = 0;
    SDL_Rect display{};
    int w = 0, h = 0;
    if (!x11_ || !x11DrawableSize(w, h) ||
        SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_), &display) != 0)
        return;
    if (w >= display.w && h >= display.h) return; // it did go fullscreen
    SDL_SetWindowFullscreen(window_, 0);
    SDL_SetWindowBordered(window_, SDL_FALSE);
    SDL_SetWindowPosition(window_, display.x, display.y);
    SDL_SetWindowSize(window_, display.w, display.h);
    covering_ = true;
}

void GameWindow::drawableSize(int& width, int& height) const {
    if (x11_ && x11DrawableSize(width, height)) return;
    SDL_GL_GetDrawableSize(window_, &width, &height);
}

void GameWindow::toPixels(int x, int y, float& px, float& py) const {
    // The ratio of SDL's two sizes is the screen's pixels per point; both are SDL's own, so a
    // size it only expects (fullscreen asked for, not granted) changes neither the ratio nor the
    // point the pointer is at.
    int ww = 1, wh = 1, dw = 1, dh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GL_GetDrawableSize(window_, &dw, &dh);
    px = float(x) * float(dw) / float(ww > 0 ? ww : 1);
    py = float(y) * float(dh) / float(wh > 0 ? wh : 1);
}

void GameWindow::present() {
    SDL_GL_SwapWindow(window_);
}

bool displayAvailable() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // A variable set to an empty string counts as unset.
    if ((!x11 || !*x11) && (!wayland || !*wayland)) return false;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    // SDL counts subsystem starts, so this leaves video running if it was already started
    // elsewhere.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return true;
}

} // namespace lifesim
