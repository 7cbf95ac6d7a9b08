/// Reading and writing the options' XML files: every reader reports a damaged file once, by
/// its name, and loads nothing of it; every file is written whole beside its target first, and
/// only when its bytes change.
#pragma once

#include <string>

class BaseClass;
class BasicFileDialog;

/// The path of a file of the user folder.
std::string UserOptionsPath(const char* name);
/// Reads `object` from the file. False for a missing, empty or damaged file, which changes
/// nothing; a damaged one is logged once with its name.
bool ReadOptionsFile(BaseClass& object, const char* path);
/// Writes `object` to the file as its own `WriteToFile` does (whole beside the target, synced,
/// then renamed over it), unless the file already holds exactly those bytes: then nothing is
/// written. False when a needed write fails (the old file is kept).
bool WriteOptionsFile(BaseClass& object, const char* path);
/// The texture id of a file name; -1 when it cannot be had.
int OptionsTextureID(const char* name);
/// Shows a file dialog of the main interface from `start` (the plain dialog before the interface
/// exists); true when a file was chosen, then held by the dialog.
bool ShowOptionsFileDialog(BasicFileDialog& dialog, const char* start);
