/// The built program's window on the test display: the first viewable top-level window whose
/// title starts with (or holds) a text, waited for while the program starts.
#pragma once

#include "tests/support/XErrorsIgnored.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>

namespace morv_test {

enum class TitleMatch { Start, Anywhere };

/// The window, or 0 when none shows within `seconds`; `title`, when given, receives its title.
inline Window FindTitledWindow(Display* display, const char* text, int seconds, TitleMatch match = TitleMatch::Start,
                               std::string* title = nullptr) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    const size_t length = std::strlen(text);
    do {
        Window root = DefaultRootWindow(display), parent, *children = nullptr;
        unsigned count = 0;
        Window found = 0;
        const XErrorsIgnored gone(display);
        if (XQueryTree(display, root, &root, &parent, &children, &count)) {
            for (unsigned i = 0; i < count && found == 0; ++i) {
                char* name = nullptr;
                XWindowAttributes attributes;
                const bool named = XFetchName(display, children[i], &name) && name != nullptr;
                const bool matches = named && (match == TitleMatch::Start ? std::strncmp(name, text, length) == 0
                                                                          : std::strstr(name, text) != nullptr);
                if (matches && XGetWindowAttributes(display, children[i], &attributes) &&
                    attributes.map_state == IsViewable) {
                    found = children[i];
                    if (title != nullptr) *title = name;
                }
                if (name) XFree(name);
            }
            if (children) XFree(children);
        }
        if (found != 0) return found;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    } while (std::chrono::steady_clock::now() < end);
    return 0;
}

} // namespace morv_test
