/*
 * Connects the spline box code to the volume, paint mesh and pen code by filling SplineBoxHooks
 * with short forwarding functions. The pen entries look up the current shape at every call, so
 * changing the pen needs no new install.
 */
#include "app/SplineBoxInstall.h"

#include "MC/curves/SplineBoxHooks.h"
#include "MC/tool/VoxelCurveHooks.h"
#include "MC/tool/VoxelSculptTool.h"
#include "MC/volume/VolumeObject.h"
#include "paint/brush/BasicPenShape.h"
#include "paint/mesh/MeshDrawing.h"
#include "paint/mesh/PolyMesh.h"
#include "ui/tools/PenFrameState.h"

namespace {

// Gives null when there is no shape or it is of another class, so each caller tests the result.
BasicPenShape* CurrentShape() { return dynamic_cast<BasicPenShape*>(PenFrameState::CurrentShapePtr); }

}  // namespace

void InstallSplineBoxHooks() {
    using H = SplineBoxHooks;
    H::MergeModelSymm = [](VolumeObject& v, comms::cMeshConatainer* mesh, const comms::cMat4& m, int mode, bool pass,
                           bool separate, int negatives, int object) {
        v.MergeModelSymm(mesh, m, mode, pass, separate, negatives, object);
    };
    H::SetShaderDefaults = SetShaderDefaults;
    H::SubdivideMesh = VoxelSculptTool::SubdivideMesh;
    // Without a tool instance the answer is false.
    H::DrawPreviewAsObj = [] { return VoxelSculptTool::Instance != nullptr && VoxelSculptTool::Instance->DrawPreviewAsObj(); };
    H::PutPointOnSurface = [](comms::cVec3 point, comms::cVec3 dir) {
        unsigned face = 0;
        return PMS.PutPointOnSurface(point, dir, face, nullptr, false, false, false);
    };
    H::SetSurfacePick = [](comms::cVec3 point) {
        PMS.LastPick.Pos = point;
        PMS.LastPick.Hit = true;
        // Only a position is known here, so no face index is carried over from an earlier pick.
        PMS.LastPick.Face = -1;
    };
    H::PenShapeWeight = [](float x, float y, float& weight) {
        const BasicPenShape* shape = CurrentShape();
        // Without a shape the caller's weight stays untouched and the result is false.
        if (shape != nullptr) weight = shape->GetWeight(x, y);
        return shape != nullptr;
    };
    // The pointer leads into the current shape, so writing through it changes that shape.
    H::PenRotationAmplitude = []() -> float* {
        BasicPenShape* shape = CurrentShape();
        return shape != nullptr ? &shape->RotationAmplitude : nullptr;
    };
    H::PenRotateAlongMotion = []() -> bool* {
        BasicPenShape* shape = CurrentShape();
        return shape != nullptr ? &shape->RotateAlongMotion : nullptr;
    };
    H::SplinesFolder = [] { return VoxelCurveHooks::SplinesFolder != nullptr ? VoxelCurveHooks::SplinesFolder() : nullptr; };
}
