/// Small queries and state of the volume commands: the axis-swap rule of loaded models and the
/// voxel tool's last voxel-mode and surface-mode modes.
#pragma once

/// False when the path names a "VoxStamps" or "ToolsPresets" folder in any letter case.
bool AllowSwapYZ(const char* path);

// The tool's mode before it entered surface mode, and the surface mode it enters next
// (`VoxPrevTool`, `SurfPrevTool`), are shared with the layers panel.
#include "MC/volume/LayerPanelState.h"
