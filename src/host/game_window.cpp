/*
 * Opens one SDL window with an OpenGL context and wraps the calls that resize, measure and swap
 * it. open has to succeed before the other methods are used, since they pass window_ straight to
 * SDL. displayAvailable stands apart and needs no window.
 */
#include "host/game_window.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>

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
    // SDL reads these attributes while it creates the window and context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                               height,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) return fail(std::string("cannot open the window: ") + SDL_GetError());
    context_ = SDL_GL_CreateContext(window_);
    if (!context_)
        return fail(std::string("cannot get an OpenGL 3.3 core context: ") + SDL_GetError());
    SDL_GL_MakeCurrent(window_, context_);
    // epoxy gives the version as ten times major plus minor, so 3.3 is 33. It asks the current
    // context, hence the place after SDL_GL_MakeCurrent.
    if (epoxy_gl_version() < 33)
        return fail("the OpenGL driver offers version " + std::to_string(epoxy_gl_version()) +
                    ", the game needs 3.3");
    SDL_GL_SetSwapInterval(1); // vsync where the driver has it; the frame pacing does the rest
    return {};
}

void GameWindow::toggleFullscreen() {
    fullscreen_ = !fullscreen_;
    SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void GameWindow::drawableSize(int& width, int& height) const {
    SDL_GL_GetDrawableSize(window_, &width, &height);
}

void GameWindow::toPixels(int x, int y, float& px, float& py) const {
    int ww = 1, wh = 1, dw = 1, dh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    drawableSize(dw, dh);
    // With a window 800 wide and a drawable 1600 wide, x = 100 becomes 200. The fallback to 1
    // avoids dividing by zero.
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
