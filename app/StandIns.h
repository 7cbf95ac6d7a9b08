/// Stand-ins for what the frame calls in subsystems that have not landed yet (the main
/// interface, navigation and the render room's background). Each issue that
/// builds one of them removes its stand-in here.
#pragma once

#include "framework/core/Rct.h"

/// Clears the area (window pixels, y down) of the current target to a plain background colour.
void RenderBackground(const Rct& viewport, float);
void ProcessNavy();
