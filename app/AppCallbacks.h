/// The application's answers to the platform's fixed points (before the window, after the
/// renderer, closing, shutdown, crash). Until the settings object, the tools and the interface
/// land, they do only what those fixed points need in any program.
#pragma once

/// When set, a crash saves nothing.
extern bool IgnoreCrash;

namespace comms {
void cMain_OnPreInit();
void cMain_OnInit();
/// True lets the program quit.
bool cMain_OnClose();
void cMain_OnFree();
void cMain_OnPostFree();
/// Logs the crash and saves the scene; runs on the faulting thread.
void cMain_OnCrash();
} // namespace comms
