#include "retopo/polysculpt/SculptToolInstall.h"

#include "ui/tools/PlacedTool.h"

void InstallSculptTool() {
    PlacedTool::Place(14, "SculptTool", 35, "SCULPT_TOOL_HINT");
}
