/*
 * Picks a handle of the move gizmo, then turns mouse motion into a new value for the bound
 * position. CalcFrame derives the world-space centre and axes from that position, the parent
 * matrix and the viewer, and both picking and drawing start from it. A press goes through CalcMode
 * or ContinueMode, which record the grab point and the starting centre and axes, and StartDrag
 * then takes the capture. Until the starting button is released, OnMouseMove measures against that
 * record and writes the result back in the parent's space.
 */
#include "framework/render/cMoveTool.h"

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

const cVec3 UnitAxes[3] = {cVec3::AxisX, cVec3::AxisY, cVec3::AxisZ};

cPlane PlaneThrough(const cVec3& n, const cVec3& p) { return cPlane(n, -cVec3::Dot(n, p)); }

} // namespace

cMoveTool::cMoveTool() { Init(); }

cMoveTool::cMoveTool(cVec3* position) {
    Init();
    Bind(position);
}

cMoveTool::cMoveTool(cAngles* angles, cVec3* position, cSpace::Enum space) {
    Init();
    Bind(angles, position, space);
}

cMoveTool::~cMoveTool() {
    // The record holds a plain pointer, which would dangle once this gizmo is gone.
    if (g_RepeatManipulator.MoveTool == this) g_RepeatManipulator.Clear();
}

void cMoveTool::Init() {
    Mode = 0;
    Space = NextSpace = cSpace::Parent;
    Pixels = 78;
    HandleRatio = 0.12f;
    // 0.98 is the cosine of about 11.5 degrees: an axis closer than that to the line of sight
    // cannot be dragged.
    FacingLimit = 0.98f;
    BoundAngles = nullptr;
    BoundPos = nullptr;
    Center = StartCenter = GrabPoint = cVec3::Zero;
    HandleRadius = 0;
    for (int k = 0; k < 3; k++) {
        Axes[k].SetFromEnds(cVec3::Zero, cVec3::Zero, cMath::Epsilon);
        DragAxes[k] = Axes[k];
        AxisUsable[k] = true;
    }
    DragPlane = cPlane(0, 0, 0, 0);
    DragButton = -1;
    Parent = ParentInv = cMat4::Identity;
    RingHandle = false;
    HotMode = 0;
}

void cMoveTool::Bind(cVec3* position) {
    BoundAngles = nullptr;
    BoundPos = position;
    Space = NextSpace = cSpace::Parent;
}

void cMoveTool::Bind(cAngles* angles, cVec3* position, cSpace::Enum space) {
    // Must come first, since it clears the angles; SetSpace in turn does nothing until the angles
    // are set.
    Bind(position);
    BoundAngles = angles;
    SetSpace(space);
}

void cMoveTool::SetSpace(cSpace::Enum space) {
    if (BoundAngles == nullptr) return;
    NextSpace = space;
    // During a drag only NextSpace changes, so the axes do not turn under the mouse; OnButtonUp
    // applies it.
    if (Mode == 0) Space = space;
}

void cMoveTool::SetParent(const cMat4& parent) { cGizmoShared::SetParent(parent, &Parent, &ParentInv); }

// The inverse is taken as given. It must match the parent, because CalcFrame goes to world space
// through one and OnMouseMove comes back through the other.
void cMoveTool::SetParent(const cMat4& parent, const cMat4& inverse) {
    Parent = parent;
    ParentInv = inverse;
}

bool cMoveTool::CalcFrame() {
    if (BoundPos == nullptr || cRender::s_Viewer == nullptr) return false;
    Center = *BoundPos;
    Center.TransformCoordinate(Parent);
    const float L = cGizmoShared::WorldLength(Center, Pixels);
    const cMat3 n = Parent.ToNormalMatrix();
    cMat3 basis;
    // Rebuilds a right-angled unit basis from two rows of the normal matrix, keeping the direction
    // of the first, so scale or shear in the parent cannot skew the arrows or change their length.
    const cVec3 r0 = n.GetRow(0).ToNormal();
    const cVec3 r2 = cVec3::Cross(r0, n.GetRow(1)).ToNormal();
    const cVec3 r1 = cVec3::Cross(r2, r0).ToNormal();
    basis = cMat3(r0, r1, r2);
    const cMat3 angles = (Space == cSpace::Local && BoundAngles) ? BoundAngles->ToQuat().ToMat3() : cMat3::Identity;
    for (int k = 0; k < 3; k++) {
        // Vectors are rows here, so the bound angles act first and the parent's basis second.
        const cVec3 dir = UnitAxes[k] * angles * basis;
        Axes[k].SetFromEnds(Center, Center + dir * L, cMath::Epsilon);
        if (Axes[k].IsZero()) return false;
    }
    // With the defaults this is 78 * 0.12, about 9.4 pixels on screen.
    HandleRadius = L * HandleRatio;
    // Frozen while a drag runs, so the dragged arrow does not vanish when the view direction comes
    // near it.
    if (Mode == 0) {
        const cVec3 v = cGizmoShared::ToViewer(Center);
        for (int k = 0; k < 3; k++) AxisUsable[k] = std::fabs(cVec3::Dot(v, Axes[k].direction)) <= FacingLimit;
    }
    return true;
}

int cMoveTool::CalcMode(bool allowControl) {
    if (!CalcFrame()) return 0;
    const cSeg r = cGizmoShared::PickRay();
    float d[3];
    cVec3 p[3];
    int facing = -1;
    for (int k = 0; k < 3; k++) {
        if (!AxisUsable[k]) {
            // An infinite distance can never pass the radius test below, so the unset p[k] is
            // never read.
            d[k] = cMath::Infinity;
            facing = k;
            continue;
        }
        d[k] = cSeg::Distance(cSeg::Segment | cSeg::SecondStart, Axes[k], r);
        p[k] = cGizmoShared::LineToRay(Axes[k], r);
    }
    int best = 0;
    for (int k = 1; k < 3; k++)
        if (d[k] <= d[best]) best = k;
    // An axis seen end-on gives the plane of the two others; otherwise the centre moves parallel
    // to the screen.
    const cVec3 normal = facing >= 0 ? Axes[facing].direction : cRender::s_Viewer->Forward;
    DragPlane = PlaneThrough(normal, Center);
    cVec3 h;
    // Stays infinite when the ray is parallel to the plane, so the centre cannot be picked with h
    // unset.
    float o = cMath::Infinity;
    if (cGizmoShared::RayPlane(r, normal, Center, &h)) o = cSeg::Distance(cSeg::Ray, r, Center);
    int result = 0;
    const bool onCenter = RingHandle ? (o > HandleRadius && o < 2 * HandleRadius) : o < HandleRadius;
    // The centre is tested before the arrows because they all start there and would otherwise take
    // its hits. With RingHandle the inside of the ring falls through to them.
    if (onCenter) {
        GrabPoint = h;
        result = 4;
    } else if (d[best] < HandleRadius) {
        GrabPoint = p[best];
        result = best + 1;
        if (allowControl && cInput::IsDown(cGizmoShared::ControlKey)) {
            DragPlane = PlaneThrough(UnitAxes[best], Center);
            // If the ray is parallel to this plane the plain axis drag stands, and that mode does
            // not read DragPlane.
            if (cGizmoShared::RayPlane(r, UnitAxes[best], Center, &h)) {
                GrabPoint = h;
                result = 4;
            }
        }
    }
    if (result != 0) {
        // Copies are needed because CalcFrame recomputes Axes and Center from the moving position
        // on every render.
        for (int k = 0; k < 3; k++) DragAxes[k] = Axes[k];
        StartCenter = Center;
    }
    return result;
}

// Takes the grab point from the present mouse position rather than the old drag, so the bound
// position does not jump when the drag resumes. It does not check that a handle is near; PressMode
// has done so.
int cMoveTool::ContinueMode(int m) {
    if (!CalcFrame()) return 0;
    const cSeg r = cGizmoShared::PickRay();
    if (m >= 1 && m <= 3) {
        GrabPoint = cGizmoShared::LineToRay(Axes[m - 1], r);
    } else if (m == 4) {
        cVec3 n = cRender::s_Viewer->Forward;
        if (!AxisUsable[2]) n = Axes[2].direction;
        else if (!AxisUsable[0]) n = Axes[0].direction;
        else if (!AxisUsable[1]) n = Axes[1].direction;
        DragPlane = PlaneThrough(n, Center);
        if (!cGizmoShared::RayPlane(r, n, Center, &GrabPoint)) return 0;
    } else {
        return 0;
    }
    for (int k = 0; k < 3; k++) DragAxes[k] = Axes[k];
    StartCenter = Center;
    return m;
}

void cMoveTool::StartDrag(int mode, int button) {
    Mode = mode;
    DragButton = button;
    cWidgets::SetCapture();
    // Drops whatever gizmo was remembered before, so that only this one answers the next middle
    // press.
    g_RepeatManipulator.Clear();
    g_RepeatManipulator.MoveTool = this;
    g_RepeatManipulator.MoveMode = mode;
}

bool cMoveTool::OnButtonDown(int code) {
    // Swallows further presses during a drag, so a second button cannot restart it.
    if (cWidgets::IsCaptured(this)) return true;
    const int mode = cGizmoShared::PressMode(
        code, g_RepeatManipulator.MoveTool == this, g_RepeatManipulator.MoveMode,
        [this](bool press) { return CalcMode(press); }, [this](int m) { return ContinueMode(m); });
    if (mode == 0) return false;
    StartDrag(mode, code);
    return true;
}

bool cMoveTool::OnButtonUp(int code) {
    if (!cWidgets::IsCaptured(this)) return false;
    if (cGizmoShared::EndDrag(code, &DragButton, &Mode)) Space = NextSpace;
    return true;
}

bool cMoveTool::OnMouseMove() {
    if (!cWidgets::IsCaptured(this)) return false;
    const cSeg r = cGizmoShared::PickRay();
    // If the ray misses the drag plane, h keeps this value and the offset is zero, which puts the
    // position back at its start.
    cVec3 h = GrabPoint;
    if (Mode == 4) {
        cGizmoShared::RayPlane(r, DragPlane.GetNormal(), StartCenter, &h);
    } else if (Mode >= 1 && Mode <= 3) {
        h = cGizmoShared::LineToRay(DragAxes[Mode - 1], r);
    }
    // Adds the whole offset since the press instead of stepping from the last move, so rounding
    // does not build up. Starting at x = 2, grabbed at 5 and now at 8, the centre goes to 5.
    Center = StartCenter + (h - GrabPoint);
    if (BoundPos) {
        cVec3 local = Center;
        local.TransformCoordinate(ParentInv);
        *BoundPos = local;
    }
    return true;
}

bool cMoveTool::IsHot(bool covered) {
    return cGizmoShared::HotTest(this, covered, &HotMode, [this] { return CalcMode(false); });
}

void cMoveTool::OnRender() {
    if (!CalcFrame()) return;
    const float L = Axes[0].length;
    const bool dragging = Mode != 0;
    bool drawn[3];
    for (int k = 0; k < 3; k++) {
        // An axis drag shows only its own arrow; idle and plane drags show every usable one.
        drawn[k] = AxisUsable[k] && (Mode < 1 || Mode > 3 || Mode == k + 1);
        if (Mode == 4) {
            const cVec3 n = DragPlane.GetNormal();
            const cVec3& e = UnitAxes[k];
            // Hides the arrow of the world axis that the drag plane is perpendicular to, as the
            // centre cannot move along it.
            if (std::fabs(n.x - e.x) <= cMath::Epsilon && std::fabs(n.y - e.y) <= cMath::Epsilon &&
                std::fabs(n.z - e.z) <= cMath::Epsilon)
                drawn[k] = false;
        }
    }
    if (dragging) {
        const float L0 = DragAxes[0].length;
        // Room for three arrow ends and the starting centre.
        cVec3 points[4];
        int count = 0;
        for (int k = 0; k < 3; k++) {
            if (!drawn[k]) continue;
            // The shaft stops 0.3 of the length short, which is the height given to the cone.
            const cVec3 end = DragAxes[k].end - DragAxes[k].direction * (0.3f * L0);
            cRenderBillboards::DrawLine(StartCenter, end, cColor::Gray);
            points[count++] = end;
        }
        points[count++] = StartCenter;
        cRenderBillboards::DrawBillboardQuadsSolid(points, count, 0.1f * L0, cColor::Gray);
    }
    for (int k = 0; k < 3; k++) {
        if (!drawn[k]) continue;
        const cColor c = cGizmoShared::AxisColor(k, Mode == k + 1 || HotMode == k + 1);
        cRenderBillboards::DrawLine(Center, Axes[k].end - Axes[k].direction * (0.3f * L), c);
        if (Mode != 4) cRenderBillboards::DrawConeSolid(Axes[k].end, Axes[k].direction, 0.06f * L, 0.3f * L, c, 12);
    }
    const cColor centre = (Mode == 4 || HotMode == 4) ? cColor::Yellow : cColor::White;
    // The ring is drawn at the outer limit that CalcMode accepts for it.
    cRenderBillboards::DrawCircle(Center, RingHandle ? 2 * HandleRadius : HandleRadius, cRender::s_Viewer->Forward,
                                  centre, 12);
    if (!dragging) return;
    // CalcFrame has reread Center from the bound position, so the labels show the world-space
    // offset actually stored, not just the mouse's.
    const cVec3 moved = Center - StartCenter;
    for (int k = 0; k < 3; k++) {
        if (!drawn[k]) continue;
        const cStr text = cStr::Format("%.2f", moved[k]);
        cGizmoShared::DrawLabel(Axes[k].end + cRender::s_Viewer->Up * (0.2f * L), text.ToCharPtr());
    }
}

} // namespace comms
