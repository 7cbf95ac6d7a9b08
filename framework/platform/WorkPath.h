/// Where the program writes what it saves: the folder named by "MORV_FILES_PATH", else by the
/// first line of "morv_data_path.txt", else the home folder's "MorvaneV3". Start-up resolves it
/// once and makes it the write folder.
#pragma once

#include "framework/core/cStr.h"

namespace comms {

/// The folder named by the first line of a data-path text (at most 511 bytes are read; the line
/// ends at the first zero byte, CR or LF and loses them); empty when there is no such line.
cStr cMain_DataPathLine(const char* text, int length);

/// Resolves the user data folder, makes it (when missing) and makes it the write folder.
/// `cMain_WorkPath` receives it only when it came from the home folder; it is cleared otherwise.
cStr cMain_ResolveWorkPath();

} // namespace comms
