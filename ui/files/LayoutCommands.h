/// The readers of the files that the Window and Edit menus' layout, workspace and hotkey commands
/// open, and the folder their dialogs share; the commands themselves are
/// `PenInterface::WindowCmd`, reached through `FileCommands::WindowCmd`.
#pragma once

#include "ClassEngine/reflection/ClassArray.h"
#include "ClassEngine/reflection/_str.h"

class DocksLayout;
class OneHotKey;

/// Where those dialogs open, remembered under "LAYOUT"; "Layouts/" at start.
extern char TempLayout[256];

/// Each reads a file of its kind whole into an empty object; false for a missing or damaged file
/// and for one that is not of the kind, which the caller then must not apply. A page layout
/// needs a dock tree; a workspace is pairs of a page number 0 to 9 in plain digits and a layout
/// text that parses.
bool ReadPageLayout(const char* path, DocksLayout& layout);
bool ReadWorkspace(const char* path, ClassArray<_str>& items);
bool ReadHotkeys(const char* path, ClassArray<OneHotKey>& keys);
