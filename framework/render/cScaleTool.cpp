/*
 * Scales a bound vector by dragging one of three axis handles or the centre one. CalcFrame places
 * the handles and stores the pick ray, CalcMode chooses the nearest handle, and Grab records the
 * starting scale and grab point. OnMouseMove then turns the distance moved along the handle's line
 * into factors on StartScale. During a drag, moving and drawing work from the frame taken at the
 * press, not a fresh one.
 */
#include "framework/render/cScaleTool.h"

#include "framework/core/cMat3.h"
#include "framework/core/cMath.h"
#include "framework/core/cQuat.h"
#include "framework/core/cStr.h"
#include "framework/platform/cInput.h"
#include "framework/render/cRender.h"
#include "framework/render/cRenderBillboards.h"
#include "framework/render/cViewer.h"
#include "framework/render/cWidgets.h"

#include <cmath>

namespace comms {

namespace {

// Gives LineToRay a segment that starts at a point and runs along dir; Grab and OnMouseMove both
// describe handle lines this way.
cSeg Line(const cVec3& from, const cVec3& dir) {
    cSeg s;
    s.SetFromRay(from, dir, cMath::Epsilon);
    return s;
}

} // namespace

cScaleTool::cScaleTool() { Init(); }

cScaleTool::cScaleTool(cVec3* scale, cAngles* angles, cVec3* position) {
    Init();
    Bind(scale, angles, position);
}

// Leaves no pointer to a destroyed gizmo in the global repeat record.
cScaleTool::~cScaleTool() {
    if (g_RepeatManipulator.ScaleTool == this) g_RepeatManipulator.Clear();
}

void cScaleTool::Init() {
    Pixels = 90;
    HandleRatio = 0.12f;
    FacingLimit = 0.98f;
    BoundScale = nullptr;
    BoundAngles = nullptr;
    BoundPos = nullptr;
    Mode = 0;
    DragButton = -1;
    OtherAxes = false;
    // Slots 0 to 2 are the axes and slot 3 is the centre handle; mode numbers are one higher.
    for (int k = 0; k < 4; k++) {
        Axes[k] = Handles[k] = cVec3::Zero;
        AxisUsable[k] = true;
    }
    Length = HandleRadius = 0;
    PickRay.SetFromEnds(cVec3::Zero, cVec3::Zero, cMath::Epsilon);
    StartScale = cVec3::Zero;
    Factors = cVec3::One;
    GrabPoint = cVec3::Zero;
    Parent = cMat4::Identity;
    HideLines = false;
    HotMode = 0;
    m_HollowCenter = false;
}

// One null pointer unbinds all three, so later code never meets a partial binding. The targets
// stay the caller's and must outlive it.
void cScaleTool::Bind(cVec3* scale, cAngles* angles, cVec3* position) {
    const bool all = scale && angles && position;
    BoundScale = all ? scale : nullptr;
    BoundAngles = all ? angles : nullptr;
    BoundPos = all ? position : nullptr;
}

void cScaleTool::SetParent(const cMat4& parent) { Parent = parent; }

bool cScaleTool::CalcFrame() {
    if (!BoundScale || !BoundAngles || !BoundPos || cRender::s_Viewer == nullptr) return false;
    const cViewer* viewer = cRender::s_Viewer;
    cVec3 centre = *BoundPos;
    centre.TransformCoordinate(Parent);
    Handles[3] = centre;
    Length = cGizmoShared::WorldLength(centre, Pixels);
    const cMat3 rot = BoundAngles->ToMat3(), p3 = Parent.ToMat3();
    for (int k = 0; k < 3; k++) {
        cVec3 row = rot.GetRow(k);
        // A negative scale mirrors the object along this axis, so the handle moves to the other
        // side: a scale of (-2, 1, 1) flips the first handle alone.
        if ((*BoundScale)[k] < 0) row = -row;
        Axes[k] = (row * p3).ToNormal();
        Handles[k] = centre + Axes[k] * Length;
    }
    // The centre handle has no axis of its own, so uniform scaling is measured along the viewer's
    // right.
    Axes[3] = viewer->Right;
    HandleRadius = Length * HandleRatio;
    PickRay = cGizmoShared::PickRay();
    const cVec3 v = cGizmoShared::ToViewer(centre);
    // An axis pointing almost at the viewer has no usable length on screen to drag along. For unit
    // vectors, 0.98 excludes axes within about 11.5 degrees of the view.
    for (int k = 0; k < 3; k++) AxisUsable[k] = std::fabs(cVec3::Dot(v, Axes[k])) <= FacingLimit;
    AxisUsable[3] = true;
    return true;
}

// Starts a drag from handle g: the grab point is taken on the handle's line, not at the handle, so
// the first move causes no jump. Returns the mode, g + 1.
int cScaleTool::Grab(int g) {
    GrabPoint = cGizmoShared::LineToRay(Line(Handles[3], Axes[g]), PickRay);
    StartScale = *BoundScale;
    Factors = cVec3::One;
    return g + 1;
}

int cScaleTool::CalcMode() {
    if (!CalcFrame()) return 0;
    float d[4];
    // Infinity keeps an unusable axis from winning. On equal distances the later slot wins, which
    // favours the centre.
    for (int k = 0; k < 4; k++)
        d[k] = AxisUsable[k] ? cSeg::Distance(cSeg::Ray, PickRay, Handles[k]) : cMath::Infinity;
    int g = 0;
    for (int k = 1; k < 4; k++)
        if (d[k] <= d[g]) g = k;
    // Written as a negation so that a NaN distance also counts as a miss.
    if (!(d[g] < HandleRadius)) return 0;
    return Grab(g);
}

// Skips the distance test of CalcMode, so the earlier handle is taken up wherever the mouse is.
int cScaleTool::ContinueMode(int m) {
    if (m < 1 || m > 4 || !CalcFrame()) return 0;
    return Grab(m - 1);
}

bool cScaleTool::OnButtonDown(int code) {
    if (cWidgets::IsCaptured(this)) return true;
    const int mode = cGizmoShared::PressMode(
        code, g_RepeatManipulator.ScaleTool == this, g_RepeatManipulator.ScaleMode,
        [this](bool) { return CalcMode(); }, [this](int m) { return ContinueMode(m); });
    if (mode == 0) return false;
    Mode = mode;
    DragButton = code;
    // The key is read once at the press and holds for the whole drag. It swaps the scaled axis for
    // the other two, which has no meaning for the centre handle.
    OtherAxes = mode >= 1 && mode <= 3 && cInput::IsDown(cGizmoShared::ControlKey);
    cWidgets::SetCapture();
    g_RepeatManipulator.Clear();
    g_RepeatManipulator.ScaleTool = this;
    g_RepeatManipulator.ScaleMode = mode;
    return true;
}

bool cScaleTool::OnButtonUp(int code) {
    if (!cWidgets::IsCaptured(this)) return false;
    if (cGizmoShared::EndDrag(code, &DragButton, &Mode)) OtherAxes = false;
    return true;
}

bool cScaleTool::OnMouseMove() {
    if (!cWidgets::IsCaptured(this)) return false;
    // CalcFrame is not run here: it would flip an axis as soon as the scale turned negative,
    // reversing the drag under the mouse.
    if (Mode < 1 || Mode > 4 || !BoundScale) return true;
    const int a = Mode - 1;
    // This line starts at the handle and Grab's at the centre, but both run along the same axis,
    // so the two points can be compared.
    const cVec3 p = cGizmoShared::LineToRay(Line(Handles[a], Axes[a]), cGizmoShared::PickRay());
    const cVec3 delta = p - GrabPoint;
    const float along = cVec3::Dot(delta, Axes[a]);
    const float s = along > 0 ? delta.Length() : along < 0 ? -delta.Length() : 0.0f;
    float F[4] = {1, 1, 1, 1};
    // Moving by one handle length changes the factor by 1. With Length 10, a drag of 5 outwards
    // gives 1.5, 10 inwards gives 0, and 15 inwards gives -0.5, a mirrored scale.
    const float f = 1 + s / Length;
    if (OtherAxes) {
        for (int k = 0; k < 3; k++)
            if (k != a) F[k] = f;
    } else {
        F[a] = f;
    }
    // The centre drag copies its factor to the usable axes; an axis facing the viewer keeps 1.
    if (Mode == 4)
        for (int k = 0; k < 3; k++)
            if (AxisUsable[k]) F[k] = F[3];
    // Factors multiply the scale of the press, so moves don't compound: a start of 2 with factor
    // 1.5 gives 3 however many moves led there. A component that starts at zero stays zero.
    Factors = cVec3(F[0], F[1], F[2]);
    *BoundScale = cVec3(StartScale.x * F[0], StartScale.y * F[1], StartScale.z * F[2]);
    return true;
}

bool cScaleTool::IsHot(bool covered) {
    return cGizmoShared::HotTest(this, covered, &HotMode, [this] { return CalcMode(); });
}

void cScaleTool::OnRender() {
    if (!BoundScale || !BoundAngles || !BoundPos || cRender::s_Viewer == nullptr) return;
    // A drag keeps the frame of its press, so the grey markers stay at the starting handles.
    if (Mode == 0 && !CalcFrame()) return;
    const cViewer* viewer = cRender::s_Viewer;
    const bool dragging = Mode != 0;
    const cVec3 centre = Handles[3];
    bool drawn[3];
    cVec3 points[3];
    for (int k = 0; k < 3; k++) {
        // A plain axis drag hides the other two axes; idle, centre and other-axes drags show each
        // usable one.
        drawn[k] = AxisUsable[k] && (OtherAxes || Mode < 1 || Mode > 3 || Mode == k + 1);
        // The cube follows its factor: at 1.5 with Length 10 it sits 15 from the centre, and a
        // negative factor puts it on the opposite side.
        points[k] = dragging ? centre + Axes[k] * (Length * Factors[k]) : Handles[k];
    }
    if (dragging) {
        for (int k = 0; k < 3; k++) {
            if (!drawn[k]) continue;
            cRenderBillboards::DrawLine(centre, Handles[k], cColor::Gray);
            cRenderBillboards::DrawBillboardQuadsSolid(&Handles[k], 1, 0.096f * Length, cColor::Gray);
        }
    }
    const cQuat q = BoundAngles->ToQuat();
    for (int k = 0; k < 3; k++) {
        if (!drawn[k]) continue;
        if (!HideLines) cRenderBillboards::DrawLine(centre, points[k], cColor::DimGray);
        cRenderBillboards::DrawCubeSolid(points[k], 0.12f * Length,
                                         cGizmoShared::AxisColor(k, Mode == k + 1 || HotMode == k + 1), q);
    }
    cRenderBillboards::DrawCubeSolid(centre, 0.12f * Length, (Mode == 4 || HotMode == 4) ? cColor::Yellow : cColor::White,
                                     q);
    if (!dragging) return;
    if (Mode == 4) {
        // If the first axis faces the viewer its factor stayed 1, so the second axis supplies the
        // number.
        const cStr text = cStr::Format("%.2f", AxisUsable[0] ? Factors[0] : Factors[1]);
        cGizmoShared::DrawLabel(centre + (viewer->Right + viewer->Up) * (0.2f * Length), text.ToCharPtr());
    } else {
        // With OtherAxes the dragged axis itself stays at 1, so the next one is read: mode 3 gives
        // (2 + 1) % 3 = 0, the first axis.
        const cStr text = cStr::Format("%.2f", Factors[(Mode - 1 + (OtherAxes ? 1 : 0)) % 3]);
        cGizmoShared::DrawLabel(points[Mode - 1] + viewer->Up * (0.2f * Length), text.ToCharPtr());
    }
}

} // namespace comms
