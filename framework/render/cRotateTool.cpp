/*
 * Turns mouse rays into rotations of a cAngles that the caller owns. CalcFrame rebuilds the
 * world-space centre, axes and radii, and hit testing, dragging and drawing run it before using
 * them. A press picks a mode and stores GrabDir, the unit direction from the centre to the grabbed
 * point; a mouse move finds the current direction by the rule of that mode and applies the turn
 * between the two to StartAngles. The global g_RepeatManipulator records the gizmo and mode of the
 * press, which lets ContinueMode resume it later.
 */
#include "framework/render/cRotateTool.h"

#include "framework/core/cMat3.h"
#include "framework/core/cMath.h"
#include "framework/core/cQuat.h"
#include "framework/core/cSphere.h"
#include "framework/core/cStr.h"
#include "framework/render/cRender.h"
#include "framework/render/cRenderBillboards.h"
#include "framework/render/cViewer.h"
#include "framework/render/cWidgets.h"

#include <cmath>

namespace comms {

namespace {

// Removes the part of v along the unit vector n and rescales the rest. A v parallel to n leaves
// nothing to rescale, which is why OnMouseMove tests its direction with IsUnit.
cVec3 IntoPlane(const cVec3& v, const cVec3& n) { return (v - n * cVec3::Dot(v, n)).ToNormal(); }

// The tolerance applies to the squared length, so lengths from about 0.9995 to 1.0005 pass. A NaN
// fails the comparison and counts as not unit.
bool IsUnit(const cVec3& v) { return std::fabs(v.LengthSq() - 1) <= 0.001f; }

/// The nearer point where the ray's line meets the sphere. The line is re-anchored next to the
/// sphere first: an orthographic pick ray starts thousands of units away, and the quadratic
/// taken from there loses every digit of the hit in float.
bool NearerHit(const cSphere& sphere, const cSeg& ray, cVec3* hit) {
    // With a unit direction the anchor lies two radii before the line's closest point to the
    // centre, so hits fall between one and three radii along it, however far away ray.start is.
    const cVec3 anchor = ray.start + ray.direction * (cVec3::Dot(sphere.center - ray.start, ray.direction) -
                                                      2 * sphere.radius);
    float t0, t1;
    if (!sphere.RayIntersection(anchor, ray.direction, t0, t1)) return false;
    *hit = anchor + ray.direction * t1;
    return true;
}

} // namespace

cRotateTool::cRotateTool() { Init(); }

cRotateTool::cRotateTool(cAngles* angles, cVec3* position, cSpace::Enum space) {
    Init();
    Bind(angles, position, space);
}

// The global record holds a raw pointer to the gizmo, which must not outlast it.
cRotateTool::~cRotateTool() {
    if (g_RepeatManipulator.RotateTool == this) g_RepeatManipulator.Clear();
}

void cRotateTool::Init() {
    Pixels = 120;
    InnerRatio = 0.86f;
    BandRatio = 0.08f;
    BoundAngles = nullptr;
    BoundPos = nullptr;
    Space = NextSpace = cSpace::Parent;
    Mode = 0;
    Center = ViewDir = GrabDir = CurDir = RotAxis = cVec3::Zero;
    Axes[0] = cVec3::AxisX;
    Axes[1] = cVec3::AxisY;
    Axes[2] = cVec3::AxisZ;
    Radius = InnerRadius = BandRadius = 0;
    StartAngles = cAngles::Zero;
    SignedAngle = 0;
    Parent = ParentInv = cMat4::Identity;
    NoFreeRotation = false;
    DragButton = -1;
    HotMode = 0;
}

// The pointers are kept and used on later calls, so both targets must outlive the binding.
void cRotateTool::Bind(cAngles* angles, cVec3* position, cSpace::Enum space) {
    const bool both = angles && position;
    BoundAngles = both ? angles : nullptr;
    BoundPos = both ? position : nullptr;
    Space = NextSpace = space;
}

// A drag reads Axes afresh on each move, so switching space halfway would change the ring's plane
// under the mouse. OnButtonUp takes over NextSpace instead.
void cRotateTool::SetSpace(cSpace::Enum space) {
    NextSpace = space;
    if (Mode == 0) Space = space;
}

void cRotateTool::SetParent(const cMat4& parent) { cGizmoShared::SetParent(parent, &Parent, &ParentInv); }

// The two matrices must match: Parent places the gizmo in the world, while ParentInv takes the
// drag axis back into the parent's space.
void cRotateTool::SetParent(const cMat4& parent, const cMat4& inverse) {
    Parent = parent;
    ParentInv = inverse;
}

bool cRotateTool::CalcFrame() {
    if (!BoundAngles || !BoundPos || cRender::s_Viewer == nullptr) return false;
    Center = *BoundPos;
    Center.TransformCoordinate(Parent);
    // Vectors are rows here, so row k of a rotation matrix is its axis k, and p3 on the right
    // carries it into the world. Normalising removes the parent's scale.
    const cMat3 p3 = Parent.ToMat3();
    if (Space == cSpace::Parent) {
        for (int k = 0; k < 3; k++) Axes[k] = p3.GetRow(k).ToNormal();
    } else if (Space == cSpace::Local) {
        const cMat3 a = BoundAngles->ToMat3();
        for (int k = 0; k < 3; k++) Axes[k] = (a.GetRow(k) * p3).ToNormal();
    }
    ViewDir = cRender::s_Viewer->Forward;
    // With the default ratios, a Radius of 10 gives a sphere of 8.6 and a band of 0.8, so the
    // outer ring is caught from 9.2 to 10.8.
    Radius = cGizmoShared::WorldLength(Center, Pixels);
    InnerRadius = Radius * InnerRatio;
    BandRadius = Radius * BandRatio;
    return true;
}

bool cRotateTool::DirectionUnder(const cSeg& ray, int m, cVec3* dir) const {
    if (m == 5) {
        cVec3 p;
        if (!cGizmoShared::RayPlane(ray, ViewDir, Center, &p)) return false;
        *dir = (p - Center).ToNormal();
        return true;
    }
    cVec3 h;
    // A ray that misses the sphere falls back to its point nearest the centre, so a drag can
    // continue past the sphere's edge.
    if (!NearerHit(cSphere(Center, InnerRadius), ray, &h)) h = ray.ProjectPoint(cSeg::Ray, Center).point;
    *dir = (h - Center).ToNormal();
    // A ring turns about one axis, so the direction is flattened into the ring's plane.
    if (m >= 2 && m <= 4) *dir = IntoPlane(*dir, Axes[m - 2]);
    return true;
}

int cRotateTool::CalcMode() {
    if (!CalcFrame()) return 0;
    const cSeg r = cGizmoShared::PickRay();
    cVec3 P = cVec3::Zero;
    cGizmoShared::RayPlane(r, ViewDir, Center, &P);
    if (std::fabs((P - Center).Length() - Radius) <= BandRadius) {
        GrabDir = (P - Center).ToNormal();
        RotAxis = ViewDir;
        return 5;
    }
    cVec3 h;
    if (!NearerHit(cSphere(Center, InnerRadius), r, &h)) return 0;
    const cVec3 g = (h - Center).ToNormal();
    GrabDir = g;
    int k = 0;
    // The nearest ring is the one whose axis is closest to perpendicular to g, so the smallest
    // absolute dot product wins; a tie goes to the later axis.
    for (int i = 1; i < 3; i++)
        if (std::fabs(cVec3::Dot(g, Axes[i])) <= std::fabs(cVec3::Dot(g, Axes[k]))) k = i;
    const float c = cVec3::Dot(g, Axes[k]);
    // c is the sine of the hit's angle out of the ring's plane, and 0.08 is about 4.6 degrees.
    // With world axes, g = (0.05, 0.6, 0.8) picks axis 0 with c = 0.05 and gives mode 2, while
    // (0.5, 0.5, 0.7) is too far from each ring and means free rotation.
    if (std::fabs(c) >= BandRatio) return NoFreeRotation ? 0 : 1;
    GrabDir = (g - Axes[k] * c).ToNormal();
    RotAxis = Axes[k];
    return k + 2;
}

// Takes the grab direction from the mouse without asking whether a handle is under it.
int cRotateTool::ContinueMode(int m) {
    if (m < 1 || m > 5 || !CalcFrame()) return 0;
    const cSeg r = cGizmoShared::PickRay();
    if (cVec3::Dot(r.direction, ViewDir) == 0) return 0;
    if (m == 1 && NoFreeRotation) return 0;
    DirectionUnder(r, m, &GrabDir);
    if (m == 5) RotAxis = ViewDir;
    else if (m >= 2) RotAxis = Axes[m - 2];
    return m;
}

bool cRotateTool::OnButtonDown(int code) {
    if (cWidgets::IsCaptured(this)) return true;
    const int mode = cGizmoShared::PressMode(
        code, g_RepeatManipulator.RotateTool == this, g_RepeatManipulator.RotateMode,
        [this](bool) { return CalcMode(); }, [this](int m) { return ContinueMode(m); });
    if (mode == 0) return false;
    Mode = mode;
    DragButton = code;
    StartAngles = *BoundAngles;
    CurDir = GrabDir;
    SignedAngle = 0;
    cWidgets::SetCapture();
    // Clearing has to come before the two writes, or it would discard them.
    g_RepeatManipulator.Clear();
    g_RepeatManipulator.RotateTool = this;
    g_RepeatManipulator.RotateMode = mode;
    return true;
}

bool cRotateTool::OnButtonUp(int code) {
    if (!cWidgets::IsCaptured(this)) return false;
    // The end of the drag is the moment a space requested during it takes effect.
    if (cGizmoShared::EndDrag(code, &DragButton, &Mode)) Space = NextSpace;
    return true;
}

bool cRotateTool::OnMouseMove() {
    if (!cWidgets::IsCaptured(this)) return false;
    if (!CalcFrame()) return true;
    cVec3 c = GrabDir;
    if (DirectionUnder(cGizmoShared::PickRay(), Mode, &c)) CurDir = c;
    if (!IsUnit(c)) c = GrabDir;
    const float cosine = cVec3::Dot(GrabDir, c);
    // Rounding can push the dot product of two unit vectors just outside -1..1, where acos returns
    // NaN, so the ends are handled apart. The result is in degrees, 0 to 180.
    const float angle = (cosine <= -1 ? cMath::Pi : cosine >= 1 ? 0.0f : std::acos(cosine)) * cMath::DegsPerRad;
    cVec3 axis = cVec3::Cross(GrabDir, c);
    if (axis.Length() > 0) axis = axis.ToNormal();
    // A ring drag must turn exactly about RotAxis, so the cross product decides just the side.
    // Dragging 190 degrees round yields an angle of 170 about -RotAxis, the same orientation, and
    // a SignedAngle of -170.
    if (Mode >= 2 && Mode <= 5) {
        const float along = cVec3::Dot(axis, RotAxis);
        SignedAngle = along > 0 ? angle : along < 0 ? -angle : 0.0f;
        axis = along > 0 ? RotAxis : -RotAxis;
    }
    // In free rotation, equal directions have a zero cross product and so no axis to turn about.
    if (!IsUnit(axis)) return true;
    // The bound angles are relative to the parent, so the world axis is converted first. With row
    // vectors the starting rotation applies first and the drag's turn second.
    const cVec3 local = (axis * ParentInv.ToMat3()).ToNormal();
    const cMat3 turned = StartAngles.ToMat3() * cMat3().Rotation(local, angle);
    *BoundAngles = turned.ToQuat().ToAngles();
    return true;
}

bool cRotateTool::IsHot(bool covered) {
    return cGizmoShared::HotTest(this, covered, &HotMode, [this] { return CalcMode(); });
}

void cRotateTool::OnRender() {
    if (!CalcFrame()) return;
    const cViewer* viewer = cRender::s_Viewer;
    cRender::SetDepthState(-1);
    // Shows the turn in the slot of the dragged axis: 45 degrees in mode 3 reads [0.00 45.00
    // 0.00].
    if (Mode >= 2 && Mode <= 4) {
        cVec3 shown = cVec3::Zero;
        shown[Mode - 2] = SignedAngle;
        const cStr text = cStr::Format("[%.2f %.2f %.2f]", shown.x, shown.y, shown.z);
        cGizmoShared::DrawLabel(Center + viewer->Up * (1.2f * Radius), text.ToCharPtr());
    }
    if (Mode >= 2 && Mode <= 5) {
        const float s = Mode == 5 ? Radius : InnerRadius;
        const cVec3 points[3] = {Center, Center + GrabDir * s, Center + CurDir * s};
        cRenderBillboards::DrawBillboardQuadsSolid(points, 3, 0.08f * Radius, cColor::Gray);
        // The sector's fill has alpha 0.5, so blending must be set up before it is drawn.
        cRenderUI::SetInterfaceBlendState();
        const cColor halfGray(cColor::Gray.r, cColor::Gray.g, cColor::Gray.b, 0.5f);
        cRenderBillboards::DrawSector(Center, s, GrabDir, CurDir, cColor::Gray, halfGray, 5);
    }
    cRenderBillboards::DrawCircle(Center, InnerRadius, viewer->Forward, cColor::Black, 48);
    cRenderBillboards::DrawCircle(Center, Radius, viewer->Forward,
                                  (Mode == 5 || HotMode == 5) ? cColor::Yellow : cColor::White, 48);
    for (int k = 0; k < 3; k++)
        cRenderBillboards::DrawFacingCircle(Center, InnerRadius, Axes[k],
                                            cGizmoShared::AxisColor(k, Mode == k + 2 || HotMode == k + 2), 48);
}

} // namespace comms
