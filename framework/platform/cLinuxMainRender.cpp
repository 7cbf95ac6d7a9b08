// The frame loop: one frame per idle call with the window-level duties of each frame (close
// requests, quitting, full screen, pausing while inactive, the pointer nudge after tablet use),
// and the nested loop of long operations and modal dialogs.
#include "framework/platform/cLinuxMain.h"

#include "framework/platform/Main.h"
#include "framework/platform/cInput.h"
#include "framework/platform/cThread.h"
#include "framework/platform/cTimer.h"

#include <cstdlib>

bool cLinuxMain_FullScreen = false;
bool IsInExitState = false;
bool IgnoreSystemPause = false;

namespace {

void FollowFullScreen() {
    GtkWidget* window = cLinuxMain_GetWindow();
    const bool wanted = comms::cMainHooks::FullScreen && *comms::cMainHooks::FullScreen;
    if (window == nullptr || wanted == cLinuxMain_FullScreen) return;
    if (wanted) {
        gtk_window_fullscreen(GTK_WINDOW(window));
    } else {
        gtk_window_unfullscreen(GTK_WINDOW(window));
    }
    cLinuxMain_FullScreen = wanted;
}

void FollowActivity() {
    GtkWidget* window = cLinuxMain_GetWindow();
    const bool active = window != nullptr && gtk_window_is_active(GTK_WINDOW(window));
    if (active && comms::cTimer::GetSystemPause()) {
        comms::cTimer::Acquire();
        comms::cTimer::SetSystemPause(false);
        comms::cInput::Acquire();
        comms::cInput::FreeEvents();
        cLinuxMain_RepeatedClear();
    } else if (!active && !comms::cTimer::GetSystemPause()) {
        comms::cTimer::SetSystemPause(true);
    }
}

// Moves the pointer to the screen origin and back, so that the window system forgets a pen that
// has left the tablet.
void NudgePointer() {
    if (cLinuxMain_EndTabletTimeSec == -1) return;
    const float now = comms::cTimer::GetTimeSec();
    if (now < cLinuxMain_EndTabletTimeSec + 0.2f) return;
    cLinuxMain_EndTabletTimeSec = now;
    GdkDisplay* display = gdk_display_get_default();
    GdkScreen* screen = nullptr;
    gint x = 0, y = 0;
    gdk_display_get_pointer(display, &screen, &x, &y, nullptr);
    if (screen == nullptr) screen = gdk_display_get_default_screen(display);
    gdk_display_warp_pointer(display, screen, 0, 0);
    gdk_display_warp_pointer(display, screen, x, y);
}

} // namespace

gboolean cLinuxMain_OnRender(gpointer) {
    using comms::cMainHooks;
    cLinuxMain_RunRequestedCrash();
    if (cLinuxMain_Close) {
        cLinuxMain_Close = false;
        if (!cMainHooks::OnClose || cMainHooks::OnClose()) gtk_main_quit();
    }
    if (IsInExitState) {
        // Quitting without a scene save still keeps the settings and options.
        cLinuxMain_EndRun();
        std::exit(0);
    }
    if (!cMainHooks::HasRenderer || !cMainHooks::HasRenderer()) return TRUE;
    FollowFullScreen();
    FollowActivity();
    if (comms::cTimer::GetSystemPause() && !IgnoreSystemPause) comms::cThread::Sleep(100);
    const int width = cLinuxMain_GetClientWidth(), height = cLinuxMain_GetClientHeight();
    if (width <= 0 || height <= 0) return TRUE;
    if (cMainHooks::OnRender) cMainHooks::OnRender(width, height);
    NudgePointer();
    return TRUE;
}

void ProcessRenderCycle(bool (*done)()) {
    if (done == nullptr) return;
    while (!done()) {
        while (gtk_events_pending()) gtk_main_iteration();
        cLinuxMain_OnRender(nullptr);
    }
}

void cLinuxMain_UnfullScreen() {
    if (!cLinuxMain_FullScreen) return;
    if (GtkWidget* window = cLinuxMain_GetWindow()) gtk_window_unfullscreen(GTK_WINDOW(window));
    cLinuxMain_FullScreen = false;
    if (comms::cMainHooks::FullScreen) *comms::cMainHooks::FullScreen = false;
}
