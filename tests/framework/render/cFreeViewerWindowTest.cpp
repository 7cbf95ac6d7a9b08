// The free viewer driven by real window events: a virtual display of the test's own, the main
// window, pointer and key events injected through the X test extension, and the program's path
// from the toolkit through the input queue and the widget manager to the viewer.
#include "framework/render/cFreeViewer.h"

#include "framework/core/cMath.h"
#include "framework/platform/cInput.h"
#include "framework/platform/cLinuxMain.h"
#include "framework/render/cRender.h"
#include "framework/render/cWidgets.h"
#include "tests/framework/platform/TestDisplay.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <dlfcn.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <string>
#include <thread>

// After gtest: the X11 headers it pulls in define macros that clash with gtest's names.
#include "tests/framework/platform/MainWindowClose.h"
#include "tests/framework/platform/WindowPump.h"
#include "tests/support/ToolkitDisplay.h"

using namespace comms;

namespace {

// The X test extension is loaded at run time, so this test program needs no extra link library.
struct XTest {
    int (*Query)(Display*, int*, int*, int*, int*) = nullptr;
    int (*Key)(Display*, unsigned, int, unsigned long) = nullptr;
    int (*Button)(Display*, unsigned, int, unsigned long) = nullptr;
    int (*Motion)(Display*, int, int, int, unsigned long) = nullptr;
    bool Load() {
        void* lib = dlopen("libXtst.so.6", RTLD_NOW | RTLD_LOCAL);
        if (lib == nullptr) return false;
        Query = reinterpret_cast<decltype(Query)>(dlsym(lib, "XTestQueryExtension"));
        Key = reinterpret_cast<decltype(Key)>(dlsym(lib, "XTestFakeKeyEvent"));
        Button = reinterpret_cast<decltype(Button)>(dlsym(lib, "XTestFakeButtonEvent"));
        Motion = reinterpret_cast<decltype(Motion)>(dlsym(lib, "XTestFakeMotionEvent"));
        return Query && Key && Button && Motion;
    }
};

XTest s_XTest;
bool s_WindowReady = false;
std::string s_PreviousDisplay;

Display* Dpy() { return cLinuxMain_GetDisplay(); }

using morv_test::Pump;
using morv_test::PumpUntil;

// Drawing-area pixels from the top-left corner.
void PointerTo(int x, int y) {
    gint ox = 0, oy = 0;
    gdk_window_get_origin(cLinuxMain_GetDrawingArea()->window, &ox, &oy);
    s_XTest.Motion(Dpy(), -1, ox + x, oy + y, CurrentTime);
}

void Key(KeySym sym, bool press) {
    s_XTest.Key(Dpy(), XKeysymToKeycode(Dpy(), sym), press ? True : False, CurrentTime);
}

void Button(unsigned b, bool press) { s_XTest.Button(Dpy(), b, press ? True : False, CurrentTime); }

bool Active() { return gtk_window_is_active(GTK_WINDOW(cLinuxMain_GetWindow())); }

// One frame of the program's input path: the window's events are queued, the held state is
// polled, and the widget manager delivers the queue.
void Frame() {
    Pump();
    cInput::Acquire();
    cWidgets::HandleInputEvents();
}

class FreeViewerWindow : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!s_XTest.Load()) return;
        const TestDisplay display;
        if (display.Name().empty()) return;
        // Tests after these keep the display they were started with.
        const char* previous = getenv("DISPLAY");
        s_PreviousDisplay = previous ? previous : "";
        setenv("DISPLAY", display.Name().c_str(), 1);
        if (!testsupport::OpenToolkit()) return;
        int event, error, major, minor;
        if (!s_XTest.Query(GDK_DISPLAY_XDISPLAY(gdk_display_get_default()), &event, &error, &major, &minor)) return;
        cLinuxMain_InitKeyMap();
        if (!cLinuxMain_CreateWindow()) return;
        cLinuxMain_ConnectSignals();
        s_WindowReady = true;
    }
    static void TearDownTestSuite() {
        if (s_WindowReady) morv_test::CloseMainWindow();
        s_WindowReady = false;
        if (s_PreviousDisplay.empty()) unsetenv("DISPLAY");
        else setenv("DISPLAY", s_PreviousDisplay.c_str(), 1);
    }
    void SetUp() override {
        ASSERT_TRUE(s_WindowReady) << "the virtual display, the X test extension or the window failed to start";
        PointerTo(400, 300);
        XSetInputFocus(Dpy(), GDK_WINDOW_XID(cLinuxMain_GetWindow()->window), RevertToParent, CurrentTime);
        ASSERT_TRUE(PumpUntil(Active));
        Pump();
        cInput::FreeEvents();
        cWidgets::Hooks::GetEvent = [](cWidgets::Hooks::Event* out) {
            cInput::Event* e = cInput::GetEvent();
            if (e == nullptr) return false;
            out->Type = e->Type;
            out->Code = e->Code;
            out->Pressed = e->Pressed;
            out->Char = e->Char;
            out->CharIsCode = e->CharIsCode;
            delete e;
            return true;
        };
        viewer = new cFreeViewer;
        viewer->Viewport = cRect(0, 0, 800, 600);
        viewer->Update();
        cWidgets::AddWidget(viewer, 2);
    }
    void TearDown() override {
        cWidgets::ReleaseCapture();
        cWidgets::FreeAll();
        cWidgets::Hooks::GetEvent = nullptr;
        Pump();
        cLinuxMain_RepeatedClear();
        cInput::FreeEvents();
    }
    cFreeViewer* viewer = nullptr;
};

TEST_F(FreeViewerWindow, AltLeftDragOrbitsTheViewAroundTheCentre) {
    const cMat4 viewBefore = viewer->View;
    Key(XK_Alt_L, true);
    Frame();
    Button(1, true);
    Frame();
    ASSERT_EQ(viewer->Mode, 2) << "Alt with the left button tumbles";
    ASSERT_TRUE(cWidgets::IsCaptured(viewer));
    // Forty pixels to the right, in two steps.
    PointerTo(420, 300);
    Frame();
    PointerTo(440, 300);
    Frame();
    Button(1, false);
    Frame();
    EXPECT_EQ(viewer->Mode, 4) << "Alt still held keeps the capture";
    Key(XK_Alt_L, false);
    Frame();
    EXPECT_EQ(viewer->Mode, 0);
    EXPECT_FALSE(cWidgets::IsCaptured());

    // 40 pixels at 0.3 degrees each turn the camera 12 degrees about world y, around the centre.
    EXPECT_NE(viewer->View, viewBefore);
    const cVec3 expected = cAngles(-28, 33, 0).ToForward();
    EXPECT_NEAR(viewer->Forward.x, expected.x, 1e-3);
    EXPECT_NEAR(viewer->Forward.y, expected.y, 1e-3);
    EXPECT_NEAR(viewer->Forward.z, expected.z, 1e-3);
    EXPECT_NEAR(cVec3::Distance(viewer->Pos, cVec3::Zero), 20, 1e-3);
    // The view matrix carries the eye to the origin of view space.
    cVec3 eye = viewer->Pos;
    eye.TransformCoordinate(viewer->View);
    EXPECT_NEAR(eye.Length(), 0, 1e-3);
}

TEST_F(FreeViewerWindow, MiddleDragPansWithoutAModifier) {
    const cVec3 right = viewer->Right, up = viewer->Up;
    Button(2, true);
    Frame();
    ASSERT_EQ(viewer->Mode, 1);
    PointerTo(450, 280);
    Frame();
    Button(2, false);
    Frame();
    EXPECT_EQ(viewer->Mode, 0);
    // 50 pixels right and 20 up (y grows upward), at 0.001 * (20 + 10) units per pixel.
    const cVec3 moved = viewer->Center;
    EXPECT_NEAR(cVec3::Dot(moved, right), -1.5f, 1e-3);
    EXPECT_NEAR(cVec3::Dot(moved, up), -0.6f, 1e-3);
}

} // namespace
