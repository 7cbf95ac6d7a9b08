/// The application's answers to the platform's fixed points: before the window, after the
/// renderer (user data folder, viewer, interface bridges, vertex formats, shaders), closing,
/// shutdown, crash, and drops on the window.
#pragma once

#include "framework/render/AppVertexFormats.h"

namespace comms {
class cImage;
} // namespace comms

/// When set, a crash saves nothing.
extern bool IgnoreCrash;

namespace comms {

/// An image downloaded from a dropped web address, saved to a file by `cMain_OnDrop(null)`.
extern cImage cMain_OnDropImage;

/// The settings object's buttons and the free viewer's gamepad switch, answered by the layers
/// that own them.
void cMain_InstallSettingsHooks();
void cMain_OnPreInit();
void cMain_OnInit();
/// Registers the application's four vertex formats with the renderer, storing their ids.
void cMain_RegisterVertexFormats();
/// True lets the program quit.
bool cMain_OnClose();
void cMain_OnFree();
void cMain_OnPostFree();
/// Logs the crash and saves the scene; runs on the faulting thread.
void cMain_OnCrash();
/// Opens, imports or loads a dropped file; null saves the downloaded image as
/// "Temp/tmpimage%d.tga" (the clock in milliseconds) and opens that.
void cMain_OnDrop(const char* path);
/// A dropped web address that names no picture: the main interface warns.
void cMain_OnDropURL(const char* url);
/// The main interface's answer to a download's byte count so far (nothing calls it at present).
bool cMain_OnDownloadProgress(int bytes);
/// Reads the window placement from "window.txt" in the user folder: true when at least four
/// values were read and they make a rectangle; a non-zero fifth value negates the fourth.
bool cMain_OnSetInitialWindowSize(int* x0, int* y0, int* x1, int* y1);

} // namespace comms
