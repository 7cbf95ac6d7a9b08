/*
 * Turns the OK and Yes/No boxes into calls of one shared host with fixed button labels, and
 * remembers the last window title so that a repeat needs no toolkit call.
 */
#include "framework/platform/cMessageBox.h"

#include "framework/core/cStr.h"
#include "framework/platform/ShowMessageBox.h"
#include "framework/platform/cLinuxMain.h"

namespace comms {

void cMessageBox::Ok(const char* text, const char* details) {
    static const char* const labels[] = {"gtk-ok"};
    cMessageBoxHost::Ask(details, text, labels, 1, 0);
}

bool cMessageBox::YesNo(const char* text, const char* details) {
    static const char* const labels[] = {"gtk-yes", "gtk-no"};
    return cMessageBoxHost::Ask(details, text, labels, 2, 0) == 1;
}

void cMain_SetWindowTitle(const char* title) {
    static cStr s_LastTitle;
    GtkWidget* window = cLinuxMain_GetWindow();
    if (window == nullptr || title == nullptr || s_LastTitle == cStr(title)) return;
    gtk_window_set_title(GTK_WINDOW(window), title);
    // Stored only after the call, so a title refused for want of a window can still be set later.
    s_LastTitle = title;
}

} // namespace comms
