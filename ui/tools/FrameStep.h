/// `TestObj`, the application's per-frame step: first-frame set-up, the window title, rebuilding
/// the interface, the pen's per-frame state (FramePenSteps), switching, running and drawing the
/// active tool, overlays, autosave, the command line and dropped files. Also the title and
/// autosave rules on their own, for callers and tests.
/// Main thread only; re-entered by the nested frames of modal message boxes.
#pragma once

#include "framework/core/cVec4.h"
#include "ui/tools/FrameHooks.h"

class BaseWidget;

/// Background widgets behind the interface; `Bkgr1` carries the status hint.
extern BaseWidget* Bkgr;
extern BaseWidget* Bkgr1;
/// The interface is not drawn while set (shared with the widgets' render bridge).
extern bool& HideInterface;
extern bool gmNeedRestore;
extern float WorldCenter[3];
extern bool DrawToolDone;
/// Path of the scene last opened or saved; empty when none.
extern char LastMeshName[512];
extern float PrevPR, PrevPD;
/// The tablet's eraser end touches in this frame.
extern bool EraserPressed;
/// The stroke random seed, from the mouse position of the frame.
extern int StartRandom;

void TestObj();
/// Test seam: the next frame runs the first frame's set-up again, for a test that has freed the
/// widgets the last one made (the frame step no longer points at them).
void RestartFirstFrame();

/// "name* - build" for a changed scene, "name - build", or only the build title without a file;
/// the file part is reduced to its bare name.
void BuildWindowTitle(const char* lastMeshName, const char* modelFile, bool changed, const char* build, char* out,
                      int size);

/// Saves a new autosave and keeps `numAutosaves` of them ("UserData\\autosave.hrb" the newest,
/// "UserData\\autosave%d.hrb" older): the scene is written beside its target first, and the older
/// files move only once it is complete, so a failed save keeps every earlier autosave. False
/// when the save failed.
bool RotateAutosaves(int numAutosaves, bool (*save)(const char* path));
