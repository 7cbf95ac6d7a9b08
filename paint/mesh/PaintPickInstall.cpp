// The scene mesh's pick as the frame step, the selection input, the pen and the voxel code see it.
#include "paint/mesh/PaintPickInstall.h"

#include "MC/picking/VoxelPickHooks.h"
#include "MC/tool/VoxelFrameStepHooks.h"
#include "framework/render/cViewer.h"
#include "framework/render/IRenderSystem.h"
#include "paint/brush/PenHooks.h"
#include "paint/mesh/PolyMesh.h"
#include "ui/tools/FrameHooks.h"
#include "ui/tools/ToolHooks.h"

namespace {

bool PickedFace(int& face, int& parent) {
    const MeshPick& p = PMS.LastPick;
    if (!p.Hit || p.Face < 0 || p.Face >= PMS.Faces.NValues) return false;
    face = p.Face;
    const unsigned up = PMS.GetParent(face);
    parent = up == 0xFFFFFFFFu ? 0 : int(up);
    return true;
}

// Along the line of sight; pointed back at the viewer, so that the faces the viewer sees are
// left through their front, which the face grid's nearest search asks of a hit.
int PutPointOnSurface(comms::cVec3& point) {
    comms::cViewer* viewer = GetViewer();
    const comms::cVec3 dir = viewer != nullptr ? -viewer->Forward : comms::cVec3(0, 0, -1);
    unsigned face = 0xFFFFFFFFu;
    point = PMS.PutPointOnSurface(point, dir, face, nullptr, false, false, false);
    return int(face);
}

} // namespace

void InstallPaintPickHooks() {
    using F = FrameStepHooks;
    F::PolyMeshPick = [] { PMS.Pick(); };
    F::PickedFaceIndex = [] { return PMS.LastPick.Hit ? PMS.LastPick.Face : -1; };
    F::PickedFace = PickedFace;
    F::PutPointOnSurface = PutPointOnSurface;
    // A hit of the voxel surface by the voxel picking, and forgetting it once the frame used it.
    F::PickFromVolume = [] { return PMS.LastPick.VoxelMiss; };
    F::ClearVolumePick = [] { PMS.LastPick.VoxelMiss = false; };
    ToolSelectionHooks::PickPoint = [](comms::cVec3& point) {
        point = PMS.LastPick.Pos;
        return PMS.LastPick.Hit;
    };
    ToolSelectionHooks::PickInUV = [] { return PMS.LastPick.InUV; };
    PenHooks::MeshPickPoint = [] { return &PMS.LastPick.Pos; };
    PenHooks::MeshPickValid = [] { return PMS.LastPick.Hit; };
    VoxelPickHooks::PickPoint = &PMS.LastPick.Pos;
    VoxelPickHooks::Picked = &PMS.LastPick.Hit;
    VoxelPickHooks::PickedFace = &PMS.LastPick.Face;
    VoxelPickHooks::PickMissed = &PMS.LastPick.VoxelMiss;
    VoxelFrameStepHooks::PickValid = [] { return PMS.LastPick.Hit; };
}
