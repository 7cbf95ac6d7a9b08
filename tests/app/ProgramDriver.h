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

#include "tests/support/XErrorsIgnored.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <thread>
#include <vector>

// The sanitizer build sets its own factor (cmake/MorvTargets.cmake).
#ifndef MORV_TEST_WAIT_SCALE
#define MORV_TEST_WAIT_SCALE 1
#endif

namespace morv_test {

class ProgramDriver {
public:
    Display* Dpy = nullptr;
    Window Win = 0;

    /// How much longer the program under test takes than a plain build of it: every wait and
    /// pause of a test is this many times its written length (an instrumented build runs slower).
    static constexpr int kWaitScale = MORV_TEST_WAIT_SCALE;
    static void Sleep(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms) * kWaitScale); }
    /// Polls `done` every 50 ms for at most `seconds`.
    static bool Eventually(const std::function<bool()>& done, int seconds = 20) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds) * kWaitScale;
        do {
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        } while (std::chrono::steady_clock::now() < end);
        return false;
    }

    /// Runs `action` until `done` holds, waiting `seconds` after each run, at most `tries` times: a
    /// busy machine may let the program miss an input that comes too early.
    static bool Retried(const std::function<void()>& action, const std::function<bool()>& done, int tries = 3,
                        int seconds = 10) {
        for (int i = 0; i < tries; ++i) {
            action();
            if (Eventually(done, seconds)) return true;
        }
        return false;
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
    /// A viewable top-level window beside the program's (the toolkit's dialog).
    bool DialogShows() {
        Window root = DefaultRootWindow(Dpy), parent, *children = nullptr;
        unsigned count = 0;
        bool found = false;
        const morv_test::XErrorsIgnored gone(Dpy);
        if (XQueryTree(Dpy, root, &root, &parent, &children, &count)) {
            for (unsigned i = 0; i < count && !found; ++i) {
                XWindowAttributes a;
                found = children[i] != Win && XGetWindowAttributes(Dpy, children[i], &a) && a.map_state == IsViewable &&
                        a.width > 100;
            }
            if (children) XFree(children);
        }
        return found;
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
