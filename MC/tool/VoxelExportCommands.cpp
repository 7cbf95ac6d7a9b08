// The voxel tool's export commands of the file menu: each waits for the background mesher, then
// asks for the file and writes it through the layer tree's export.
#include "MC/tool/VoxelSculptTool.h"

#include "MC/volume/ParallelVOB.h"
#include "MC/volume/VoxTreeBranch.h"
#include "framework/core/cMat4.h"
#include "framework/platform/CompatFiles.h"

#include <string>

namespace {

// Export kinds of `ExportVox`.
constexpr int kAllVisible = 0, kCurrentVolume = 1, kDenseQuads = 2;

void ExportToUserData(int kind) {
    EnsureFinishedPVB();
    const std::string folder = GetSafeUserFolder("UserData/");
    ExportVox(kind, comms::cMat4::Identity, folder.c_str());
}

} // namespace

void VoxelSculptTool::ExportScene() { ExportToUserData(kAllVisible); }

void VoxelSculptTool::ExportObject() { ExportToUserData(kCurrentVolume); }

void VoxelSculptTool::ExportDenseQuads() { ExportToUserData(kDenseQuads); }

void VoxelSculptTool::ExportPatternForMerge() {
    EnsureFinishedPVB();
    ExportVox(kCurrentVolume, comms::cMat4::Identity, "VoxStamps/Objects/");
    ObjectBrowser.Refresh();
}
