/// The folder texts that the scene and model dialogs share across commands, and the dialog run
/// that every file command goes through: remembered folder in, dialog, remembered folder out.
#pragma once

#include <cstddef>
#include <string>

class BasicFileDialog;

/// The scene dialogs' folder (open and save), 512 characters, "UserData\" at start.
extern char tempsm[512];
/// The object dialogs' folder, 512 characters, "UserData\" at start.
extern char ObjDir[512];

/// Shows `dialog` in `folder` (a buffer of `size` bytes): `EnsureUD` on the buffer, then the
/// folder remembered under `key` copied into it; a confirmed dialog is remembered under the key
/// again. True with the chosen path in `chosen`; a cancelled dialog changes nothing else.
bool ShowCommandDialog(BasicFileDialog& dialog, const char* key, char* folder, std::size_t size, std::string& chosen);

/// The extensions of the mesh codecs that can import, in registration order, joined by ","
/// (the model filters' name) or as "*.ext" joined by ";" (their patterns).
std::string ImportNameList();
std::string ImportPatternList();
