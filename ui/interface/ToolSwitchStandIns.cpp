// The least forms of the tool switch and the symmetry choice that the menus bind, until the tool
// switching handlers land in their place.
#include "ui/interface/PenInterface.h"

#include "paint/brush/GeneralPen.h"
#include "paint/mesh/PolyMesh.h"
#include "ui/tools/BasicTool.h"

bool PenInterface::SwitchTool(long long index) {
    if (index == 0) BasicTool::ActivateTool("FreezeTool");
    else if (index == 1) BasicTool::ActivateTool("CutFace");
    return false;
}

bool PenInterface::SelectSymmetry(long long type) {
    if (type >= 0 && type <= 3) GeneralPen::SymmetryType = static_cast<int>(type);
    else if (type == 5) GeneralPen::SymmetryType = -1;
    else GeneralPen::SymmCenter = comms::cVec3::Zero;
    const ToolBox box = BasicTool::ActiveTool()->GetActiveAABB();
    PMS.Bounds.Min = box.Min;
    PMS.Bounds.Max = box.Max;
    return false;
}
