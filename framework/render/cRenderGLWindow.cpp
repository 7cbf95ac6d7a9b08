// The OpenGL device's contact with the window: presenting the frame and the size of the client
// area. The device draws into the current drawable, which is the main window's.
#include "framework/render/cRenderGL.h"

#include "framework/render/cRenderGLState.h"

#include <GL/glx.h>
#include <X11/Xlib.h>

namespace comms {

void cRenderGL::EndFrame() {
    Display* display = glXGetCurrentDisplay();
    const GLXDrawable drawable = glXGetCurrentDrawable();
    if (display && drawable) glXSwapBuffers(display, drawable);
    // The frame is complete when this returns.
    glFinish();
}

namespace cRenderGLState {

void GetClientSize(int* width, int* height) {
    *width = *height = 0;
    if (cRenderGL::s_GetClientSize) {
        cRenderGL::s_GetClientSize(width, height);
        return;
    }
    Display* display = glXGetCurrentDisplay();
    const GLXDrawable drawable = glXGetCurrentDrawable();
    Window root;
    int x, y;
    unsigned int w = 0, h = 0, border, depth;
    if (display && drawable && XGetGeometry(display, drawable, &root, &x, &y, &w, &h, &border, &depth)) {
        *width = static_cast<int>(w);
        *height = static_cast<int>(h);
    }
}

} // namespace cRenderGLState
} // namespace comms
