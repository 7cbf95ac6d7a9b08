/// `comms::cLog`, the program's one log: printf-style messages become lines ending in CR LF,
/// appended to the log file as they come, the latest of them kept in memory; errors open the
/// log window.
/// Safe to call from worker threads; the window is shown from the main thread only.
#pragma once

#include "framework/core/cStr.h"

#include <cstdarg>

namespace comms {

class cLog {
public:
    struct Mode {
        /// The kind of log window: its title suffix, its buttons and whether it can be closed by
        /// the window manager (only `Log`).
        enum Enum { Log = 0, Warning = 1, Error = 2, Assert = 3 };
    };

    // Results of the log window; -1 when it was closed without a button (only in mode `Log`).
    static constexpr int ResultDebug = 101;
    static constexpr int ResultIgnore = 102;
    static constexpr int ResultIgnoreAlways = 103;
    static constexpr int ResultExit = 105;

    /// The line end of every log line, "\r\n".
    static const cStr EndLn;

    /// Logs one line (several for a text with line feeds; see the .cpp for the rules).
    static void Message(const char* format, ...) __attribute__((format(printf, 1, 2)));
    /// The same as `Message`; only the caller's words tell a warning apart.
    static void Warning(const char* format, ...) __attribute__((format(printf, 1, 2)));
    /// Logs the line, then shows the log window in mode `Error` and returns its result. Exit
    /// (105) is returned to the caller, who decides.
    static int Error(const char* format, ...) __attribute__((format(printf, 1, 2)));
    /// Logs the line and shows the window in the given mode; returns its result. Exit pressed in
    /// mode `Warning` or `Assert` ends the process with status 0.
    static int ShowModalMessage(Mode::Enum mode, const char* format, va_list args);
    /// Shows the window in mode `Log`; returns its result.
    static int Show();
    static bool IsVisible();

    /// The latest lines logged (some 8 MiB, whole lines; the log file keeps every line). Read it
    /// on the main thread while no worker logs.
    static const cStr* GetLog();
    /// Lines logged from now on are appended to `fileName` (resolved by the file service) while
    /// `on` is set; the file stays open and each line is written through at once, so it is
    /// complete after a crash. A file removed or replaced meanwhile is made again.
    static void EnableAutoSaveToFile(bool on, const char* fileName);
    /// Writes the whole log to `fileName`, replacing it; false (with a warning) when it fails.
    static bool SaveToFile(const char* fileName);

    /// The modal log window, installed by the window layer: shows the log in a mode and returns
    /// the button pressed. Without one (headless) nothing is shown and the result is -1.
    using WindowFn = int (*)(Mode::Enum mode);
    static WindowFn s_Window;
};

} // namespace comms
