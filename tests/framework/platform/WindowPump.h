/// Runs the program window's toolkit loop from a test: after injected input, events reach the
/// window only while GTK and the X connection are pumped.
#pragma once

#include "framework/platform/cLinuxMain.h"
#include "tests/support/EffectWait.h"

#include <X11/Xlib.h>
#include <gtk/gtk.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

namespace morv_test {

/// Pumps the toolkit until `done` holds, up to the bound of a wait for the effect of an input
/// (tests/support/EffectWait.h); whether it came (a timeout names `what`).
inline bool PumpUntil(const std::function<bool()>& done, const std::string& what = "the window's state after its events") {
    const auto pump = [] {
        XSync(cLinuxMain_GetDisplay(), False);
        while (gtk_events_pending()) gtk_main_iteration();
    };
    pump();
    return testsupport::WaitForEffect(what, done, [&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        pump();
    });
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
