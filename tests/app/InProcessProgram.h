// The program's own start-up and frames inside the test process, in a real window on a display
// of the test's own, with the pointer and the left button driven through the X test extension.
// Include it after gtest and the project's headers: the X headers' macros clash with their names.
#pragma once

#include "app/AppCallbacks.h"
#include "app/Startup.h"
#include "framework/platform/Main.h"
#include "framework/platform/cIO.h"
#include "framework/platform/cInput.h"
#include "framework/platform/cLinuxMain.h"
#include "tests/framework/platform/TestDisplay.h"
#include "tests/framework/platform/MainWindowClose.h"
#include "tests/framework/platform/WindowPump.h"
#include "tests/app/RestoredProcessState.h"
#include "tests/support/EffectWait.h"
#include "tests/support/TempFolder.h"
#include "tests/support/ToolkitDisplay.h"
#include "ui/tools/BasicTool.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <gdk/gdkx.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>
#include <unistd.h>

namespace inprocess {

inline Display* Dpy() { return cLinuxMain_GetDisplay(); }

/// Moves the pointer to drawing-area pixels from the top-left corner.
inline void MoveTo(int x, int y) {
    gint ox = 0, oy = 0;
    gdk_window_get_origin(cLinuxMain_GetDrawingArea()->window, &ox, &oy);
    XTestFakeMotionEvent(Dpy(), -1, ox + x, oy + y, CurrentTime);
}

inline void LeftButton(bool press) { XTestFakeButtonEvent(Dpy(), 1, press ? True : False, CurrentTime); }

/// Waits out the toolkit's double-click time, so the next press is a press of its own and not the
/// second half of a double click (which a widget that takes only presses never sees).
inline void WaitPastDoubleClick() {
    gint ms = 250;
    g_object_get(gtk_settings_get_default(), "gtk-double-click-time", &ms, nullptr);
    usleep(useconds_t(ms + 50) * 1000);
}

/// Presses and releases the key at once, as a user's tap does.
inline void TapKey(KeySym key) {
    const KeyCode code = XKeysymToKeycode(Dpy(), key);
    XTestFakeKeyEvent(Dpy(), code, True, CurrentTime);
    XTestFakeKeyEvent(Dpy(), code, False, CurrentTime);
    XFlush(Dpy());
}

/// Gives the display back its pointer as a new server has it: no button held, the pointer in
/// the middle of the screen. The display is shared by the tests of a whole run: a test whose
/// click ended a menu's loop on the press may never send the release (a held button swallows
/// every later press), and a pointer left over the view sends a later test's drop to the view's
/// drop menu, whose own loop then waits for a click that test never makes.
inline void ResetPointer(Display* display) {
    Window root = 0, child = 0;
    int rx = 0, ry = 0, wx = 0, wy = 0;
    unsigned int mask = 0;
    if (!XQueryPointer(display, DefaultRootWindow(display), &root, &child, &rx, &ry, &wx, &wy, &mask)) return;
    const unsigned int buttons[] = {Button1Mask, Button2Mask, Button3Mask, Button4Mask, Button5Mask};
    for (unsigned int b = 0; b < 5; ++b)
        if (mask & buttons[b]) XTestFakeButtonEvent(display, b + 1, False, CurrentTime);
    const Screen* screen = DefaultScreenOfDisplay(display);
    XWarpPointer(display, None, DefaultRootWindow(display), 0, 0, 0, 0, WidthOfScreen(screen) / 2,
                 HeightOfScreen(screen) / 2);
    XSync(display, False);
}

/// Points the program at the display and a scratch folder, the current folder (its user folder,
/// home and written files; the shipped data from the source tree) and opens the toolkit. Empty, or why the test
/// cannot run here.
inline std::string Prepare(const std::string& displayName, const std::string& scratch) {
    if (displayName.empty()) return "no virtual display";
    setenv("DISPLAY", displayName.c_str(), 1);
    setenv("MORV_FILES_PATH", (scratch + "/user").c_str(), 1);
    setenv("HOME", scratch.c_str(), 1);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    comms::cIO::SetDefaultSourceFolder(MORV_DATA_DIR);
    comms::cIO::SetDefaultSourceWriteFolder(scratch.c_str());
    if (!testsupport::OpenToolkit()) return "the toolkit cannot open the display";
    int event, error, major, minor;
    Display* display = GDK_DISPLAY_XDISPLAY(gdk_display_get_default());
    if (!XTestQueryExtension(display, &event, &error, &major, &minor)) return "no X test extension";
    ResetPointer(display);
    return "";
}

/// The entry's start-up in its order, up to the renderer; false when the window or the renderer
/// cannot be made (`window` tells whether the window was made).
inline bool StartWindow(bool& window) {
    InstallStartupHooks();
    cLinuxMain_InitKeyMap();
    comms::cMainHooks::OnPreInit();
    window = cLinuxMain_CreateWindow();
    return window && comms::cMainHooks::StartRenderer();
}

/// Enters the test's scratch folder, prepares the display and runs the start-up up to the
/// renderer; skips the test where it cannot run here. The caller returns when the test was
/// skipped or failed (`IsSkipped()`, `HasFatalFailure()`).
inline void OpenWindow(const std::string& displayName, const std::string& scratch, bool& window) {
    ASSERT_FALSE(scratch.empty());
    ASSERT_EQ(chdir(scratch.c_str()), 0);
    const std::string why = Prepare(displayName, scratch);
    if (!why.empty()) GTEST_SKIP() << why;
    ASSERT_TRUE(StartWindow(window));
}

/// The rest of the entry's start-up.
inline void FinishStart() {
    comms::cMainHooks::OnInit();
    cLinuxMain_ConnectSignals();
}

/// Gives the window the input focus with the pointer at (x, y): without a window manager the
/// window is active while it has the focus.
inline bool Focus(int x, int y) {
    MoveTo(x, y);
    XSetInputFocus(Dpy(), GDK_WINDOW_XID(cLinuxMain_GetWindow()->window), RevertToParent, CurrentTime);
    return morv_test::PumpUntil([] { return gtk_window_is_active(GTK_WINDOW(cLinuxMain_GetWindow())) != 0; },
                                "the program's window active");
}

/// Opens the window and ends the start-up as `OpenWindow` and `FinishStart` do, then gives the
/// focused window the whole test screen (1280 x 1024). The caller returns when the test was
/// skipped or failed.
inline void OpenOnWholeScreen(const std::string& displayName, const std::string& scratch, bool& window) {
    OpenWindow(displayName, scratch, window);
    if (::testing::Test::IsSkipped() || ::testing::Test::HasFatalFailure()) return;
    FinishStart();
    ASSERT_TRUE(Focus(10, 10));
    gtk_window_resize(GTK_WINDOW(cLinuxMain_GetWindow()), 1280, 1024);
    ASSERT_TRUE(morv_test::PumpUntil([] { return cLinuxMain_GetClientWidth() == 1280; }));
}

/// Ends the run as the program's exit does: the application (its settings saved, its widget
/// layers freed), the renderer, then the window. A later start in the same process then begins
/// afresh, as a new process would.
inline void Close() {
    cLinuxMain_EndRun();
    morv_test::CloseMainWindow();
}

/// The drawing area as the screen shows it (0xRRGGBB), row by row from the top.
inline std::vector<unsigned long> Pixels() {
    XSync(Dpy(), False);
    GdkWindow* area = cLinuxMain_GetDrawingArea()->window;
    const int w = cLinuxMain_GetClientWidth(), h = cLinuxMain_GetClientHeight();
    std::vector<unsigned long> out;
    XImage* image = XGetImage(Dpy(), GDK_WINDOW_XID(area), 0, 0, w, h, AllPlanes, ZPixmap);
    if (image == nullptr) return out;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) out.push_back(XGetPixel(image, x, y) & 0xFFFFFF);
    XDestroyImage(image);
    return out;
}

/// `n` frames of the program, each after the window's pending events.
inline void Frames(int n) {
    for (int i = 0; i < n; ++i) {
        morv_test::Pump();
        cLinuxMain_OnRender(nullptr);
    }
}

/// Frames of the program until `done` holds, at most `ms` milliseconds of the plain build
/// (scaled in the sanitizer build); false when it did not come, after a line on the error output
/// that names `what`. Each frame takes the input that came before it: after a move, a click or
/// a key, a test waits here for its effect, never for a fixed count of frames.
inline bool FramesUntil(const std::function<bool()>& done, int ms = testsupport::kEffectWaitMs,
                        const std::string& what = "the effect of the input") {
    return testsupport::WaitForEffect(what, done, [] {
        Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }, testsupport::ScaledSeconds(ms));
}

/// The drawing area's pixels once two frames in a row show the same (the program has drawn what
/// it took and draws nothing new); empty when that did not come, after a line on the error output
/// that names `what`.
inline std::vector<unsigned long> FramesAtRest(const std::string& what) {
    std::vector<unsigned long> last;
    const bool rest = FramesUntil(
        [&] {
            std::vector<unsigned long> now = Pixels();
            const bool same = !last.empty() && now == last;
            last = std::move(now);
            return same;
        },
        testsupport::kEffectWaitMs, what);
    return rest ? last : std::vector<unsigned long>{};
}

/// Sends `input`, then runs frames until `done` holds. A busy machine may let the program miss an
/// input: when the bound of a wait passed without the effect, the input is sent again, three
/// times in all. Whether the effect came; each wait in vain names `what` on the error output.
inline bool InputUntil(const std::function<void()>& input, const std::function<bool()>& done, const std::string& what) {
    for (int attempt = 1; attempt <= 3; ++attempt) {
        input();
        if (FramesUntil(done, testsupport::kEffectWaitMs, what + " (input " + std::to_string(attempt) + " of 3)"))
            return true;
    }
    return false;
}

/// Whether the program's input has its pointer at drawing-area point (x, y).
inline bool PointerTaken(int x, int y) {
    // The input keeps y from the bottom of the drawing area.
    const comms::cVec2& p = *comms::cInput::GetMousePosition();
    return int(p.x) == x && cLinuxMain_GetClientHeight() - int(p.y) == y;
}

/// Moves the pointer to drawing-area point (x, y) and runs frames until the program has taken the
/// move from its input queue (its pointer there); whether it did.
inline bool PointerTo(int x, int y) {
    MoveTo(x, y);
    return FramesUntil([x, y] { return PointerTaken(x, y); }, testsupport::kEffectWaitMs,
                       "the pointer at (" + std::to_string(x) + ", " + std::to_string(y) + ")");
}

/// A test with the program started in its own window on the test's display, in the scratch
/// folder `scratch` of the derived test (the tools are switched off and the window closed after).
class ProgramTest : public ::testing::Test {
protected:
    explicit ProgramTest(const char* scratchPrefix) : scratch(scratchPrefix) {}
    void SetUp() override {
        OpenWindow(display.Name(), scratch.Path(), window);
        if (IsSkipped() || HasFatalFailure()) return;
        FinishStart();
        Frames(4);
    }
    void TearDown() override {
        if (window) {
            BasicTool::DeactivateAll();
            Close();
        }
        comms::cIO::SetDefaultSourceWriteFolder("");
        if (chdir("/") != 0) ADD_FAILURE() << "cannot leave the scratch folder";
    }

    TestDisplay display;
    TempFolder scratch;
    bool window = false;
};

} // namespace inprocess
