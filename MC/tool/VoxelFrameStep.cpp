// The voxel tool's per-frame step: the upkeep of mode, volume and toolset, the per-frame steps of
// the modes with gizmos, panels and curves of their own, the stroke points of the frame joined to
// the previous frame's, the motion test, the stroke context, the run of the current mode's
// operation and the gizmo post-step; and the tool's draw hook.
#include "MC/sculpt/VoxelSculptToolState.h"
#include "MC/tool/PenTextures.h"
#include "MC/tool/StrokeContinuity.h"
#include "MC/tool/VoxelFrameStepHooks.h"
#include "MC/tool/VoxelFrameUpkeep.h"
#include "MC/tool/VoxelSculptTool.h"
#include "MC/picking/VoxelPickHooks.h"
#include "MC/surface/GlobalTCView.h"
#include "MC/surface/HalfEdgeMesh.h"
#include "MC/surface/VoxelFrame.h"
#include "MC/volume/ParallelVOB.h"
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

// A per-frame step of a part that may not be installed.
void Run(void (*step)()) {
    if (step != nullptr) step();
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

// Shift smooths instead of running the mode: the surface of a volume in surface mode and in the
// surface modes, else the voxels. The move mode smooths the voxels only once its moved surface
// has been written back. True when a smoothing took the frame.
bool SmoothingModifier(VolumeObject& v, int mode, const VoxelStrokeContext& context) {
    const bool surfaceCapable = VoxelSculptTool::IsSurfaceToolMode(mode);
    const bool surface = v.SurfMode || (mode != 17 && surfaceCapable && mode != 14 && mode != 15 && mode != 16);
    if (!_SHIFT()) return false;
    if (surface) {
        KeptPen kept;
        PenFrameState::DeepDegree = 0;
        if (H::SurfaceSmoothing != nullptr) H::SurfaceSmoothing(mode, context);
        return true;
    }
    const bool forced = mode == 17;
    const bool pending = forced && v.PendingSurfChanges;
    if (pending || (surfaceCapable && !forced)) return false;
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
    KeepSurfaceCapableMode();
    KeepVisibleCurrentVolume();
    v = CurVObj;
    const int mode = S::CurrentMode;
    SHandler.TransposeFlag = mode != 16;
    Run(H::ShiftReferencePlane);
    if (mode == 14) Run(H::MeasureStep);
    if (mode == 24 && H::CollectAxialVolumes != nullptr) H::CollectAxialVolumes(RootVTree.find(v));
    if (mode == 23 && H::ProcessWrap != nullptr) H::ProcessWrap(v);
    Run(H::ProcessStampMode);
    Run(H::OnStampModeDraw);

    PenPointList points;
    if (TrajectoryEngineMode(mode) || SupportStrokeExtrusion() || SupportStrokeAirbrush()) {
        Run(H::CreateTrajectory);
    } else if (H::ConstructTrajectory != nullptr) {
        H::ConstructTrajectory(points);
    }
    stroke.Join(points, Widgets::lPressed);
    SyncPenTextures();
    Run(H::ProcessPrimitivesCreation);
    if (mode == 31) Run(H::SketchMeshSquare);
    if (CurVObj != nullptr) Run(H::EstimatePolycount);
    Run(H::ProcessVoxTree);
    RebuildToolsetOnModeChange(*this, mode);
    const bool picked = H::PickValid != nullptr && H::PickValid();
    if (Widgets::lPressed && picked && CurVObj != nullptr && VoxelPickHooks::PickPoint != nullptr)
        CurVObj->LastPickPoint = *VoxelPickHooks::PickPoint;

    const bool moved = motion.Moved(Widgets::MouseX, Widgets::MouseY, PenFrameState::PenPressureType, S::MoveBasedGrowth);
    if (mode == 26) Run(H::CHOOSE_LOGO);
    Run(H::ProcessHandlers);
    if (mode == 32 || mode == 38) {
        if (H::CurveStep != nullptr) H::CurveStep(mode);
    } else {
        PrevActiveH = false;
    }
    TakeChosenFiles(*this, mode);

    v = CurVObj;
    if (v != nullptr) {
        v->ProcessMeshChange();
        if (mode == 17 && !v->SurfMode && !Widgets::lPressed && v->PendingSurfChanges) v->ApplyMeshChange(false);
        if (picked) {
            const VoxelStrokeContext context = StrokeContext(*v, moved, mode);
            v->FillSign = 0;
            if (Widgets::lPressed && !_NAVY() && !BasicTool::Locked && !SmoothingModifier(*v, mode, context))
                RunOperation(mode, points, context);
        }
    }
    if (H::TransformPostStep != nullptr) H::TransformPostStep(mode);
    MPrev1 = mode == 21 || mode == 22 ? Placer.PlacerTransform : SHandler.LiveTM;
    Placer.DragStarted = false;
}

void VoxelSculptTool::DrawMesh() {
    if (!S::Activated || ShowSimpPreview()) return;
    // The panel is rebuilt whenever the shown option groups or the tool's structure change.
    // Summed as unsigned: the two words may overflow an int, and the sum only has to differ.
    static unsigned shownHash = 0;
    const unsigned hash = unsigned(GetClassMask()) + unsigned(GetClassHW(this, this));
    if (hash != shownHash) {
        shownHash = hash;
        BasicTool::RecreateInterface();
    }
    Run(H::PreRenderRawMesh);
    TestMCubes();
    if (S::CurrentMode == 16 && S::TransposeStage == 1 && S::TRN_MODE != 3) {
        if (VoxelPickHooks::PickPoint != nullptr) S::TransposePt2 = *VoxelPickHooks::PickPoint;
        comms::rsLine(S::TransposePt1, S::TransposePt2, 0xFFFF0000);
        comms::rsFlush(true, true, true, true);
        DrawCoolScreenSphere(S::TransposePt1, 4, 0xFFFFFFFF);
        DrawCoolScreenSphere(S::TransposePt2, 6, 0xFFFF0000);
    }
    GlobalTCRender();
}

ToolBox VoxelSculptTool::GetVisibleAABB() {
    ToolBox box{comms::cVec3::Zero, comms::cVec3::Zero};
    comms::cVec3 min, max;
    if (ToolRegistryHooks::SceneMeshBox != nullptr && ToolRegistryHooks::SceneMeshBox(min, max)) box = ToolBox{min, max};
    return box;
}
