// The voxel tool's per-frame step: the stroke points of the frame joined to the previous frame's,
// the motion test, the stroke context and the run of the current mode's operation.
#include "MC/sculpt/VoxelSculptToolState.h"
#include "MC/tool/StrokeContinuity.h"
#include "MC/tool/VoxelFrameStepHooks.h"
#include "MC/tool/VoxelSculptTool.h"
#include "MC/volume/ParallelVOB.h"
#include "MC/volume/VolumeObject.h"
#include "MC/volume/VoxTreeBranch.h"
#include "framework/platform/KeyState.h"
#include "ui/tools/ModificatorState.h"
#include "ui/tools/PenFrameState.h"
#include "ui/widgets/Widgets.h"

namespace {

using S = VoxelSculptToolState;
using H = VoxelFrameStepHooks;
using SM = SurfaceModificatorState;

// The modes in which the trajectory engine builds the stroke itself.
bool TrajectoryEngineMode(int mode) {
    switch (mode) {
        case 40: case 43: case 45: case 47: case 48: case 49: case 50: case 52: case 53: case 54: return true;
        default: return false;
    }
}

VoxelStrokeContext StrokeContext(const VolumeObject& v, bool moved, int mode) {
    VoxelStrokeContext c;
    c.CurrPos = SM::CurrPos;
    c.PrevPos = SM::PrevPos;
    v.TransformPtInv(c.CurrPos);
    v.TransformPtInv(c.PrevPos);
    c.Normal = SM::LastNormal;
    c.PrevNormal = SM::PrevN;
    v.TransformNrmInv(c.Normal);
    v.TransformNrmInv(c.PrevNormal);
    c.PrevRadius = SM::PrevR;
    c.Radius = SM::Radius;
    c.PenRadius = PenFrameState::PenRadius;
    v.TransformScalarInv(c.PrevRadius);
    v.TransformScalarInv(c.Radius);
    v.TransformScalarInv(c.PenRadius);
    if (H::AllowDepthVariation == nullptr || H::AllowDepthVariation()) {
        c.PrevPressure = SM::PrevPressure;
        c.Pressure = SM::Pressure;
    }
    c.Moved = moved;
    const bool invertedByDefault = mode >= 0 && mode < S::kNumInvertibleModes && S::InvertAtoolAction[mode];
    c.Invert = _CTRL() != invertedByDefault;
    return c;
}

// The mode's operation with the pen values it may change put back afterwards.
void RunOperation(int mode, const PenPointList& points, const VoxelStrokeContext& context) {
    EnsureFinishedPVB();
    VolumeObject::IgnoreDropUndo = false;
    const float deep = PenFrameState::DeepDegree, smooth = PenFrameState::SmoothDegree;
    PenShapeFrameState* shape = PenFrameState::CurrentShapePtr;
    const bool backFaces = SM::IgnoreBackFaces;
    if (H::RunModeOperation != nullptr) H::RunModeOperation(mode, points, context);
    PenFrameState::DeepDegree = deep;
    PenFrameState::SmoothDegree = smooth;
    PenFrameState::CurrentShapePtr = shape;
    SM::IgnoreBackFaces = backFaces;
}

}  // namespace

void VoxelSculptTool::Process() {
    static StrokeContinuity stroke;
    static PenMotion motion;
    VolumeObject* v = CurVObj;
    if (v == nullptr) return;
    if (BaseClass::InvisibleMode) Widgets::lPressed = false;
    const int mode = S::CurrentMode;

    PenPointList points;
    if (TrajectoryEngineMode(mode) || SupportStrokeExtrusion() || SupportStrokeAirbrush()) {
        if (H::CreateTrajectory != nullptr) H::CreateTrajectory();
    } else if (H::ConstructTrajectory != nullptr) {
        H::ConstructTrajectory(points);
    }
    stroke.Join(points, Widgets::lPressed);

    const bool moved = motion.Moved(Widgets::MouseX, Widgets::MouseY, PenFrameState::PenPressureType, S::MoveBasedGrowth);
    if (H::PickValid != nullptr && H::PickValid()) {
        const VoxelStrokeContext context = StrokeContext(*v, moved, mode);
        if (Widgets::lPressed && !_NAVY() && !BasicTool::Locked) RunOperation(mode, points, context);
    }
}
