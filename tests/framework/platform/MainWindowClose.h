/// Closes the program's main window that a test opened, the way the program's exit does, and
/// puts back the headless message and log boxes that opening it installed: a later test of the
/// same binary then answers its boxes from its script instead of waiting for a user. Include it
/// after gtest (see WindowPump.h).
#pragma once

#include "framework/platform/ShowMessageBox.h"
#include "framework/platform/cLinuxMain.h"
#include "framework/platform/cLog.h"
#include "tests/framework/platform/WindowPump.h"

#include <gtk/gtk.h>

namespace morv_test {

inline void CloseMainWindow() {
    cLinuxMain_DestroyContext();
    cLinuxMain_FreeKeyMap();
    if (GtkWidget* window = cLinuxMain_GetWindow()) gtk_widget_destroy(window);
    Pump();
    comms::cMessageBoxHost::s_Show = nullptr;
    comms::cLog::s_Window = nullptr;
}

} // namespace morv_test
