// Process entry: the command line, the crash handler, the window with its GLX context, the
// start-up and shutdown order around the GTK main loop.
#include "framework/platform/cLinuxMain.h"

#include "framework/platform/Main.h"
#include "framework/platform/cAudio.h"
#include "framework/platform/cInput.h"
#include "framework/platform/cLinuxMainDrop.h"
#include "framework/platform/cLog.h"

#include <GL/glx.h>
#include <gdk/gdkx.h>

#include <array>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

comms::cStr cLinuxMain_CmdLineArgs;
bool cLinuxMain_Close = false;

namespace comms {
cStr cMain_Title("Morvane");
} // namespace comms

namespace {

Display* cLinuxMain_Display = nullptr;
GtkWidget* cLinuxMain_Window = nullptr;
GtkWidget* cLinuxMain_DrawingArea = nullptr;
GLXContext cLinuxMain_OglContext = nullptr;
Window cLinuxMain_Drawable = 0;

constexpr int kIconSide = 64;

// A light disc with a darker rim on a transparent ground: red, green, blue, alpha per pixel,
// rows top to bottom.
constexpr std::array<unsigned char, kIconSide * kIconSide * 4> MakeIcon() {
    std::array<unsigned char, kIconSide * kIconSide * 4> icon{};
    for (int y = 0; y < kIconSide; ++y) {
        for (int x = 0; x < kIconSide; ++x) {
            const int dx = 2 * x - 63, dy = 2 * y - 63, d = dx * dx + dy * dy;
            unsigned char* p = &icon[(y * kIconSide + x) * 4];
            if (d > 62 * 62) continue;
            const bool rim = d > 54 * 54;
            p[0] = rim ? 60 : static_cast<unsigned char>(200 - y);
            p[1] = rim ? 70 : static_cast<unsigned char>(150 + x / 2);
            p[2] = rim ? 90 : 230;
            p[3] = 255;
        }
    }
    return icon;
}
constexpr std::array<unsigned char, kIconSide * kIconSide * 4> cLinuxMain_Icon = MakeIcon();

volatile sig_atomic_t s_InCrash = 0;
// A crash signal sent by another process (or by `kill`) that waits for the main thread's next
// safe point; 0 when none.
volatile sig_atomic_t s_RequestedCrash = 0;
bool s_ApplicationFreed = false;

void SetIcon(GtkWidget* window) {
    GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, kIconSide, kIconSide);
    if (pixbuf == nullptr) return;
    guchar* pixels = gdk_pixbuf_get_pixels(pixbuf);
    const int stride = gdk_pixbuf_get_rowstride(pixbuf);
    for (int y = 0; y < kIconSide; ++y) std::memcpy(pixels + y * stride, &cLinuxMain_Icon[y * kIconSide * 4], kIconSide * 4);
    gtk_window_set_icon(GTK_WINDOW(window), pixbuf);
    g_object_unref(pixbuf);
}

// Whatever asks for the window after it is gone (a message box at shutdown, a later window of the
// same process) finds none rather than a freed widget.
void ForgetWindow(GtkWidget*, gpointer) {
    cLinuxMain_Window = nullptr;
    cLinuxMain_DrawingArea = nullptr;
    cLinuxMain_Drawable = 0;
}

void RunPendingEvents() {
    while (gtk_events_pending()) gtk_main_iteration();
}

} // namespace

comms::cStr cLinuxMain_JoinArgs(int argc, char** argv) {
    comms::cStr joined;
    for (int i = 1; i < argc; ++i) {
        if (joined.Length() > 0) joined.Append(' ', 1);
        if (argv[i] != nullptr) joined.Append(argv[i], 0, static_cast<int>(std::strlen(argv[i])));
    }
    return joined;
}

namespace comms {

cStr cMain_GetCmdLineArgs() { return cLinuxMain_CmdLineArgs; }

void cMain_Quit() { gtk_main_quit(); }

} // namespace comms

void CrashHandler(int) {
    // A fault inside the crash path itself lands here again (the handler does not defer its
    // own signal): leave at once instead of trying the backup a second time.
    if (s_InCrash) _exit(255);
    s_InCrash = 1;
    static const char kLine[] = "Crash occured. Trying to save object...\n";
    // Standard error gets the line with a plain write, which works whatever state the heap is in.
    ssize_t written = write(STDERR_FILENO, kLine, sizeof kLine - 1);
    (void)written;
    if (comms::cMainHooks::OnCrash) comms::cMainHooks::OnCrash();
    // Static destructors could fault again on a damaged heap, so they do not run.
    _exit(255);
}

namespace {

// A signal sent with `kill` interrupts its thread anywhere, in the middle of a heap allocation
// too; the crash path allocates (the log line, the backup), so run in place it would wait
// forever for the heap lock its own thread holds. Such a crash is deferred to the main thread's
// next safe point. A real fault (or `raise`) leaves its thread unable to go on and is handled
// in place.
void OnCrashSignal(int signal, siginfo_t* info, void*) {
    if (info != nullptr && info->si_code == SI_USER && !s_InCrash) {
        s_RequestedCrash = signal;
        return;
    }
    CrashHandler(signal);
}

} // namespace

void cLinuxMain_RunRequestedCrash() {
    if (s_RequestedCrash != 0) CrashHandler(s_RequestedCrash);
}

void cLinuxMain_InstallCrashHandler() {
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_sigaction = OnCrashSignal;
    // A second fault must reach the handler rather than kill the process with the signal, so
    // the two signals stay unblocked while it runs. The signal's origin tells a real fault from
    // a sent one.
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_NODEFER | SA_SIGINFO;
    sigaction(SIGSEGV, &action, nullptr);
    sigaction(SIGBUS, &action, nullptr);
}

gboolean cLinuxMain_DeleteHandler(GtkWidget*, GdkEvent*, gpointer) {
    cLinuxMain_Close = true;
    return TRUE;
}

_XDisplay* cLinuxMain_GetDisplay() { return cLinuxMain_Display; }
unsigned long cLinuxMain_GetDrawable() { return cLinuxMain_Drawable; }
GtkWidget* cLinuxMain_GetWindow() { return cLinuxMain_Window; }
GtkWidget* cLinuxMain_GetDrawingArea() { return cLinuxMain_DrawingArea; }
int cLinuxMain_GetClientWidth() { return cLinuxMain_DrawingArea ? cLinuxMain_DrawingArea->allocation.width : 0; }
int cLinuxMain_GetClientHeight() { return cLinuxMain_DrawingArea ? cLinuxMain_DrawingArea->allocation.height : 0; }
comms::cList<int>* cLinuxMain_GetCodes() { return &cLinuxMain_Codes; }
comms::cList<int>* cLinuxMain_GetEnterCodes() { return &cLinuxMain_EnterCodes; }

bool cLinuxMain_CreateWindow() {
    // A window made after an earlier run of the same process ended starts a run of its own,
    // whose exit frees the application again.
    s_ApplicationFreed = false;
    // Nor has it seen the pointer yet: a file dropped before the first motion lands where a
    // first run's would, not where the earlier run last saw the pointer.
    comms::cInput_MousePos = comms::cVec2(0, 0);
    comms::cInput_MouseDelta = comms::cVec2(0, 0);
    cLinuxMain_InstallDialogs();
    cLinuxMain_Display = GDK_DISPLAY_XDISPLAY(gdk_display_get_default());
    const int screen = DefaultScreen(cLinuxMain_Display);
    int attributes[] = {GLX_RGBA, GLX_DOUBLEBUFFER, GLX_RED_SIZE, 8, GLX_GREEN_SIZE, 8, GLX_BLUE_SIZE, 8,
                        GLX_ALPHA_SIZE, 8, GLX_DEPTH_SIZE, 24, GLX_STENCIL_SIZE, 8,
                        100000 /* GLX_SAMPLE_BUFFERS_ARB */, 0, 100001 /* GLX_SAMPLES_ARB */, 0, None};
    XVisualInfo* visual = glXChooseVisual(cLinuxMain_Display, screen, attributes);
    if (visual == nullptr) {
        comms::cLog::Error("Couldn't choose visual");
        return false;
    }
    GdkColormap* colormap = gdk_colormap_new(gdkx_visual_get(visual->visualid), TRUE);
    gtk_widget_push_colormap(colormap);

    cLinuxMain_Window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    SetIcon(cLinuxMain_Window);
    gtk_widget_set_double_buffered(cLinuxMain_Window, FALSE);
    gtk_window_set_policy(GTK_WINDOW(cLinuxMain_Window), TRUE, TRUE, FALSE);
    gtk_window_set_title(GTK_WINDOW(cLinuxMain_Window), comms::cMain_Title.ToCharPtr());
    gtk_widget_set_size_request(cLinuxMain_Window, 800, 600);
    g_signal_connect(cLinuxMain_Window, "delete_event", G_CALLBACK(cLinuxMain_DeleteHandler), nullptr);
    g_signal_connect(cLinuxMain_Window, "destroy", G_CALLBACK(ForgetWindow), nullptr);
    gtk_container_set_reallocate_redraws(GTK_CONTAINER(cLinuxMain_Window), TRUE);
    gtk_container_set_resize_mode(GTK_CONTAINER(cLinuxMain_Window), GTK_RESIZE_IMMEDIATE);

    cLinuxMain_DrawingArea = gtk_drawing_area_new();
    gtk_widget_set_double_buffered(cLinuxMain_DrawingArea, FALSE);
    gtk_container_add(GTK_CONTAINER(cLinuxMain_Window), cLinuxMain_DrawingArea);
    gtk_widget_set_events(cLinuxMain_DrawingArea, GDK_EXPOSURE_MASK | GDK_POINTER_MOTION_MASK | GDK_BUTTON_PRESS_MASK |
                                                      GDK_BUTTON_RELEASE_MASK | GDK_KEY_PRESS_MASK |
                                                      GDK_KEY_RELEASE_MASK | GDK_SCROLL_MASK);
    gtk_widget_set_extension_events(cLinuxMain_DrawingArea, GDK_EXTENSION_EVENTS_CURSOR);
    gtk_widget_show(cLinuxMain_DrawingArea);
    gtk_widget_show(cLinuxMain_Window);
    // No background at all, so the window system never paints over the OpenGL image.
    XSetWindowBackgroundPixmap(cLinuxMain_Display, GDK_WINDOW_XID(cLinuxMain_DrawingArea->window), None);

    cLinuxMain_OglContext = glXCreateContext(cLinuxMain_Display, visual, nullptr, True);
    XFree(visual);
    gtk_widget_pop_colormap();
    if (cLinuxMain_OglContext == nullptr) {
        comms::cLog::Error("Couldn't create context");
        return false;
    }
    cLinuxMain_Drawable = GDK_WINDOW_XID(cLinuxMain_DrawingArea->window);
    if (!glXMakeCurrent(cLinuxMain_Display, cLinuxMain_Drawable, cLinuxMain_OglContext)) {
        comms::cLog::Error("Couldn't make context current");
        glXDestroyContext(cLinuxMain_Display, cLinuxMain_OglContext);
        cLinuxMain_OglContext = nullptr;
        return false;
    }
    gtk_window_maximize(GTK_WINDOW(cLinuxMain_Window));
    RunPendingEvents();
    return true;
}

void cLinuxMain_ConnectSignals() {
    GtkWidget* area = cLinuxMain_DrawingArea;
    g_signal_connect(area, "button_press_event", G_CALLBACK(cLinuxMain_MouseButtonHandler), nullptr);
    g_signal_connect(area, "button_release_event", G_CALLBACK(cLinuxMain_MouseButtonHandler), nullptr);
    g_signal_connect(area, "motion_notify_event", G_CALLBACK(cLinuxMain_MouseMotionHandler), nullptr);
    g_signal_connect(area, "scroll_event", G_CALLBACK(cLinuxMain_MouseScrollHandler), nullptr);
    g_signal_connect(cLinuxMain_Window, "key_press_event", G_CALLBACK(cLinuxMain_KeyboardHandler), nullptr);
    g_signal_connect(cLinuxMain_Window, "key_release_event", G_CALLBACK(cLinuxMain_KeyboardHandler), nullptr);
    g_signal_connect(area, "drag-drop", G_CALLBACK(cLinuxMain_DragDrop), nullptr);
    g_signal_connect(area, "drag-data-received", G_CALLBACK(cLinuxMain_DragDataReceived), nullptr);
    cLinuxMain_InitTablet();
}

void cLinuxMain_DestroyContext() {
    if (cLinuxMain_OglContext == nullptr) return;
    glXMakeCurrent(cLinuxMain_Display, None, nullptr);
    glXDestroyContext(cLinuxMain_Display, cLinuxMain_OglContext);
    cLinuxMain_OglContext = nullptr;
}

void cLinuxMain_FreeApplication() {
    if (s_ApplicationFreed) return;
    s_ApplicationFreed = true;
    if (comms::cMainHooks::OnFree) comms::cMainHooks::OnFree();
}

void cLinuxMain_EndRun() {
    cLinuxMain_FreeApplication();
    comms::cAudio::Free();
    if (comms::cMainHooks::FreeRenderer) comms::cMainHooks::FreeRenderer();
}

int cLinuxMain_Main(int argc, char** argv) {
    using comms::cMainHooks;
    cLinuxMain_CmdLineArgs = cLinuxMain_JoinArgs(argc, argv);
    cLinuxMain_InstallCrashHandler();
    gtk_init(nullptr, nullptr);
    cLinuxMain_InitKeyMap();
    if (cMainHooks::OnPreInit) cMainHooks::OnPreInit();
    if (!cLinuxMain_CreateWindow()) return -1;

    // A renderer that cannot start is a failed start, reported to the caller as such.
    const bool rendering = cMainHooks::StartRenderer && cMainHooks::StartRenderer();
    if (rendering) {
        comms::cAudio::Init();
        if (cMainHooks::OnInit) cMainHooks::OnInit();
        g_idle_add_full(G_PRIORITY_HIGH_IDLE, cLinuxMain_OnRender, nullptr, nullptr);
        cLinuxMain_ConnectSignals();
        GtkWidget* area = cLinuxMain_DrawingArea;
        // The drop itself is answered by `cLinuxMain_DragDrop`, which asks for the data once.
        gtk_drag_dest_set(area, static_cast<GtkDestDefaults>(GTK_DEST_DEFAULT_MOTION | GTK_DEST_DEFAULT_HIGHLIGHT),
                          nullptr, 0, GDK_ACTION_COPY);
        gtk_drag_dest_add_text_targets(area);
        gtk_drag_dest_add_uri_targets(area);
        gtk_main();

        cLinuxMain_EndRun();
    }
    cLinuxMain_DestroyContext();
    cLinuxMain_FreeKeyMap();
    if (cMainHooks::OnPostFree) cMainHooks::OnPostFree();
    // A crash sent while no frame ran any more still ends the run as a crash.
    cLinuxMain_RunRequestedCrash();
    return rendering ? 0 : 1;
}
