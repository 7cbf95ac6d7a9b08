// The sample voxel menu item's command.
#include "MC/curves/NewMenuItemTest.h"

#include "MC/curves/SurfaceSmoothing.h"
#include "MC/volume/VoxTreeBranch.h"

void NewMenuItemTest::Perform(int) {
    if (CurVObj != nullptr) SubdivideMesh(CurVObj);
}
