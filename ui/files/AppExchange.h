/// The outbound side of the exchange with other applications: the linked applications of the
/// exchange folder's sub-folders, the commands that export to them, and the result files.
#pragma once

#include "framework/core/cStr.h"

#include <string>

/// Rebuilds `AppLinks` from the sub-folders of "Exchange/" that hold a "run.txt".
void ListAppLinks();
/// Starts linked application `index` unless it runs already and asks for the output file; true
/// with the chosen path in `out`, false when cancelled or when there is no such application.
bool GetExpFileName(int index, comms::cStr& out);
/// Menu commands: export the paint mesh, the voxel scene or the retopology mesh to linked
/// application `index`.
void SaveChangedFilesEx(long long index);
void SaveChangedVoxelFilesEx(long long index);
void SaveRetopoFilesEx(long long index);
/// Writes "Exchange/textures.txt" and "Exchange/last_saved_hrb_file.txt", then `text` (no line
/// end) into the file `noticePath` (`WriteExchangeAnswers`).
void PostExport2(comms::cStr& text, comms::cStr& noticePath);

/// A setting file of an application's sub-folder read whole without its trailing line ends and
/// blanks; `fallback` when it is missing or empty.
std::string ReadLinkSetting(const std::string& path, const char* fallback);
