// The least form of the camera presets until the standard pen tool lands: there are no presets
// yet, so adding, deleting and stepping change nothing.
#include "paint/tools/StdPenTool.h"

void StdPenTool::AddCamShortcut() {}
void StdPenTool::DelCamShortcut(int) {}
void StdPenTool::ActivateCamShortcut(int, bool) {}
