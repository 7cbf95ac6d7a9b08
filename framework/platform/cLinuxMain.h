/// The window module: process start-up and shutdown around the GTK main loop, the one top-level
/// window with its drawing area and GLX context, the platform key map, the window input
/// handlers, the tablet pen state and the frame loop. The program's `main` calls
/// `cLinuxMain_Main` after filling `comms::cMainHooks` (Main.h). Main thread only, except the
/// crash handler and `comms::cInput::IsDownAcquire`.
#pragma once

#include "ClassEngine/containers/cList.h"
#include "framework/core/cStr.h"
#include "framework/core/cVec2.h"

#include <gtk/gtk.h>

// Xlib's macros (None, Bool, Status) would leak into every includer: the display is named by
// its tag and the drawable by its id type.
struct _XDisplay;

// ---- Process entry and main window --------------------------------------------------------

/// Runs the whole process: start-up, the main loop and shutdown. Returns 0 after a normal run,
/// -1 when no suitable visual or context can be had, 1 when the renderer cannot start.
int cLinuxMain_Main(int argc, char** argv);

/// The arguments after the program name joined with single blanks; an empty argument still
/// adds its blank, a null one adds nothing.
comms::cStr cLinuxMain_JoinArgs(int argc, char** argv);

/// The crash path of SIGSEGV and SIGBUS: logs the crash, tries the scene backup once and ends
/// the process with status 255. A fault inside it ends the process at once.
void CrashHandler(int signal);
/// Installs the crash signal handler for SIGSEGV and SIGBUS: a real fault runs `CrashHandler`
/// on the faulting thread; a signal sent by a process (`kill`) is kept for
/// `cLinuxMain_RunRequestedCrash`, since it may have interrupted its thread inside the heap.
void cLinuxMain_InstallCrashHandler();
/// Runs `CrashHandler` when a sent crash signal is waiting; nothing otherwise. The frame loop
/// calls it before every frame and the process entry once more before it returns.
void cLinuxMain_RunRequestedCrash();
/// "delete_event": marks the close request for the frame loop and keeps the window.
gboolean cLinuxMain_DeleteHandler(GtkWidget*, GdkEvent*, gpointer);

_XDisplay* cLinuxMain_GetDisplay();
unsigned long cLinuxMain_GetDrawable();
GtkWidget* cLinuxMain_GetWindow();
GtkWidget* cLinuxMain_GetDrawingArea();
/// The drawing area's allocated size; 0 without a drawing area.
int cLinuxMain_GetClientWidth();
int cLinuxMain_GetClientHeight();
comms::cList<int>* cLinuxMain_GetCodes();
comms::cList<int>* cLinuxMain_GetEnterCodes();

/// Creates the window, its drawing area and the GLX context and makes it current; false (after
/// the error message) when no visual or context can be had. Separate from `cLinuxMain_Main` so
/// that tests can open the window in their own process.
bool cLinuxMain_CreateWindow();
/// Connects the pointer, keyboard and drag-and-drop signals and sets up the tablet.
void cLinuxMain_ConnectSignals();
/// Releases and destroys the context; nothing when there is none.
void cLinuxMain_DestroyContext();

namespace comms {
/// A copy of the joined command line.
cStr cMain_GetCmdLineArgs();
/// Ends the toolkit's main loop.
void cMain_Quit();
extern cStr cMain_Title;
} // namespace comms

extern comms::cStr cLinuxMain_CmdLineArgs;
extern bool cLinuxMain_Close;

// ---- Modal boxes --------------------------------------------------------------------------

/// Puts the GTK message box and log window behind the program's box entry and the log.
void cLinuxMain_InstallDialogs();
/// The log window while it is open, else null.
GtkWidget* cLinuxMain_GetLogWindow();

// ---- File dialogs -------------------------------------------------------------------------

namespace comms {
/// The choosers' filter: programs by MIME type in executable mode, else files whose extension is
/// in `cLinuxMain_FileDialogExtensions` (ignoring case).
gboolean cLinuxMain_FileDialogFilter(const GtkFileFilterInfo* info, void* data);
} // namespace comms

// ---- Key map ------------------------------------------------------------------------------

extern comms::cList<int> cLinuxMain_KeySyms;
extern comms::cList<int> cLinuxMain_Codes;
extern comms::cList<int> cLinuxMain_EnterCodes;
extern comms::cList<int> cLinuxMain_ShiftCodes;
extern comms::cList<int> cLinuxMain_ControlCodes;
extern comms::cList<int> cLinuxMain_AltCodes;
extern comms::cList<bool> cLinuxMain_Repeated;

/// Builds the key map from the default GDK keymap, once; needs an initialised toolkit.
void cLinuxMain_InitKeyMap();
/// Frees the keyboard mutex of the key map.
void cLinuxMain_FreeKeyMap();
/// The key code of a hardware keycode (aliases of Shift, Control, Alt and Enter folded onto
/// their canonical key); -1 when the key has no code.
int cLinuxMain_KeycodeToCode(int keycode);

// ---- Window input handlers ----------------------------------------------------------------

gboolean cLinuxMain_MouseScrollHandler(GtkWidget*, GdkEventScroll* event, gpointer);
gboolean cLinuxMain_MouseMotionHandler(GtkWidget*, GdkEventMotion* event, gpointer);
gboolean cLinuxMain_MouseButtonHandler(GtkWidget*, GdkEventButton* event, gpointer);
gboolean cLinuxMain_KeyboardHandler(GtkWidget*, GdkEventKey* event, gpointer);
/// Queues a release for every key still marked held and clears the marks.
void cLinuxMain_RepeatedClear();
/// Window pixels (origin top-left, y down) to framework pixels (origin bottom-left, y up).
void cLinuxMain_LocalToLocal(double x, double y, comms::cVec2* out);

// ---- Tablet -------------------------------------------------------------------------------

extern GdkDevice* cLinuxMain_Stylus;
extern GdkDevice* cLinuxMain_Eraser;
extern bool PenPressed;
extern bool EraserUsed;
extern int CurPressure;
extern float cLinuxMain_EndTabletTimeSec;

/// Logs the input devices, chooses the stylus and the eraser and switches them to screen mode.
void cLinuxMain_InitTablet();
bool cLinuxMain_IsStylusDevice(const GdkDevice* device);
/// The stylus rule on a device's source and name: a pen named "stylus", or a pen whose name
/// contains "Wacom" and none of the words of other tablet parts (ASCII case ignored).
bool cLinuxMain_IsStylusName(GdkInputSource source, const char* name);
/// The eraser rule: an eraser named "eraser", or a pen or eraser named with "Wacom" and "eraser".
bool cLinuxMain_IsEraserName(GdkInputSource source, const char* name);
/// The log line of one device: number, source, quoted name and mode in their columns.
comms::cStr cLinuxMain_DeviceLine(int number, GdkInputSource source, const char* name, GdkInputMode mode);
/// The pen state after a button event: `fromPen` tells whether the event came from the stylus
/// or the eraser. A double or triple press of the pen leaves a pressed tip pressed.
void cLinuxMain_PenButton(bool fromPen, bool fromEraser, GdkEventType type);
/// Pressure 0 to 650 from an axis value and its range.
int cLinuxMain_PressureOf(double value, double min, double max);
/// Takes `CurPressure` from the event axes of a device with a pressure axis; others keep it.
void cLinuxMain_UpdatePressure(GdkDevice* device, gdouble* axes);
void cLinuxMain_EndTabletSet();
void cLinuxMain_EndTabletClear();
void InitWinTab(int);
void RenewWintab(int);
/// The per-frame tablet hook of the frame step; the handlers already keep the pen current.
void ProcessTablet();

// ---- Frame loop ---------------------------------------------------------------------------

extern bool cLinuxMain_FullScreen;
extern bool IsInExitState;
extern bool IgnoreSystemPause;

/// The idle callback: one frame per call; always keeps the idle source.
gboolean cLinuxMain_OnRender(gpointer);
/// Pumps window events and runs frames until `done()` returns true; nothing for null.
void ProcessRenderCycle(bool (*done)());
/// Leaves full screen and clears the settings' flag; nothing when windowed.
void cLinuxMain_UnfullScreen();
/// Saves the settings through the application's free callback, at most once per run; both the
/// shutdown after the main loop and a quitting frame call it.
void cLinuxMain_FreeApplication();
/// The end of a run: the application, then the audio and the renderer. The renderer goes
/// before the program's statics are destroyed, so a destructor that frees device buffers at exit
/// finds no device instead of one whose tables are already gone.
void cLinuxMain_EndRun();
