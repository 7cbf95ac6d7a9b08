/// Application callbacks and statics that the platform layer reads: the user data folder derived
/// from the home folder, the hook through which the file service shows the program folder to
/// the application, and the start-up hooks through which the window module reaches the render
/// device and the application, both built above this layer and installed by the program.
#pragma once

#include "framework/core/cStr.h"

/// The user data folder when start-up derived it from the home folder; empty otherwise.
extern comms::cStr cMain_WorkPath;

namespace comms {

class cImage;

/// Called by the file service with the program folder before it builds its default source; the
/// application may change the folder (it leaves it as it is).
void cMain_OnInitPath(cStr* folder);

/// What the window module calls at its fixed points. The program fills these before it calls
/// `cLinuxMain_Main`; a null hook does nothing (or answers as noted).
struct cMainHooks {
    /// Creates the OpenGL render device, installs it and starts it on the current context;
    /// false when it cannot start (null: no renderer can start).
    static inline bool (*StartRenderer)() = nullptr;
    /// Frees the renderer and its device.
    static inline void (*FreeRenderer)() = nullptr;
    /// Whether a render device is installed (null: none).
    static inline bool (*HasRenderer)() = nullptr;

    /// Before the window exists: log file, settings, class explorer.
    static inline void (*OnPreInit)() = nullptr;
    /// Once the renderer and audio run.
    static inline void (*OnInit)() = nullptr;
    /// One application frame over the drawing area of that size; it presents the frame.
    static inline void (*OnRender)(int width, int height) = nullptr;
    /// After a close request: true lets the program quit (null: it may).
    static inline bool (*OnClose)() = nullptr;
    /// After the main loop, and before every exit of a quitting program: saves the settings.
    static inline void (*OnFree)() = nullptr;
    /// The last thing before `main` returns.
    static inline void (*OnPostFree)() = nullptr;
    /// From the crash handler, on the faulting thread: logs the crash and saves the scene.
    static inline void (*OnCrash)() = nullptr;
    /// The settings' full-screen member, which the frame loop follows (null: windowed).
    static inline bool* FullScreen = nullptr;
    /// A local file was dropped on the window; null means the downloaded image in `DropImage`.
    static inline void (*OnDrop)(const char* path) = nullptr;
    /// A web address that names no image was dropped.
    static inline void (*OnDropURL)(const char* url) = nullptr;
    /// The application's image that a downloaded drop is decoded into (null: downloads are
    /// not decoded).
    static inline cImage* DropImage = nullptr;
};

} // namespace comms
