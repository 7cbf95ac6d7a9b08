// The real window on the test display: the key map, the input handlers fed by the X test
// extension, the keyboard and mouse polls, the pointer warp and frames through the idle loop.
#include "framework/platform/Main.h"
#include "framework/platform/cInput.h"
#include "framework/platform/cLinuxMain.h"
#include "framework/platform/cTimer.h"

#include "TestDisplay.h"

#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glx.h>
#include <X11/XKBlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <gdk/gdkx.h>

#include <cstdlib>
#include <functional>
#include <vector>

// After gtest: the X11 headers it pulls in define macros that clash with gtest's names.
#include "MainWindowClose.h"
#include "WindowPump.h"
#include "tests/support/ToolkitDisplay.h"

using comms::cInput;

namespace {

// Canonical codes that the key map gives for these keys, neither X keycodes nor characters. Both
// Shift keys share kShift, both Control keys share kControl, and the left Super key counts as
// kAlt.
constexpr int kA = 52, kB = 53, kShift = 47, kControl = 48, kAlt = 49, kEnter = 39;

// Set as the last step of SetUpTestSuite, so any early return there leaves it false and SetUp
// skips the tests. FramesOnWindow inherits the suite functions, so the window is made and closed
// again for that suite.
bool s_WindowReady = false;

Display* Dpy() { return cLinuxMain_GetDisplay(); }

using morv_test::Pump;
using morv_test::PumpUntil;

// Empties the input queue and returns copies in queue order. GetEvent hands over the event it
// returns, so it is deleted here; a null pointer marks the end of the queue.
std::vector<cInput::Event> Drain() {
    std::vector<cInput::Event> events;
    while (cInput::Event* e = cInput::GetEvent()) {
        events.push_back(*e);
        delete e;
    }
    return events;
}

// The X keycode depends on the keyboard of the display, so tests look it up by symbol; 0 means
// that no key carries the symbol.
int Keycode(KeySym sym) { return XKeysymToKeycode(Dpy(), sym); }

// The fake key goes to the X server, which sends it to the focused window like a real one. Nothing
// reaches the program's handlers until the test pumps the event loop.
void Key(KeySym sym, bool press) {
    XTestFakeKeyEvent(Dpy(), static_cast<unsigned>(Keycode(sym)), press ? True : False, CurrentTime);
}

// Takes X button numbers: 1 left, 2 middle, 3 right, 4 and 5 the wheel steps. Like Key, it needs a
// Pump before its effect can be seen.
void Button(unsigned button, bool press) { XTestFakeButtonEvent(Dpy(), button, press ? True : False, CurrentTime); }

// Moves the pointer to drawing-area pixels counted from the top-left corner.
void MoveTo(int x, int y) {
    // The fake motion takes coordinates of the whole screen, so the origin of the drawing area is
    // added first; screen -1 means the one the pointer is on now.
    gint ox = 0, oy = 0;
    gdk_window_get_origin(cLinuxMain_GetDrawingArea()->window, &ox, &oy);
    XTestFakeMotionEvent(Dpy(), -1, ox + x, oy + y, CurrentTime);
}

// A condition for PumpUntil: focus changes arrive as events, so the answer changes only while the
// loop is pumped.
bool Active() { return gtk_window_is_active(GTK_WINDOW(cLinuxMain_GetWindow())); }

// The toolkit makes a press a double click when the one before was of the same button: a click of
// button 8, which the program ignores, ends every run of clicks, so that the next press of any
// other button is a press of its own however soon it comes.
void EndClickRun() {
    Button(8, true);
    Button(8, false);
}

// Shares one real window among the tests of a suite. SetUp gives it the focus and an empty queue;
// TearDown ends click runs and held keys, so that no test sees the input of the one before.
class MainWindow : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const TestDisplay display;
        if (display.Name().empty()) return;
        // Must come before the toolkit is opened, because that is when it reads DISPLAY to choose
        // the display to connect to.
        setenv("DISPLAY", display.Name().c_str(), 1);
        if (!testsupport::OpenToolkit()) return;
        int event, error, major, minor;
        // The event, error and version numbers are required output arguments; what counts here is
        // the return value, which is false when the server cannot fake input.
        if (!XTestQueryExtension(GDK_DISPLAY_XDISPLAY(gdk_display_get_default()), &event, &error, &major, &minor)) return;
        cLinuxMain_InitKeyMap();
        if (!cLinuxMain_CreateWindow()) return;
        cLinuxMain_ConnectSignals();
        s_WindowReady = true;
    }

    static void TearDownTestSuite() {
        if (s_WindowReady) morv_test::CloseMainWindow();
        s_WindowReady = false;
    }

    void SetUp() override {
        // The skip returns from this function and keeps the test body from running, but the
        // framework still calls TearDown, which is why that function tests the flag as well.
        if (!s_WindowReady) GTEST_SKIP() << "no virtual display with the X test extension";
        // Without a window manager the window is active while it has the input focus.
        MoveTo(400, 300);
        XSetInputFocus(Dpy(), GDK_WINDOW_XID(cLinuxMain_GetWindow()->window), RevertToParent, CurrentTime);
        ASSERT_TRUE(PumpUntil(Active));
        // The pointer move and the focus change produce events of their own. They are pumped in
        // first and thrown away next, so that the test counts nothing but its own input.
        Pump();
        cInput::FreeEvents();
        Drain();
    }

    void TearDown() override {
        if (!s_WindowReady) return;
        EndClickRun();
        Pump();
        // Clearing the held marks queues a release for a key still marked, so the queue is emptied
        // after this call and not before it.
        cLinuxMain_RepeatedClear();
        cInput::FreeEvents();
    }
};

TEST_F(MainWindow, OpensTheDrawingAreaAtItsRequestedSize) {
    // A lower bound and not an exact size, since the area may come out larger than requested.
    EXPECT_GE(cLinuxMain_GetClientWidth(), 800);
    EXPECT_GE(cLinuxMain_GetClientHeight(), 600);
    EXPECT_NE(cLinuxMain_GetDrawable(), 0u);
    EXPECT_EQ(cLinuxMain_GetCodes()->Count(), 93);
    EXPECT_STREQ(gtk_window_get_title(GTK_WINDOW(cLinuxMain_GetWindow())), "Morvane");
}

TEST_F(MainWindow, KeycodesMapToTheirCanonicalCodes) {
    // Keys that come in pairs must give one code: left and right Shift, and both Enter keys. The
    // others sample the rest of the map, from Escape at 0 to the keypad 5 at 83.
    const struct {
        KeySym sym;
        int code;
    } cases[] = {{XK_Shift_L, kShift}, {XK_Shift_R, kShift}, {XK_Control_L, kControl}, {XK_Control_R, kControl},
                 {XK_Alt_L, kAlt},     {XK_Alt_R, kAlt},     {XK_Super_L, kAlt},       {XK_Return, kEnter},
                 {XK_KP_Enter, kEnter}, {XK_a, kA},          {XK_Escape, 0},           {XK_backslash, 38},
                 {XK_grave, 51},       {XK_KP_5, 83},        {XK_F12, 12}};
    for (const auto& c : cases) {
        if (Keycode(c.sym) == 0) continue;  // not on this keyboard
        EXPECT_EQ(cLinuxMain_KeycodeToCode(Keycode(c.sym)), c.code) << XKeysymToString(c.sym);
    }
    // Keycode 0 belongs to no key, and -1 is the answer for a keycode without a code; 0 could not
    // serve, because it is the code of Escape.
    EXPECT_EQ(cLinuxMain_KeycodeToCode(0), -1);
    // The loop passes over symbols the keyboard lacks. These two are the second keys of their
    // pairs, so their absence must fail the test instead of going unnoticed.
    ASSERT_NE(Keycode(XK_Shift_R), 0);
    ASSERT_NE(Keycode(XK_KP_Enter), 0);
}

TEST_F(MainWindow, KeyPressesQueueOnceAndReleaseOnce) {
    Key(XK_a, true);
    Key(XK_a, true);  // the window system's own repeat
    Key(XK_Shift_R, true);
    Pump();
    std::vector<cInput::Event> events = Drain();
    // Three presses give two events, because the second press of a key that is already held queues
    // nothing.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].Type, cInput::Event::Key);
    EXPECT_EQ(events[0].Code, kA);
    EXPECT_TRUE(events[0].Pressed);
    // SetUp left the pointer at x 400, so 0 shows that a key event does not carry the pointer
    // position.
    EXPECT_EQ(events[0].Pos.x, 0);
    EXPECT_EQ(events[1].Code, kShift);

    Key(XK_Shift_R, false);
    Key(XK_a, false);
    Pump();
    events = Drain();
    ASSERT_EQ(events.size(), 2u);
    // Releases come out in the order they happened, Shift before the letter, and the doubled press
    // of the letter still gives one release.
    EXPECT_EQ(events[0].Code, kShift);
    EXPECT_FALSE(events[0].Pressed);
    EXPECT_EQ(events[1].Code, kA);
    EXPECT_FALSE(events[1].Pressed);
}

TEST_F(MainWindow, KeyboardPollReadsHeldKeysAndTheirCharacters) {
    Key(XK_a, true);
    Pump();
    cInput::KeyboardState state;
    ASSERT_TRUE(cInput::AcquireKeyboard(&state));
    EXPECT_TRUE(state.Keys[kA]);
    EXPECT_FALSE(state.Keys[kB]);
    // Chars holds what the key types under the modifiers held now: 'a' here, 'A' once Shift is
    // down, and -1 for a key that types no character.
    EXPECT_EQ(state.Chars[kA], 'a');
    EXPECT_EQ(state.Chars[13], '0');
    EXPECT_EQ(state.Chars[1], -1);  // F1 types nothing
    EXPECT_TRUE(cInput::IsDownAcquire(kA));

    // The right Shift alone holds the Shift code and turns letters into capitals.
    Key(XK_Shift_R, true);
    Pump();
    ASSERT_TRUE(cInput::AcquireKeyboard(&state));
    EXPECT_TRUE(state.Keys[kShift]);
    EXPECT_EQ(state.Chars[kA], 'A');
    EXPECT_TRUE(cInput::IsDownAcquire(kShift));

    Key(XK_Shift_R, false);
    Key(XK_a, false);
    Pump();
    ASSERT_TRUE(cInput::AcquireKeyboard(&state));
    EXPECT_FALSE(state.Keys[kA]);
    EXPECT_FALSE(cInput::IsDownAcquire(kA));
    // Keyboard codes end at 92, as the map has 93 entries. Code 93 is the left mouse button, and
    // the keyboard query must answer false for it.
    EXPECT_FALSE(cInput::IsDownAcquire(93));
}

TEST_F(MainWindow, RightControlAloneHoldsControl) {
    Key(XK_Control_R, true);
    Pump();
    cInput::KeyboardState state;
    cInput::AcquireKeyboard(&state);
    EXPECT_TRUE(state.Keys[kControl]);
    // The release is not pumped here; the Pump in TearDown delivers it before the held marks are
    // cleared.
    Key(XK_Control_R, false);
}

TEST_F(MainWindow, HeldKeysAreReleasedAfterFocusReturns) {
    Key(XK_b, true);
    Pump();
    Drain();
    // The key is still down on the server at this point, so the one release found in the queue
    // comes from this call and not from the window system.
    cLinuxMain_RepeatedClear();
    std::vector<cInput::Event> events = Drain();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].Code, kB);
    EXPECT_FALSE(events[0].Pressed);
    EXPECT_FALSE(cLinuxMain_Repeated[kB]);
    Key(XK_b, false);
}

TEST_F(MainWindow, PointerMotionButtonsAndWheel) {
    const int H = cLinuxMain_GetClientHeight();
    // This first move is drained, so that the next one has a known starting point for its Delta.
    MoveTo(20, 30);
    Pump();
    Drain();
    MoveTo(20, 27);
    Pump();
    std::vector<cInput::Event> events = Drain();
    ASSERT_FALSE(events.empty());
    // One move may arrive as more than one event, and the last one holds the final position.
    const cInput::Event& move = events.back();
    EXPECT_EQ(move.Type, cInput::Event::Move);
    EXPECT_EQ(move.Pos.x, 20);
    // Y counts from the bottom edge while MoveTo counts from the top. With a height of 600, going
    // from 30 to 27 takes y from 570 to 573, hence the Delta of 3.
    EXPECT_EQ(move.Pos.y, H - 27);
    EXPECT_EQ(move.Delta.x, 0);
    EXPECT_EQ(move.Delta.y, 3);

    // Columns are the X button, the expected code, the wheel step and the number of events.
    // Buttons 1 to 3 give a press and a release, wheel steps give a press alone, button 6 acts as
    // button 4, and button 8 gives nothing.
    const struct {
        unsigned button;
        int code;
        float wheel;
        int events;
    } cases[] = {{1, 93, 0, 2}, {3, 94, 0, 2}, {2, 95, 0, 2}, {4, 96, 1, 1}, {5, 97, -1, 1}, {6, 96, 1, 1}, {8, -1, 0, 0}};
    for (const auto& c : cases) {
        Button(c.button, true);
        Button(c.button, false);
        Pump();
        events = Drain();
        ASSERT_EQ(static_cast<int>(events.size()), c.events) << c.button;
        if (c.events == 0) continue;
        EXPECT_EQ(events[0].Type, cInput::Event::Key);
        EXPECT_EQ(events[0].Code, c.code);
        EXPECT_TRUE(events[0].Pressed);
        EXPECT_EQ(events[0].Wheel, c.wheel);
        EXPECT_EQ(events[0].Pos.x, 20);
        EXPECT_EQ(events[0].Pos.y, H - 27);
        if (c.events == 2) {
            EXPECT_FALSE(events[1].Pressed);
        }
        // Each case's button differs from the one before: no press completes a double click.
    }
}

TEST_F(MainWindow, DoubleClickMarksOnlyTheSecondPress) {
    Button(1, true);
    Button(1, false);
    Button(1, true);
    Button(1, false);
    Pump();
    std::vector<cInput::Event> events;
    // Motion events that may come with the clicks are left out, so that the indexes below stand
    // for press, release, press, release.
    for (const cInput::Event& e : Drain()) {
        if (e.Type == cInput::Event::Key) events.push_back(e);
    }
    ASSERT_EQ(events.size(), 4u);
    EXPECT_FALSE(events[0].DoubleClick);
    EXPECT_FALSE(events[1].DoubleClick);
    EXPECT_TRUE(events[2].DoubleClick);
    EXPECT_TRUE(events[2].Pressed);
    EXPECT_FALSE(events[3].DoubleClick);
}

TEST_F(MainWindow, MousePollFollowsHeldButtons) {
    Button(1, true);
    Pump();
    cInput::Acquire();
    EXPECT_TRUE(cInput::IsDown(93));
    EXPECT_FALSE(cInput::IsDown(94));
    Button(1, false);
    Pump();
    cInput::Acquire();
    EXPECT_FALSE(cInput::IsDown(93));
}

TEST_F(MainWindow, WarpCursorCountsYFromTheBottom) {
    const int H = cLinuxMain_GetClientHeight();
    // Asks the server where the pointer is, in pixels from the top-left corner of the drawing
    // area. The start values of -1 match no expected position if the query fills in nothing.
    auto pointer = [] {
        gint x = -1, y = -1;
        gdk_window_get_pointer(cLinuxMain_GetDrawingArea()->window, &x, &y, nullptr);
        return std::make_pair(x, y);
    };
    // With false as the last argument y counts from the bottom, so 10 lands at H - 10 from the
    // top; with true it counts from the top and 25 stays 25.
    cInput::WarpCursor(10, 10, false);
    Pump();
    EXPECT_EQ(pointer(), std::make_pair(10, H - 10));
    cInput::WarpCursor(15, 25, true);
    Pump();
    EXPECT_EQ(pointer(), std::make_pair(15, 25));
}

TEST_F(MainWindow, IdleFramesCoverTheDrawingArea) {
    // Static, so that the hook can write them without capturing anything. Their initial values
    // apply once per process, hence the separate reset.
    static int frames, width, height;
    frames = width = height = 0;
    comms::cMainHooks::HasRenderer = [] { return true; };
    comms::cMainHooks::OnRender = [](int w, int h) {
        ++frames;
        width = w;
        height = h;
    };
    static int left;
    left = 3;
    // The condition is tested before a frame: it sees 3, 2 and 1 and lets three frames run, then
    // sees 0 and ends the loop.
    ProcessRenderCycle([] { return left-- == 0; });
    comms::cMainHooks::HasRenderer = nullptr;
    comms::cMainHooks::OnRender = nullptr;
    EXPECT_EQ(frames, 3);
    EXPECT_EQ(width, cLinuxMain_GetClientWidth());
    EXPECT_EQ(height, cLinuxMain_GetClientHeight());
}

// Adds a renderer that merely counts its frames. The hooks are global to the process, so TearDown
// clears them, along with any full-screen setting a test has hooked up, before the window's own
// cleanup runs.
class FramesOnWindow : public MainWindow {
protected:
    void SetUp() override {
        MainWindow::SetUp();
        s_Frames = 0;
        comms::cMainHooks::HasRenderer = [] { return true; };
        comms::cMainHooks::OnRender = [](int, int) { ++s_Frames; };
    }
    void TearDown() override {
        comms::cMainHooks::HasRenderer = nullptr;
        comms::cMainHooks::OnRender = nullptr;
        comms::cMainHooks::FullScreen = nullptr;
        MainWindow::TearDown();
    }
    static inline int s_Frames = 0;
};

TEST_F(FramesOnWindow, InactiveWindowPausesTheClockAndDropsWhatItQueued) {
    Key(XK_b, true);
    Pump();
    Drain();
    // Focus on no window at all makes the main window inactive while the B key stays down on the
    // server.
    XSetInputFocus(Dpy(), None, RevertToNone, CurrentTime);
    ASSERT_TRUE(PumpUntil([] { return !Active(); }));
    cLinuxMain_OnRender(nullptr);
    EXPECT_TRUE(comms::cTimer::GetSystemPause());
    EXPECT_EQ(s_Frames, 1);  // still drawn, only slower
    // The poll sees no key while inactive; the direct query still does.
    cInput::KeyboardState state;
    cInput::AcquireKeyboard(&state);
    EXPECT_FALSE(state.Keys[kB]);
    EXPECT_TRUE(cInput::IsDownAcquire(kB));

    // Stands for input that arrived while the window was inactive. It is allocated with new
    // because the queue takes it over and Drain deletes what it gets from there.
    cInput::Event* stray = new cInput::Event;
    stray->Type = cInput::Event::Key;
    stray->Code = 5;
    stray->Pressed = true;
    cInput::AddEvent(stray, false);
    XSetInputFocus(Dpy(), GDK_WINDOW_XID(cLinuxMain_GetWindow()->window), RevertToParent, CurrentTime);
    ASSERT_TRUE(PumpUntil(Active));
    // The first frame after the focus returns does three things: it restarts the clock, drops the
    // stray event and queues the release of B.
    cLinuxMain_OnRender(nullptr);
    EXPECT_FALSE(comms::cTimer::GetSystemPause());
    // Only the release of the key still marked held survives.
    const std::vector<cInput::Event> events = Drain();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].Code, kB);
    EXPECT_FALSE(events[0].Pressed);
    Key(XK_b, false);
}

TEST_F(FramesOnWindow, FullScreenFollowsTheSettingsUntilLeft) {
    static bool fullScreen;
    fullScreen = true;
    // The hook points at the setting itself, so the program can both read and change it: a frame
    // takes over true, and leaving full screen writes false back. Without that write the next
    // frame would enter full screen again.
    comms::cMainHooks::FullScreen = &fullScreen;
    cLinuxMain_OnRender(nullptr);
    EXPECT_TRUE(cLinuxMain_FullScreen);
    cLinuxMain_UnfullScreen();
    EXPECT_FALSE(cLinuxMain_FullScreen);
    EXPECT_FALSE(fullScreen);
    cLinuxMain_OnRender(nullptr);
    EXPECT_FALSE(cLinuxMain_FullScreen);
}

// A hand-driven clock in seconds. Tests set it and call Acquire to let the timer see the new time,
// so nothing depends on how long the test really takes.
double s_Wall = 0;
double WallClock() { return s_Wall; }

TEST_F(FramesOnWindow, PenLeftStampRepeatsEveryFifthOfASecondUntilCleared) {
    comms::cTimer::SetClockSource(WallClock);
    comms::cTimer::Reset();
    s_Wall = 50;
    comms::cTimer::Acquire();
    s_Wall = 51;
    comms::cTimer::Acquire();
    cLinuxMain_EndTabletSet();
    const float stamped = cLinuxMain_EndTabletTimeSec;
    // No time has passed since the stamp, so this frame must leave it alone. At 51.25 a quarter of
    // a second has gone by, more than the fifth that is needed, and the next frame renews it.
    cLinuxMain_OnRender(nullptr);
    EXPECT_EQ(cLinuxMain_EndTabletTimeSec, stamped);
    s_Wall = 51.25;
    comms::cTimer::Acquire();
    gint x0, y0, x1, y1;
    // The pointer position is taken before and after the renewing frame, because the renewal must
    // leave the pointer where it was.
    gdk_display_get_pointer(gdk_display_get_default(), nullptr, &x0, &y0, nullptr);
    cLinuxMain_OnRender(nullptr);
    EXPECT_EQ(cLinuxMain_EndTabletTimeSec, comms::cTimer::GetTimeSec());
    EXPECT_GT(cLinuxMain_EndTabletTimeSec, stamped);
    Pump();
    gdk_display_get_pointer(gdk_display_get_default(), nullptr, &x1, &y1, nullptr);
    EXPECT_EQ(x1, x0);
    EXPECT_EQ(y1, y0);
    // Any wheel step clears it.
    Button(4, true);
    Button(4, false);
    Pump();
    // The value -1 means that no stamp is set.
    EXPECT_EQ(cLinuxMain_EndTabletTimeSec, -1);
    // The timer is global, so the fake clock is taken out and the timer reset before another test
    // uses it.
    comms::cTimer::SetClockSource(nullptr);
    comms::cTimer::Reset();
}

// Empties the whole queue and keeps the typed characters; the key events found on the way are lost
// to the caller.
std::vector<cInput::Event> CharEvents() {
    std::vector<cInput::Event> chars;
    for (const cInput::Event& e : Drain()) {
        if (e.Type == cInput::Event::CharType) chars.push_back(e);
    }
    return chars;
}

TEST_F(MainWindow, HeldKeysTypeAndRepeatThroughTheFramePoll) {
    comms::cTimer::SetClockSource(WallClock);
    comms::cTimer::Reset();
    s_Wall = 10;
    comms::cTimer::Acquire();
    s_Wall = 11;
    comms::cTimer::Acquire();
    Key(XK_a, true);
    Pump();
    cInput::Acquire();
    std::vector<cInput::Event> chars = CharEvents();
    // A new press types at once, without waiting for the repeat delay; 97 is the character 'a'.
    ASSERT_EQ(chars.size(), 1u);
    EXPECT_EQ(chars[0].Char, 97);
    EXPECT_FALSE(chars[0].CharIsCode);
    EXPECT_TRUE(cInput::IsDown(kA));

    // The key has now been held for 0.41 seconds, long enough for one repeat and no more.
    s_Wall = 11.41;
    comms::cTimer::Acquire();
    cInput::Acquire();
    chars = CharEvents();
    ASSERT_EQ(chars.size(), 1u);
    EXPECT_EQ(chars[0].Char, 97);

    Key(XK_a, false);
    Key(XK_Control_L, true);
    Key(XK_c, true);
    Pump();
    cInput::Acquire();
    chars = CharEvents();
    ASSERT_EQ(chars.size(), 1u);
    // With Control held the event carries a key code and not a character: A is 52 and B is 53, so
    // C is 54.
    EXPECT_EQ(chars[0].Char, 54);
    EXPECT_TRUE(chars[0].CharIsCode);
    Key(XK_c, false);
    Key(XK_Control_L, false);
    Pump();
    cInput::Acquire();
    comms::cTimer::SetClockSource(nullptr);
    comms::cTimer::Reset();
}

TEST_F(FramesOnWindow, ContextHasTheRequestedFormatAndFramesReadBack) {
    // The sample count starts at -1, a value the context cannot report, so the 0 expected below
    // must come from the query.
    GLint depth = 0, stencil = 0, alpha = 0, samples = -1;
    GLboolean doubled = GL_FALSE;
    // These queries run outside a frame, so the window's context must already be current on this
    // thread.
    glGetIntegerv(GL_DEPTH_BITS, &depth);
    glGetIntegerv(GL_STENCIL_BITS, &stencil);
    glGetIntegerv(GL_ALPHA_BITS, &alpha);
    glGetIntegerv(GL_SAMPLES, &samples);
    glGetBooleanv(GL_DOUBLEBUFFER, &doubled);
    EXPECT_GE(depth, 24);
    EXPECT_EQ(stencil, 8);
    EXPECT_EQ(alpha, 8);
    EXPECT_EQ(samples, 0);
    EXPECT_TRUE(doubled);

    static unsigned char pixel[4];
    comms::cMainHooks::OnRender = [](int width, int height) {
        ++s_Frames;
        glViewport(0, 0, width, height);
        glClearColor(0.2f, 0.4f, 0.6f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        // Read before the swap, since the contents of the back buffer are undefined afterwards.
        glReadPixels(width / 2, height / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        glXSwapBuffers(cLinuxMain_GetDisplay(), cLinuxMain_GetDrawable());
    };
    cLinuxMain_OnRender(nullptr);
    EXPECT_EQ(s_Frames, 1);
    // The clear colour in bytes: 0.2, 0.4 and 0.6 times 255 give 51, 102 and 153, with one step of
    // tolerance for rounding.
    EXPECT_NEAR(pixel[0], 51, 1);
    EXPECT_NEAR(pixel[1], 102, 1);
    EXPECT_NEAR(pixel[2], 153, 1);
    EXPECT_EQ(pixel[3], 255);
}

// Whatever asks for the main window once it is gone (a box at shutdown, the next window of the
// process) must find none, not the freed widgets.
TEST(MainWindowDestroyed, LeavesNoWindowAreaOrDrawableBehind) {
    const TestDisplay display;
    if (display.Name().empty()) GTEST_SKIP() << "no virtual display";
    setenv("DISPLAY", display.Name().c_str(), 1);
    ASSERT_TRUE(testsupport::OpenToolkit());
    ASSERT_TRUE(cLinuxMain_CreateWindow());
    // Makes sure there was a drawable to lose; otherwise the zeros expected after closing would
    // prove nothing.
    ASSERT_NE(cLinuxMain_GetDrawable(), 0u);
    morv_test::CloseMainWindow();
    EXPECT_EQ(cLinuxMain_GetWindow(), nullptr);
    EXPECT_EQ(cLinuxMain_GetDrawingArea(), nullptr);
    EXPECT_EQ(cLinuxMain_GetDrawable(), 0u);
    EXPECT_EQ(cLinuxMain_GetClientWidth(), 0);
    EXPECT_EQ(cLinuxMain_GetClientHeight(), 0);
}

} // namespace
