/// The run's lists of stored tool data files (one enumerator per kind, shown as a drop-down in
/// the tool's panel) and the progress display of long operations. The store and restore commands
/// themselves are `BasicTool::STORE_DATA` and `RESTORE_DATA`.
#pragma once

#include "ClassEngine/reflection/_str.h"

/// Adds `path` to the list of `kind` (once per file name): the first entry of an empty list is
/// "SELECT_FILE" (value 0), then "#<name>" with the file's 1-based place in `FileHistory`.
void RefineToolEnumerator(_str& kind, _str& path);
/// `BasicTool::ShowProgress` with the localised text of `textId`.
void ShowGlobalProgress(const char* textId, int done, int total);

/// The progress display's last update time (ms of the application clock), -1 before the first
/// call; and whether the scene is being saved after a crash (only the title shows progress then).
extern int PrevTime;
extern bool InPoorState;
