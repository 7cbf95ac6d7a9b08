// The sculpt tool's frame step and input: mode panels, gizmos and their configuration hash, the
// screen drag, the selection wireframe, the pass of the frame, handler clicks and undo steps.
#include "retopo/polysculpt/SculptTool.h"

#include "framework/core/cMath.h"
#include "framework/platform/KeyState.h"
#include "framework/render/CursorPos.h"
#include "framework/render/DrawFrame.h"
#include "framework/render/GizmoUse.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/ImmediateBatches.h"
#include "framework/render/cMoveTool.h"
#include "framework/render/cRotateTool.h"
#include "framework/render/cScaleTool.h"
#include "framework/render/cWidgets.h"
#include "paint/brush/GeneralPen.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/modificator/ScreenProjection.h"
#include "paint/modificator/SurfaceModificator.h"
#include "retopo/polysculpt/SculptMeshWalk.h"
#include "ui/interface/PenInterface.h"
#include "ui/widgets/Widgets.h"

#include <cmath>

// Turns mouse input and gizmo movement into one shared offset, DragDist, and lets the sculpt pool
// act on it. A press records the start point and calls the pool's StartDrag. Each frame Process
// then derives the offset from the cursor or the move gizmo before it calls Apply, so Apply sees
// this frame's value. Sculpt positions and offsets are kept in mesh units and multiplied by
// PMS.Scale for picking, gizmos and drawing; the start and gizmo positions are in world units. A
// cursor drag and a gizmo exclude each other through EnableDrag.
SculptTool m_SculptTool;
SculptPool SculptTool::scp;

namespace {

comms::cVec3 PickPoint() { return comms::cVec3(BasicTool::Pick.Point[0], BasicTool::Pick.Point[1], BasicTool::Pick.Point[2]); }

// The colour of a wireframe end from the vertex's degree.
unsigned WireColour(float degree) {
    // Half the level goes into the top byte: degree 1 gives 255 and 127, degree 0.5 gives 127 and
    // 63. From level 245, about degree 0.96, the colour turns from magenta to white.
    const int level = int(std::fabs(255.0f * degree));
    return (unsigned(level / 2) << 24) + (level < 245 ? 0xFF00FFu : 0xFFFFFFu);
}

} // namespace

void SculptTool::Activate() {
    ToolActive = true;
    SurfaceModificator::ClearSculptHash();
    scp.Enter();
}

void SculptTool::DeActivate() {
    comms::FreeGizmo(MoveTool);
    comms::FreeGizmo(RotTool);
    comms::FreeGizmo(ScaleTool);
    SurfaceModificator::ClearSculptHash();
    // Passing true marks leaving the tool; ApplyChangesBeforeSave passes false while the tool
    // stays in use.
    scp.ApplyChanges(true);
    ToolActive = false;
}

IconInfo SculptTool::GetIconInfo() {
    IconInfo icon;
    icon.Index = 35;
    return icon;
}

void SculptTool::CreateToolset() {
    PenInterface* ui = PenInterface::instance();
    ui->AddToolsetPenControls(true, true);
    ui->AddToolsetDeepControls(true);
}

bool SculptTool::IgnorePenRadius() {
    const int m = CurrentMode;
    return m == 0 || m == 2 || m == 4 || m == 5 || m == 6 || m == 7;
}

// Shift blocks a drag in both modes. In mode 1 the closed-object choice (SelMode 5) also passes
// the test, so one click can select an object and start dragging it.
bool SculptTool::AllowDragMode() {
    if (_SHIFT()) return false;
    if (CurrentMode == 0) return true;
    if (CurrentMode == 1) return SelMode > 1;
    return false;
}

bool SculptTool::AllowMoveHandler() {
    // While a cursor drag runs no gizmo is allowed, so Process frees it and builds a new one at
    // the current bind point after the button is released.
    if (EnableDrag) return false;
    if (CurrentMode == 2) return scp.CurrHandler != -1;
    if (CurrentMode == 1) return SelMode == 2;
    return false;
}

bool SculptTool::AllowRotHandler() { return !EnableDrag && CurrentMode == 1 && SelMode == 3; }

bool SculptTool::AllowScaleHandler() { return !EnableDrag && CurrentMode == 1 && SelMode == 4; }

comms::cVec3 SculptTool::GetMoveHandlerBindPoint() {
    const float scale = PMS.Scale;
    if (CurrentMode == 2 && scp.CurrHandler >= 0 && scp.CurrHandler < scp.HandlerList.NValues)
        return scp.HandlerList[scp.CurrHandler].Pos * scale;
    if (CurrentMode == 1) return scp.GetCenter(false) * scale;
    return comms::cVec3::Zero;
}

// The offset is the total since the gizmo was created, not the step since the last frame. With
// scale 2, a gizmo created at x = 10 and now at 16 gives 3.
void SculptTool::SetMoveHandlerBindPoint(comms::cVec3 p) { DragDist = (p - StartMPos) / PMS.Scale; }

void SculptTool::StartDragPoint(comms::cVec3 p) {
    EnableDrag = true;
    scp.StartDrag();
    StartPos = p;
    // The conversion works in place, so the world point is copied first. The third component is
    // kept for Process, which needs it to turn the cursor back into a world point.
    StartPosScr = p;
    WorldToScreenSpace2(StartPosScr);
    DragDist = comms::cVec3::Zero;
}

// The sign changes accumulate in the one vector d. The z flip sits in the a = b = 0 pass, which
// runs once for any mask. Mask 5 turns (1, 2, 3) into (-1, 2, -3).
comms::cVec3 SculptTool::MirrorDrag(comms::cVec3 d, int mask) {
    if (mask == 0) return d;
    for (int a = 0; a <= (mask & 1); ++a)
        for (int b = 0; b <= ((mask >> 1) & 1); ++b) {
            if (a == 0 && b == 0) {
                if (mask & 4) d.z = -d.z;
                continue;
            }
            if (a == 1) d.x = -d.x;
            if (b == 1) d.y = -d.y;
        }
    return d;
}

void SculptTool::Process() {
    // This start value matches none of the masks 1, 2 and 4 that GetClassMask returns, so the
    // first frame builds the interface.
    static unsigned CH = 0xFFFFFFFFu;
    static int phash = -1;
    const float scale = PMS.Scale;
    if (GetClassMask() != CH) {
        CH = GetClassMask();
        BasicTool::RecreateInterface();
    }
    if (!Widgets::lPressed) EnableDrag = false;
    HandlerStateChanged = false;
    // Condenses handler, mode, move mode and selection mode into one number; a change from the
    // last frame means the gizmos must be rebuilt. The arithmetic is unsigned, so CurrHandler = -1
    // wraps without undefined behaviour.
    const int h = int(unsigned(scp.CurrHandler) * 1235u + unsigned(CurrentMode) * 197101u +
                      unsigned(MoveMode) * 112251u + unsigned(SelMode) * 2391u);

    if (AllowMoveHandler()) {
        if (h != phash) comms::FreeGizmo(MoveTool);
        // Covers both a first use and the rebuild just above, and relies on FreeGizmo leaving the
        // pointer null.
        if (MoveTool == nullptr) {
            MoveTool = m_IRS.AddMoveTool();
            StartMPos = CurrPos = PrevCurrPos = GetMoveHandlerBindPoint();
            MoveTool->Bind(&CurrPos);
        }
        // The gizmo writes to CurrPos through its binding, so a difference from the previous copy
        // is how a user's move is noticed.
        if (comms::cVec3::Distance(PrevCurrPos, CurrPos) > 0) {
            SetMoveHandlerBindPoint(CurrPos);
            HandlerStateChanged = true;
            PrevCurrPos = CurrPos;
        }
    } else {
        comms::FreeGizmo(MoveTool);
    }
    if (AllowRotHandler()) {
        if (h != phash) comms::FreeGizmo(RotTool);
        if (RotTool == nullptr) {
            RotTool = m_IRS.AddRotateTool();
            StartMPos = CurrPos = GetMoveHandlerBindPoint();
            CurrAngle = PrevAngle = comms::cAngles(0, 0, 0);
            RotTool->Bind(&CurrAngle, &CurrPos, comms::cSpace::Enum(0));
        }
        if (comms::GizmoValueDiffers(CurrAngle, PrevAngle)) {
            HandlerStateChanged = true;
            PrevAngle = CurrAngle;
        }
    } else {
        comms::FreeGizmo(RotTool);
    }
    // A new configuration starts a new drag in the pool, before Apply further down can run with
    // it.
    if (h != phash) scp.StartDrag();
    if (AllowScaleHandler()) {
        if (h != phash) comms::FreeGizmo(ScaleTool);
        if (ScaleTool == nullptr) {
            ScaleTool = m_IRS.AddScaleTool();
            StartMPos = CurrPos = GetMoveHandlerBindPoint();
            CurrAngle = PrevAngle = comms::cAngles(0, 0, 0);
            CurrScale = PrevScale = comms::cVec3(1, 1, 1);
            ScaleTool->Bind(&CurrScale, &CurrAngle, &CurrPos);
        }
        if (comms::GizmoValueDiffers(CurrAngle, PrevAngle) || comms::GizmoValueDiffers(CurrScale, PrevScale)) {
            HandlerStateChanged = true;
            PrevAngle = CurrAngle;
            PrevScale = CurrScale;
        }
    } else {
        comms::FreeGizmo(ScaleTool);
    }
    // Stored only after all three gizmo blocks have compared against the old value; storing it
    // earlier would leave a later gizmo at its old bind point.
    phash = h;

    if (AllowDragMode() && EnableDrag) {
        POINT cursor{};
        GetCursorPos2(&cursor);
        // The cursor supplies x and y while the third component stays that of the press, so the
        // drag keeps the depth at which it began.
        comms::cVec3 w(float(cursor.x), float(cursor.y), StartPosScr.z);
        ScreenToWorldSpace(w);
        DragDist = (w - StartPos) / scale;
        DragDistN = MirrorDrag(DragDist, GeneralPen::SymmetryMask);
    }

    if (CurrentMode == 1 || (CurrentMode == 2 && ShowSelection)) {
        rsRestoreShader();
        rsEnableZ(true);
        const bool all = SelMode == 0 || CurrentMode == 2;
        PolyMesh& m = PMS;
        std::vector<ChainCorner> chain;
        int lines = 0;
        for (int i = 0; i < scp.SelFaceList.NValues; ++i) {
            const int f = scp.SelFaceList[i];
            // The flag list can be shorter than the face index; such a face counts as having no
            // flagged edges and is drawn only when all edges are wanted.
            const unsigned char flags = f < scp.FaceEdgeFlags.NValues ? scp.FaceEdgeFlags[f] : 0;
            if (!all && flags == 0) continue;
            ReadChain(m, f, chain);
            for (size_t j = 1; j < chain.size(); ++j) {
                const int v = chain[j].Vertex, u = chain[j - 1].Vertex;
                // Chain corners may be negative or lie beyond the degree list, and both ends index
                // SelDegree below.
                if (v < 0 || u < 0 || v >= scp.SelDegree.NValues || u >= scp.SelDegree.NValues) continue;
                // Faces wound the same way meet a shared edge in opposite directions, so u > v
                // draws it once: edge 3-7 is drawn where u is 7 and skipped where u is 3. Bit j of
                // the flags stands for the edge from corner j - 1 to j, and a byte has no bit past
                // 7.
                if (!(u > v) || !(all || (j < 8 && (flags >> j) & 1))) continue;
                ::rsLine(VertexPosition(m, v) * scale, VertexPosition(m, u) * scale, WireColour(scp.SelDegree[v]),
                       WireColour(scp.SelDegree[u]));
                // Flushing after the 10001st line keeps the batch bounded on large selections.
                if (++lines > 10000) {
                    rsFlush(true, true, true, true);
                    lines = 0;
                }
            }
        }
        rsFlush(true, true, true, true);
    }

    // An allowed gizmo runs the pass on each frame, even when it has not moved;
    // HandlerStateChanged tells the two cases apart.
    if ((BasicTool::Pick.Hit && Widgets::lPressed && !BasicTool::Locked) || EnableDrag || AllowMoveHandler() ||
        AllowRotHandler() || AllowScaleHandler())
        Apply();

    if (CurrentMode == 1 && SelMode == 1) {
        rsEnableZ(false);
        rsRestoreShader();
        if (NumSelPoints == 1 && BasicTool::Pick.Hit)
            DrawThickLine(SelPoints[0] * scale, PickPoint(), 0xFFFF00FFu, 0xFFFFFF00u, 4);
        // The line is flushed while the depth test is still off, so the mesh cannot hide it; only
        // then is the test restored.
        rsFlush(true, true, true, true);
        rsEnableZ(true);
    }
    if (CurrentMode == 2) scp.DrawHandlers(PickPoint());
    if (!_KEY(1)) scp.TryUndo();
}

bool SculptTool::OnLMB_Down() {
    const float scale = PMS.Scale;
    const bool hit = BasicTool::Pick.Hit;
    if (CurrentMode == 2) scp.OnClickOnHandlers(PickPoint());
    if (CurrentMode == 1 && SelMode == 1 && hit) {
        // The first click stores an end of the gradient in mesh units; the second completes the
        // pair, applies it and resets the count for the next one.
        if (NumSelPoints < 2) SelPoints[NumSelPoints++] = PickPoint() / scale;
        if (NumSelPoints == 2) {
            scp.Set2PSelection(SelPoints[0], SelPoints[1]);
            NumSelPoints = 0;
        }
    }
    if (CurrentMode == 1 && SelMode == 5 && hit) {
        if (!_SHIFT()) scp.ClearSelection();
        scp.SelectClosedObject(PickPoint() / scale);
    }
    // Runs after the selection steps above, so CreateSelLists already sees an object picked by
    // this same click. Mode 0 takes its vertices from the pen instead.
    if (AllowDragMode() && hit && Widgets::lPressed && !BasicTool::Locked) {
        EnableDrag = true;
        scp.StartDrag();
        if (CurrentMode == 0) scp.AddCurrVertsListToSelectionWithSymmetry(0);
        else scp.CreateSelLists();
        StartPos = PickPoint();
        StartPosScr = StartPos;
        WorldToScreenSpace2(StartPosScr);
        DragDist = comms::cVec3::Zero;
        return true;
    }
    return false;
}

bool SculptTool::OnKey(char c) {
    if (CurrentMode == 1 && c == 'D' && _CTRL()) {
        scp.ClearSelection();
        return true;
    }
    if (CurrentMode == 2 && c == '.') {
        // The key counts as handled in this mode even when there is no current handler to remove.
        if (scp.CurrHandler != -1) scp.RemoveHandler(scp.CurrHandler);
        return true;
    }
    return false;
}

void SculptTool::OnRectSelectionEnd(Rct) {
    GeneralPen::CurvBuff.Clear();
    GeneralPen::ZCheck.Clear();
    const int sm = GeneralPen::SelectionMode;
    if (sm == 2 || sm == 3 || sm == 5) GeneralPen::CurvBuff.CreateCurveBuffer(GeneralPen::SelPoints, true);
    // Shift wins when both keys are held: 1 with Shift, 2 with Ctrl alone, 0 with neither.
    scp.ApplyRect(_SHIFT() ? 1 : _CTRL() ? 2 : 0);
}

void SculptPool::OnClickOnHandlers(comms::cVec3 p) {
    const float scale = PMS.Scale;
    const comms::cSeg ray = m_IRS.GetPickRay(comms::cVec2(float(Widgets::MouseX), float(Widgets::MouseY)));
    for (int k = 0; k < HandlerList.NValues; ++k) {
        const comms::cVec3 c = HandlerList[k].Pos * scale;
        // The handler is tested as a sphere around its centre, using the point of the pick line
        // nearest to it. Radius 0.5 at scale 2 is hit when the squared distance is below 1.
        const comms::cVec3 q = ray.ProjectPoint(comms::cSeg::Line, c).point;
        const float r = HandlerList[k].Radius * scale;
        if (comms::cVec3::DistanceSq(q, c) < r * r) {
            // The first match in list order wins, not the one nearest the viewer. It is activated
            // before the drag starts, so StartDrag runs with the new handler current.
            ActivateHandler(k, _CTRL() || _SHIFT());
            m_SculptTool.StartDragPoint(HandlerList[k].Pos * scale);
            return;
        }
    }
    // Reached only if no existing handler was hit; a click that also misses the surface adds
    // nothing.
    if (BasicTool::Pick.Hit) AddHandler(p, GeneralPen::PenRadius);
}
