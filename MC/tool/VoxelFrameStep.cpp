// The voxel tool's per-frame step: a visible current volume, the toolset after a mode change, the
// stroke points of the frame joined to the previous frame's, the motion test, the stroke context
// and the run of the current mode's operation; and the tool's draw hook.
#include "MC/sculpt/VoxelSculptToolState.h"
#include "MC/tool/PenTextures.h"
#include "MC/tool/StrokeContinuity.h"
#include "MC/tool/VoxelFrameStepHooks.h"
#include "MC/tool/VoxelSculptTool.h"
#include "MC/picking/VoxelPickHooks.h"
#include "MC/surface/VoxelFrame.h"
#include "MC/volume/ParallelVOB.h"
#include "MC/volume/VORenderQueue.h"
#include "MC/volume/VolumeObject.h"
#include "MC/volume/VoxTreeBranch.h"
#include "framework/platform/KeyState.h"
#include "framework/render/CoolSphere.h"
#include "framework/render/ImmediateBatches.h"
#include "ui/tools/ToolHooks.h"
#include "ui/widgets/BaseWidget.h"
#include "ui/widgets/MemberPanel.h"
#include "ui/tools/ModificatorState.h"
#include "ui/tools/PenFrameState.h"
#include "ui/widgets/Widgets.h"

namespace {

using S = VoxelSculptToolState;
using H = VoxelFrameStepHooks;
using SM = SurfaceModificatorState;

// A hidden current volume gives way, between strokes, to the nearest visible volume after it in
// render order, else to the nearest one before it; with none visible it stays.
void KeepVisibleCurrentVolume() {
    VolumeObject* v = CurVObj;
    if (v->Visible || _KEY(1)) return;
    DynArray<VORenderQueue, 15> order;
    RootVTree.ProcessNode(order, false, false);
    int at = -1;
    for (int i = 0; i < order.NValues && at < 0; ++i)
        if (order[i].Volume == v) at = i;
    if (at < 0) return;
    auto visible = [&](int i) { return order[i].Volume != nullptr && order[i].Volume->Visible; };
    int chosen = -1;
    for (int i = at + 1; i < order.NValues && chosen < 0; ++i)
        if (visible(i)) chosen = i;
    for (int i = at - 1; i >= 0 && chosen < 0; --i)
        if (visible(i)) chosen = i;
    if (chosen < 0) return;
    CurVObj = order[chosen].Volume;
    ++VolumeObject::RenderStamp;
}

// The toolset bar is rebuilt once on the first frame after every mode change.
void RebuildToolsetOnModeChange(VoxelSculptTool& tool, int mode) {
    static int previousMode = 0;
    if (mode == previousMode) return;
    previousMode = mode;
    BaseWidget* bar = ToolRegistryHooks::Toolset != nullptr ? ToolRegistryHooks::Toolset() : nullptr;
    if (bar == nullptr) return;
    bar->DestroySubWidgets();
    tool.CreateToolset();
    ResizeToolset();
}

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

// The pen values an operation may change, put back when it ends.
class KeptPen {
public:
    ~KeptPen() {
        PenFrameState::DeepDegree = deep;
        PenFrameState::SmoothDegree = smooth;
        PenFrameState::CurrentShapePtr = shape;
        SM::IgnoreBackFaces = backFaces;
    }

private:
    float deep = PenFrameState::DeepDegree, smooth = PenFrameState::SmoothDegree;
    PenShapeFrameState* shape = PenFrameState::CurrentShapePtr;
    bool backFaces = SM::IgnoreBackFaces;
};

// The modes that edit the extracted surface whatever the volume's state.
bool SurfaceCapable(int mode) { return mode == 16 || mode == 17 || (mode >= 40 && mode <= 54); }

// Shift smooths instead of running the mode: the surface in the surface modes, else the voxels.
// True when a smoothing took the frame.
bool SmoothingModifier(VolumeObject& v, int mode, const VoxelStrokeContext& context) {
    if (!_SHIFT()) return false;
    const bool surface = SurfaceCapable(mode);
    if (mode != 17 && surface && mode != 14 && mode != 15 && mode != 16) {
        KeptPen kept;
        PenFrameState::DeepDegree = 0;
        if (H::SurfaceSmoothing != nullptr) H::SurfaceSmoothing(mode, context);
        return true;
    }
    const bool forced = mode == 17;
    if (surface && !forced) return false;
    EnsureFinishedPVB();
    v.PerformSmoothingSymm(context.CurrPos, context.Radius, 0, 0);
    return true;
}

// The mode's operation with the pen values it may change put back afterwards.
void RunOperation(int mode, const PenPointList& points, const VoxelStrokeContext& context) {
    EnsureFinishedPVB();
    VolumeObject::IgnoreDropUndo = false;
    if (H::ExtensionOnDraw != nullptr) H::ExtensionOnDraw();
    KeptPen kept;
    if (H::RunModeOperation != nullptr) H::RunModeOperation(mode, points, context);
}

}  // namespace

void VoxelSculptTool::Process() {
    static StrokeContinuity stroke;
    static PenMotion motion;
    VolumeObject* v = CurVObj;
    if (v == nullptr) return;
    if (BaseClass::InvisibleMode) Widgets::lPressed = false;
    if (H::ExtensionProcess != nullptr) {
        if (H::ExtensionNeedGlobalIndexing != nullptr && H::ExtensionNeedGlobalIndexing()) v->CreateIndexedStructure();
        H::ExtensionProcess();
    }
    KeepVisibleCurrentVolume();
    v = CurVObj;
    const int mode = S::CurrentMode;

    PenPointList points;
    if (TrajectoryEngineMode(mode) || SupportStrokeExtrusion() || SupportStrokeAirbrush()) {
        if (H::CreateTrajectory != nullptr) H::CreateTrajectory();
    } else if (H::ConstructTrajectory != nullptr) {
        H::ConstructTrajectory(points);
    }
    stroke.Join(points, Widgets::lPressed);
    SyncPenTextures();
    RebuildToolsetOnModeChange(*this, mode);

    const bool moved = motion.Moved(Widgets::MouseX, Widgets::MouseY, PenFrameState::PenPressureType, S::MoveBasedGrowth);
    if (H::PickValid != nullptr && H::PickValid()) {
        const VoxelStrokeContext context = StrokeContext(*v, moved, mode);
        if (Widgets::lPressed && !_NAVY() && !BasicTool::Locked && !SmoothingModifier(*v, mode, context))
            RunOperation(mode, points, context);
    }
}

void VoxelSculptTool::DrawMesh() {
    if (!S::Activated) return;
    // The panel is rebuilt whenever the shown option groups or the tool's structure change.
    static int shownHash = 0;
    const int hash = int(GetClassMask()) + GetClassHW(this, this);
    if (hash != shownHash) {
        shownHash = hash;
        BasicTool::RecreateInterface();
    }
    TestMCubes();
    if (S::CurrentMode == 16 && S::TransposeStage == 1 && S::TRN_MODE != 3) {
        if (VoxelPickHooks::PickPoint != nullptr) S::TransposePt2 = *VoxelPickHooks::PickPoint;
        comms::rsLine(S::TransposePt1, S::TransposePt2, 0xFFFF0000);
        comms::rsFlush(true, true, true, true);
        DrawCoolScreenSphere(S::TransposePt1, 4, 0xFFFFFFFF);
        DrawCoolScreenSphere(S::TransposePt2, 6, 0xFFFF0000);
    }
}
