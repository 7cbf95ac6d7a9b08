/// The toolkit opened on the test display. Many test processes connect to one virtual display at
/// once, and the server refuses a connection while its queue of new clients is full: a refused
/// opening is tried again, up to the bound of a wait for an effect, before a test gives up on
/// the display (and would skip where it should have run).
#pragma once

#include "tests/support/EffectWait.h"

#include <gtk/gtk.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

namespace testsupport {

/// Whether the toolkit has a display; false at once when none is named.
inline bool OpenToolkit() {
    const char* name = std::getenv("DISPLAY");
    if (name == nullptr || name[0] == 0) return false;
    // A later call only opens the display, so the toolkit may be asked again.
    return WaitForEffect("the toolkit's connection to the display " + std::string(name),
                         [] { return gtk_init_check(nullptr, nullptr) != FALSE; },
                         [] { std::this_thread::sleep_for(std::chrono::milliseconds(100)); });
}

} // namespace testsupport
