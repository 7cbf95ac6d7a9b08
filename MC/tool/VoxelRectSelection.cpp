// The voxel tool's answer to a finished rectangle or lasso outline: one operation of the current
// mode on the current volume (a surface selection, a clone, a split, hiding, a surface extrusion,
// a hole or a filled shape), with the pen's border and the volume's cell-hide flag changed only
// for the length of the call.
#include "MC/tool/VoxelSculptTool.h"
#include "MC/tool/VoxelInputHandling.h"

#include "MC/sculpt/BrushGlobals.h"
#include "MC/sculpt/PickPoolHooks.h"
#include "MC/sculpt/PolynomeBackground.h"
#include "MC/sculpt/RectangleCut.h"
#include "MC/sculpt/SymmetryCopies.h"
#include "MC/tool/RectSelectionHooks.h"
#include "MC/tool/ext/VoxelExtension.h"
#include "MC/picking/VoxelPickHooks.h"
#include "MC/volume/VolumeUndo.h"
#include "MC/volume/VoxTreeBranch.h"
#include "framework/platform/KeyState.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/cViewer.h"
#include "framework/render/cRender.h"
#include "ui/tools/PenFrameState.h"

namespace {

using H = RectSelectionHooks;

// The pen's border, raised to 4 pixels for the operation, and the operation's switches, put back
// however the operation ends.
class TemporaryRectState {
public:
    // The old width is saved before it is raised: 2 becomes 4 for the operation, while 6 stays as
    // it is.
    TemporaryRectState() {
        if (H::BorderWidth == nullptr) return;
        border = *H::BorderWidth;
        if (border < 4) *H::BorderWidth = 4.0f;
    }
    // Runs on every return path of the operation. The switches go back to false, not to earlier
    // values, and the volume stays null when there was no current one.
    ~TemporaryRectState() {
        if (volume != nullptr) volume->CellHide = false;
        vo_InvertSelWeight = false;
        vo_EnableBackPlane = false;
        if (H::BorderWidth != nullptr) *H::BorderWidth = border;
    }
    // A copy would have its own destructor and put the state back too early.
    TemporaryRectState(const TemporaryRectState&) = delete;
    TemporaryRectState& operator=(const TemporaryRectState&) = delete;

    /// The volume whose cell-hide flag the operation sets.
    VolumeObject* volume = nullptr;

private:
    float border = 0;
};

// Modes in which a finished outline does nothing. Mode 30 is the one a successful clone switches
// to, so a further outline leaves the placed clone alone.
bool IgnoredMode(int mode) {
    switch (mode) {
    case 21: case 22: case 30: case 32: case 37: case 38: return true;
    default: return false;
    }
}

// Without a viewer the direction falls back to +Z, so callers get a usable unit vector.
comms::cVec3 ViewDirection() { return GetViewer() != nullptr ? GetViewer()->Forward : comms::cVec3(0, 0, 1); }

comms::cVec3 ScenePickPoint() {
    return VoxelPickHooks::PickPoint != nullptr ? *VoxelPickHooks::PickPoint : comms::cVec3::Zero;
}

// The translation row of the selection's frame as a point.
comms::cVec3 FrameOrigin(const comms::cMat4& m) {
    // The fourth component divides the other three: (2, 4, 6) with 2 gives (1, 2, 3). Zero is left
    // undivided.
    comms::cVec3 q(m.m[12], m.m[13], m.m[14]);
    if (m.m[15] != 1 && m.m[15] != 0) q = q * (1.0f / m.m[15]);
    return q;
}

} // namespace

// Besides the surface modes, modes 5, 6 and 7 extrude the surface under the outline;
// OnRectSelectionEnd has to apply the mesh change for those itself.
bool VoxelSculptTool::SupportRectSurfDistortion() {
    return IsSurfaceToolMode(CurrentMode) || CurrentMode == 5 || CurrentMode == 6 || CurrentMode == 7;
}

// The extension is asked first and may take the outline whole. Otherwise shared state is prepared,
// the switch handles modes with an operation of their own, and what remains is tried as an
// extrusion, then a hole, then a filled shape.
void VoxelSculptTool::OnRectSelectionEnd(Rct rect) {
    if (BaseClass::InvisibleMode) return;
    if (VoxelExtension::Current != nullptr && VoxelExtension::Current->OnRectSelectionEnd(rect)) return;
    if (IgnoredMode(CurrentMode)) return;
    VolumeObject* v = CurVObj;
    if (v != nullptr && !IsSurfaceToolMode(CurrentMode)) {
        if (v->PickPool != nullptr) v->ClearSegSelection(*v->PickPool, false);
        v->ApplyMeshChange(v->SurfMode);
    }
    if (H::ClearSelectionBuffers != nullptr) H::ClearSelectionBuffers();
    // Declared before the later returns so that its destructor covers them; the volume is attached
    // once it is known not to be null.
    TemporaryRectState temporary;
    DropHideMode = CurrentMode == 19;
    if (H::AllowRoundingInCurveBuffer != nullptr) *H::AllowRoundingInCurveBuffer = BorderStyle < 2;
    if (v == nullptr) return;
    temporary.volume = v;
    v->CellHide = DropHideMode;
    const int shape = PenFrameState::SelectionMode;
    if ((shape == 2 || shape == 3 || shape == 5) && H::RasteriseOutline != nullptr) H::RasteriseOutline(DropHideMode);

    // These globals outlive the call and TemporaryRectState does not reset them, so a border set
    // by an earlier split would otherwise carry over into this operation.
    vo_Dest = nullptr;
    vo_EraseOld = true;
    vo_SplitBorder = 0;
    vo_AdditiveEraser = false;
    const int op = InvertedOperation();
    bool inverted = op != 0;

    switch (CurrentMode) {
    // Mode 10 reverses the meaning of the modifiers: code 0 counts as inverted and leads to the
    // hole branch, while 1 or 2 leads to the filled shape, unless the extrusion test takes the
    // mode first.
    case 10: inverted = !inverted; break;
    case 51:
    case 16: {
        comms::cRender::SetWorldMatrix(comms::cMat4::Identity);
        PickedPool* pool = GetPickPool(*v);
        if (pool == nullptr) return;
        TRN_Center = v->CreateRectSelectionSymm(ViewDirection(), *pool, CurrLsp, 0, op, CurrentMode == 51);
        // Mode 51 ends here and keeps the centre and frame in the volume's space; mode 16 goes on
        // to transform both points for the handler.
        if (CurrentMode == 51) return;
        comms::cVec3 q = FrameOrigin(CurrLsp);
        v->TransformPt(TRN_Center);
        v->TransformPt(q);
        SHandler.SetEnds(TRN_Center, q, 40);
        // Reset after the origin has been read into q, which would otherwise come out as zero.
        CurrLsp = comms::cMat4::Identity;
        return;
    }
    case 27:
    case 28: {
        vo_SplitBorder = SplitBorderWidth;
        comms::cVec3 centre;
        comms::cMeshConatainer* clone = v->CreateClone(&centre, CurrentMode == 27);
        // With no clone the mode and the placement stay unchanged.
        if (clone == nullptr) return;
        CurrentMode = 30;
        TransformMode = 1;
        OpenRawMesh(clone, false);
        // The bind point and the placer get the same centre, so the clone starts from the place it
        // was taken from.
        BindPoint = centre;
        Placer.Position = centre;
        return;
    }
    case 18:
        vo_SplitBorder = SplitBorderWidth;
        // Shift inverts the selection weight independently of the operation code: Shift alone may
        // leave the code at 0 and still swap the weight.
        vo_InvertSelWeight = _SHIFT();
        v->HideVoxRect(!inverted);
        return;
    case 29:
        vo_SplitBorder = SplitBorderWidth;
        v->SplitInTwo(true, true);
        return;
    default: break;
    }

    if (SupportRectSurfDistortion()) {
        float depth = PenFrameState::PenRadius * PenFrameState::DeepDegree;
        // The depth is converted to the volume's scale before use. A radius of 10 and a degree of
        // 0.5 give 5 before conversion, and the inverted operation pushes by the negative amount.
        v->TransformScalarInv(depth);
        v->ExtrudeSurfInRectSymm(ViewDirection(), inverted ? -depth : depth);
        if (!IsSurfaceToolMode(CurrentMode)) v->ApplyMeshChange(false);
        return;
    }
    // Mode 19 comes here with or without modifiers, because DropHideMode alone is enough.
    if (DropHideMode || inverted) {
        vo_InvertSelWeight = _SHIFT();
        MakeSymmOp(ApplyVHoles);
        return;
    }
    comms::cVec3 point = vo_FirstPick, direction = ViewDirection();
    if (PlaneMode()) {
        point = ScenePickPoint();
        direction = GetSSDir();
        // A zero direction is left alone, since it has no length to divide by.
        if (direction.Length() > 0) direction.Normalize();
    }
    vo_EnableBackPlane = CurrentMode == 10;
    // Point and direction are turned into the volume's space together, as the filled shape is
    // applied there.
    v->TransformPtInv(point);
    v->TransformNrmInv(direction);
    v->ApplyFilledRectSymm(point, direction);
}
