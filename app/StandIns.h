/// Stand-ins for what the frame calls in subsystems that have not landed yet (the main
/// interface, navigation and the render room's background). Each issue that
/// builds one of them removes its stand-in here.
#pragma once

#include "framework/core/Rct.h"

/// The main interface's answer to a dropped web address that names no picture.
void Interface_OnUrl(const char* url);
/// The main interface's download progress display: nothing is shown yet; true.
bool Interface_OnDownload(int bytes);
