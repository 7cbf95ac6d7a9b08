/// Application callbacks and statics that the platform layer reads: the user data folder derived
/// from the home folder, and the hook through which the file service shows the program folder to
/// the application.
#pragma once

#include "framework/core/cStr.h"

/// The user data folder when start-up derived it from the home folder; empty otherwise.
extern comms::cStr cMain_WorkPath;

namespace comms {

/// Called by the file service with the program folder before it builds its default source; the
/// application may change the folder (it leaves it as it is).
void cMain_OnInitPath(cStr* folder);

} // namespace comms
