#include "tests/support/GlTestContext.h"

#include <GL/gl.h>
#include <GL/glx.h>
#include <X11/Xlib.h>
#include <dlfcn.h>
#include <link.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace morv_test {

namespace {

// Many test processes connect to one virtual display at once; a connection refused while the
// server's queue is full is worth a few retries before the test gives up on the display.
Display* OpenTestDisplay() {
    if (std::getenv("DISPLAY") == nullptr) return nullptr;
    for (int attempt = 0; attempt < 50; ++attempt) {
        if (Display* display = XOpenDisplay(nullptr)) return display;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return nullptr;
}

// The GL driver is unloaded when the last context goes, and the leak check at exit would then
// show the driver's own caches as leaks of an unknown module, which no suppression can name.
// Keeping every loaded driver library (those from a "/dri/" folder) for the whole process lets
// its frames resolve to the system library that made them.
void KeepGlDriversLoaded() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            if (info->dlpi_name != nullptr && std::strstr(info->dlpi_name, "/dri/") != nullptr)
                dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}

} // namespace

struct GlTestContext::Impl {
    Display* display = nullptr;
    Window window = 0;
    Colormap colormap = 0;
    GLXContext context = nullptr;
};

GlTestContext::GlTestContext(int width, int height) : m_Impl(new Impl), m_Width(width), m_Height(height) {
    Impl& gl = *m_Impl;
    gl.display = OpenTestDisplay();
    if (!gl.display) {
        m_Error = "no X display (tests that need GL run under Xvfb)";
        return;
    }
    const int attributes[] = {GLX_DRAWABLE_TYPE, GLX_WINDOW_BIT, GLX_RENDER_TYPE, GLX_RGBA_BIT,
                              GLX_X_RENDERABLE, True, GLX_DOUBLEBUFFER, True,
                              GLX_RED_SIZE, 8, GLX_GREEN_SIZE, 8, GLX_BLUE_SIZE, 8, GLX_ALPHA_SIZE, 8,
                              GLX_DEPTH_SIZE, 24, GLX_STENCIL_SIZE, 8, None};
    int count = 0;
    GLXFBConfig* configs = glXChooseFBConfig(gl.display, DefaultScreen(gl.display), attributes, &count);
    if (!configs || count == 0) {
        m_Error = "no double-buffered RGBA8 window configuration on the display";
        if (configs) XFree(configs);
        return;
    }
    XVisualInfo* visual = glXGetVisualFromFBConfig(gl.display, configs[0]);
    if (!visual) {
        XFree(configs);
        m_Error = "the GL configuration has no X visual";
        return;
    }
    // The window is never mapped: drawing goes to its back buffer, which is read back directly.
    const Window root = RootWindow(gl.display, visual->screen);
    XSetWindowAttributes windowAttributes = {};
    gl.colormap = XCreateColormap(gl.display, root, visual->visual, AllocNone);
    windowAttributes.colormap = gl.colormap;
    gl.window = XCreateWindow(gl.display, root, 0, 0, width, height, 0, visual->depth, InputOutput,
                              visual->visual, CWColormap, &windowAttributes);
    XFree(visual);
    gl.context = glXCreateNewContext(gl.display, configs[0], GLX_RGBA_TYPE, nullptr, True);
    XFree(configs);
    if (!gl.window || !gl.context) {
        m_Error = "could not create the window or the GL context";
        return;
    }
    if (!glXMakeContextCurrent(gl.display, gl.window, gl.window, gl.context)) {
        m_Error = "could not make the GL context current";
        return;
    }
    KeepGlDriversLoaded();
    glViewport(0, 0, width, height);
    m_Valid = true;
}

GlTestContext::~GlTestContext() {
    Impl& gl = *m_Impl;
    if (gl.display) {
        glXMakeContextCurrent(gl.display, None, None, nullptr);
        if (gl.context) glXDestroyContext(gl.display, gl.context);
        if (gl.window) XDestroyWindow(gl.display, gl.window);
        if (gl.colormap) XFreeColormap(gl.display, gl.colormap);
        XCloseDisplay(gl.display);
    }
    delete m_Impl;
}

uint32_t GlTestContext::ReadPixel(int x, int y) const {
    uint32_t pixel = 0;
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &pixel);
    return pixel;
}

} // namespace morv_test
