/// Driving the built program's window through the X test extension: pointer moves, clicks,
/// drags, keys and chords, typed paths, the toolkit's dialog beside the window, and read-back
/// pixels of the window (0xRRGGBB).
#pragma once

// GoogleTest before the X headers: their macros (None, Bool) would break its names.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include "tests/support/EffectWait.h"
#include "tests/support/XErrorsIgnored.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace morv_test {

class ProgramDriver {
public:
    Display* Dpy = nullptr;
    Window Win = 0;

    /// How much longer the program under test takes than a plain build of it: every wait of a
    /// test is bounded by this many times its written length (an instrumented build runs slower).
    static constexpr int kWaitScale = MORV_TEST_WAIT_SCALE;
    /// A hand's pause between the inputs of one gesture (a key's press and release, the moves of a
    /// drag), so that a program reading its input once a frame sees each of them. Nothing is
    /// judged after it: what a gesture does is waited for.
    static void Sleep(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms) * kWaitScale); }
    /// Polls `done` every 50 ms for at most `seconds` (of the plain build); false when it did not
    /// come, after a line on the error output that names `what`.
    static bool Eventually(const std::function<bool()>& done, int seconds = 20,
                           const std::string& what = "the program's answer to the input") {
        return testsupport::WaitForEffect(what, done, [] { std::this_thread::sleep_for(std::chrono::milliseconds(50)); },
                                          testsupport::ScaledSeconds(seconds * 1000));
    }

    /// Runs `action` until `done` holds, waiting `seconds` after each run, at most `tries` times: a
    /// busy machine may let the program miss an input that comes too early.
    static bool Retried(const std::function<void()>& action, const std::function<bool()>& done, int tries = 3,
                        int seconds = 10, const std::string& what = "the program's answer to the input") {
        for (int i = 0; i < tries; ++i) {
            action();
            if (Eventually(done, seconds, what + " (try " + std::to_string(i + 1) + " of " + std::to_string(tries) + ")"))
                return true;
        }
        return false;
    }

    /// A rectangle of the window.
    struct Rect {
        int X, Y, W, H;
    };
    /// The rectangle's pixels once the program has drawn what it took and draws nothing new: the
    /// same in three reads 100 ms apart. Empty when that did not come within `seconds`, after a
    /// line on the error output that names `what`.
    std::vector<unsigned long> Steady(const Rect& r, const std::string& what = "a steady window", int seconds = 20) {
        std::vector<unsigned long> last = Area(r.X, r.Y, r.W, r.H);
        int same = 0;
        const bool steady = Eventually(
            [&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
                std::vector<unsigned long> now = Area(r.X, r.Y, r.W, r.H);
                same = !now.empty() && now == last ? same + 1 : 0;
                last = std::move(now);
                return same >= 2;
            },
            seconds, what);
        return steady ? last : std::vector<unsigned long>{};
    }
    /// Clicks (x, y) until the rectangle shows something else than before the first click (a menu
    /// opened, a line chosen); false after three clicks left it as it was, naming `what`.
    bool ClickChanges(int x, int y, const Rect& r, const std::string& what) {
        const std::vector<unsigned long> before = Area(r.X, r.Y, r.W, r.H);
        return Retried([&] { Click(x, y); }, [&] { return Area(r.X, r.Y, r.W, r.H) != before; }, 3, 10, what);
    }

    void Pointer(int x, int y) {
        XTestFakeMotionEvent(Dpy, -1, x, y, CurrentTime);
        XFlush(Dpy);
        Sleep(200);
    }
    void Button(bool press) {
        XTestFakeButtonEvent(Dpy, 1, press ? True : False, CurrentTime);
        XFlush(Dpy);
        Sleep(150);
    }
    void Click(int x, int y) {
        Pointer(x, y);
        Button(true);
        Button(false);
        Sleep(300);
    }
    /// A left drag along a row, in steps of `step` pixels.
    void Drag(int x0, int x1, int y, int step) {
        Pointer(x0, y);
        Button(true);
        for (int x = x0; x <= x1; x += step) Pointer(x, y);
        Button(false);
        Sleep(300);
    }
    /// A left drag along a straight line in `steps` moves, as a hand drags.
    void DragLine(int x0, int y0, int x1, int y1, int steps) {
        Pointer(x0, y0);
        Button(true);
        for (int i = 1; i <= steps; ++i) Pointer(x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps);
        Button(false);
        Sleep(300);
    }
    void Key(KeySym key, bool press) {
        XTestFakeKeyEvent(Dpy, XKeysymToKeycode(Dpy, key), press ? True : False, CurrentTime);
        XFlush(Dpy);
        Sleep(60);
    }
    /// The key with the modifiers held, the window focused first.
    void Chord(std::initializer_list<KeySym> modifiers, KeySym key) {
        XSetInputFocus(Dpy, Win, RevertToParent, CurrentTime);
        XFlush(Dpy);
        Sleep(300);
        for (KeySym m : modifiers) Key(m, true);
        Key(key, true);
        Key(key, false);
        for (KeySym m : modifiers) Key(m, false);
    }
    /// `path` as typed into the toolkit's dialog: from the program's `home`, "~/../work/plane.obj".
    /// The dialog lists each folder of a typed path for its completion as the path is typed, and
    /// filters that list at every key typed in it; the system's temporary folder, where the tests'
    /// folders are, may hold thousands of folders on a used machine, and typing a name there then
    /// takes the dialog longer than any wait. The folders from the home on list at once.
    static std::string FromHome(const std::string& path, const std::string& home) {
        return "~/" + std::filesystem::path(path).lexically_relative(home).string();
    }
    /// Types a path (letters, digits, "/", ".", "_", "-" and "~"), then Enter.
    void TypePath(const std::string& path) {
        for (char c : path) {
            KeySym key = XStringToKeysym(std::string(1, c).c_str());
            bool shift = c >= 'A' && c <= 'Z';
            if (c == '/') key = XK_slash;
            if (c == '.') key = XK_period;
            if (c == '-') key = XK_minus;
            if (c == '_') key = XK_underscore, shift = true;
            if (c == '~') key = XK_asciitilde, shift = true;
            if (shift) Key(XK_Shift_L, true);
            Key(key, true);
            Key(key, false);
            if (shift) Key(XK_Shift_L, false);
        }
        Key(XK_Return, true);
        Key(XK_Return, false);
    }
    /// A viewable top-level window beside the program's (the toolkit's dialog); 0 when none shows.
    Window Dialog() {
        Window root = DefaultRootWindow(Dpy), parent, *children = nullptr;
        unsigned count = 0;
        Window found = 0;
        const morv_test::XErrorsIgnored gone(Dpy);
        if (XQueryTree(Dpy, root, &root, &parent, &children, &count)) {
            for (unsigned i = 0; i < count && found == 0; ++i) {
                XWindowAttributes a;
                if (children[i] != Win && XGetWindowAttributes(Dpy, children[i], &a) && a.map_state == IsViewable &&
                    a.width > 100)
                    found = children[i];
            }
            if (children) XFree(children);
        }
        return found;
    }
    bool DialogShows() { return Dialog() != 0; }
    /// Whether a dialog shows and shows the same pixels in three reads: it has been drawn and has
    /// listed its folder, and keys typed now reach it (the toolkit sends the keys of the program's
    /// window to the dialog it holds open).
    bool DialogReady() {
        const Window dialog = Dialog();
        if (dialog == 0) return false;
        const Window program = Win;
        Win = dialog;
        XWindowAttributes a{};
        const morv_test::XErrorsIgnored gone(Dpy);
        const bool steady = XGetWindowAttributes(Dpy, dialog, &a) &&
                            !Steady({0, 0, a.width, a.height}, "the dialog drawn", 5).empty();
        Win = program;
        return steady;
    }
    /// The pixels of a rectangle of the window, row by row; empty when unreadable.
    std::vector<unsigned long> Area(int x, int y, int w, int h) {
        std::vector<unsigned long> out;
        XImage* image = XGetImage(Dpy, Win, x, y, unsigned(w), unsigned(h), AllPlanes, ZPixmap);
        if (image == nullptr) return out;
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i) out.push_back(XGetPixel(image, i, j) & 0xFFFFFF);
        XDestroyImage(image);
        return out;
    }
    unsigned long Pixel(int x, int y) {
        const std::vector<unsigned long> p = Area(x, y, 1, 1);
        return p.empty() ? 0 : p[0];
    }
};

}  // namespace morv_test
