/// Runs the program window's toolkit loop from a test: after injected input, events reach the
/// window only while GTK and the X connection are pumped.
#pragma once

#include "framework/platform/cLinuxMain.h"

#include <X11/Xlib.h>
#include <gtk/gtk.h>

#include <chrono>
#include <functional>
#include <thread>

namespace morv_test {

/// Pumps the toolkit until `done` holds or two seconds pass; the last answer of `done`.
inline bool PumpUntil(const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    do {
        XSync(cLinuxMain_GetDisplay(), False);
        while (gtk_events_pending()) gtk_main_iteration();
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    } while (std::chrono::steady_clock::now() < end);
    return done();
}

/// A few rounds of pumping, for input whose arrival nothing can wait on.
inline void Pump() {
    for (int i = 0; i < 5; ++i) {
        XSync(cLinuxMain_GetDisplay(), False);
        while (gtk_events_pending()) gtk_main_iteration();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

} // namespace morv_test
