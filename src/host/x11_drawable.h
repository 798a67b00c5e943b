// The size of the window the current OpenGL context draws to, as the X server has it. SDL keeps
// its own idea of the window's size, which it changes as soon as it asks for a new one (desktop
// fullscreen): with no window manager to carry that out, the window keeps its old size, and a
// layout for SDL's size would not fit it. Only for SDL's x11 video driver (it loads the GLX
// library); false when no GLX context is current.
#pragma once

namespace lifesim {

[[nodiscard]] bool x11DrawableSize(int& width, int& height);

} // namespace lifesim
