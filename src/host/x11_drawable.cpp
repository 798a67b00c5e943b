// Kept apart: the X headers define names (Status, None, Bool) that the rest of the host uses.
#include "host/x11_drawable.h"

#include <epoxy/glx.h>

namespace lifesim {

bool x11DrawableSize(int& width, int& height) {
    Display* display = glXGetCurrentDisplay();
    GLXDrawable drawable = glXGetCurrentDrawable();
    if (!display || !drawable) return false;
    unsigned int w = 0, h = 0;
    glXQueryDrawable(display, drawable, GLX_WIDTH, &w);
    glXQueryDrawable(display, drawable, GLX_HEIGHT, &h);
    if (w == 0 || h == 0) return false;
    width = int(w), height = int(h);
    return true;
}

} // namespace lifesim
