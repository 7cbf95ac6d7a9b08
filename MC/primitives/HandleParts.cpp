// The handle parts: drawing, picking and the drag of each kind.
#include "MC/primitives/HandleParts.h"

#include <algorithm>
#include <cmath>

#include "MC/picking/ScreenRects.h"
#include "MC/primitives/PrimLib.h"
#include "framework/core/cMat3.h"
#include "framework/core/cMath.h"
#include "framework/platform/KeyState.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/ImmediateBatches.h"
#include "framework/render/cRender.h"
#include "framework/render/cViewer.h"
#include "tools/geometry/handles/HandleHooks.h"
#include "tools/geometry/handles/HandleMeshes.h"
#include "tools/geometry/handles/HandlePicking.h"

using comms::cMat4;
using comms::cSeg;
using comms::cVec2;
using comms::cVec3;

namespace {

cVec3 ViewDir() {
    comms::cViewer* viewer = GetViewer();
    return viewer != nullptr ? viewer->Forward : cVec3::AxisZ;
}

cVec3 ViewRight() {
    comms::cViewer* viewer = GetViewer();
    return viewer != nullptr ? viewer->Right : cVec3::AxisX;
}

cVec3 ToScreen(cVec3 p) {
    if (PickingHooks::WorldToScreenSpace != nullptr) PickingHooks::WorldToScreenSpace(p);
    return p;
}

cVec3 Unit(cVec3 v) {
    if (v.Length() > 0) v.Normalize();
    return v;
}

bool IsZero(const cVec3& v) { return v.x == 0 && v.y == 0 && v.z == 0; }

float VisibleGrid() { return HandleHooks::VisibleGrid != nullptr ? HandleHooks::VisibleGrid() : 1.0f; }

// The row vector v times the 3x3 matrix m.
cVec3 Times(const cVec3& v, const comms::cMat3& m) {
    return cVec3(v.x * m.m[0] + v.y * m.m[3] + v.z * m.m[6], v.x * m.m[1] + v.y * m.m[4] + v.z * m.m[7],
                 v.x * m.m[2] + v.y * m.m[5] + v.z * m.m[8]);
}

// The ray against the plane through `at` across the view; false when the ray runs along it.
bool ViewPlaneHit(const cSeg& ray, const cVec3& at, cVec3& hit) {
    const cVec3 v = ViewDir();
    const float dr = cVec3::Dot(v, ray.direction);
    if (dr == 0) return false;
    const float t = (cVec3::Dot(v, at) - cVec3::Dot(v, ray.start)) / dr;
    hit = ray.start + ray.direction * t;
    return true;
}

// A closed polyline of 64 segments of `radius` around `centre`, across the view.
void DrawViewCircle(const cVec3& centre, float radius, unsigned int colour) {
    const cVec3 v = ViewDir();
    cVec3 r = cVec3::Cross(v, cVec3::AxisX);
    if (IsZero(r)) r = cVec3::Cross(v, cVec3::AxisY);
    r = Unit(r);
    comms::cMat3 step;
    step.Rotation(v, 5.625f);
    rsRestoreShader();
    for (int k = 0; k < 64; k++) {
        const cVec3 next = Times(r, step);
        ::rsLine(centre + r * radius, centre + next * radius, colour);
        r = next;
    }
    rsFlush(true, true, true, true);
}

float Degrees(float radians) { return float(double(radians) * 180 / 3.14159274101); }

// The signed turn from w to u about `axis`, both taken from `about`.
float TurnAngle(const cVec3& p0, const cVec3& p1, const cVec3& about, const cVec3& axis) {
    const cVec3 u = Unit(p1 - about), w = Unit(p0 - about);
    return std::atan2(cVec3::Dot(cVec3::Cross(w, u), axis), cVec3::Dot(u, w));
}

// The line between two linked parts; false (nothing drawn) without both visible ends.
bool Ends(BaseDrawingPrim* a, BaseDrawingPrim* b, float& length) {
    if (a == nullptr || b == nullptr || !a->Visible || !b->Visible) return false;
    length = cVec3::Distance(a->Pos, b->Pos);
    return length > 0;
}

} // namespace

float GetAbsoluteFromVisual(cVec3 p, float n) {
    const cVec3 a = ToScreen(p), b = ToScreen(p + ViewRight());
    const float d = std::hypot(b.x - a.x, b.y - a.y);
    // A degenerate projection gives one world unit per pixel rather than an infinite size.
    return d > 0 ? n / d : n;
}

void BaseDrawingPrim::OnStdMove(cVec2 m) {
    LockedAxis = -1;
    cVec3 d = ViewDir();
    bool plane = true;
    switch (MoveMode) {
        case 1: d = cVec3::AxisX, plane = false; break;
        case 2: d = cVec3::AxisY, plane = false; break;
        case 4: d = cVec3::AxisZ, plane = false; break;
        case 8: d = MoveDir, plane = false; break;
        case 3: d = cVec3::AxisZ; break;
        case 5: d = cVec3::AxisY; break;
        case 6: d = cVec3::AxisX; break;
        case 16: d = PlaneNormal; break;
        case 7: {
            const cVec3 axes[3] = {cVec3::AxisX, cVec3::AxisY, cVec3::AxisZ};
            for (int k = 0; k < 3; k++) {
                if (!_KEY(0x58 + k)) continue;
                d = axes[k];
                LockedAxis = k;
                plane = false;
            }
            if (_CTRL()) {
                d = OwnAxis;
                plane = false;
            }
            break;
        }
        default: break;
    }
    const cSeg ray = IRS->GetPickRay(m);
    if (!plane) {
        if (IsZero(d)) return;
        cSeg line;
        line.SetFromRay(DragFrom, d, comms::cMath::Epsilon);
        cVec3 onLine, onRay;
        cSeg::ClosestPoints(1, line, ray, onLine, onRay);
        if (std::isfinite(onLine.x) && std::isfinite(onLine.y) && std::isfinite(onLine.z)) DragPoint = onLine;
        return;
    }
    const float dr = cVec3::Dot(d, ray.direction);
    if (dr == 0) return;
    const float t = -(cVec3::Dot(d, ray.start) - cVec3::Dot(d, DragFrom)) / dr;
    DragPoint = ray.start + ray.direction * t;
}

cVec3 BaseDrawingPrim::DragStep(cVec3 from, cVec2 previous, cVec2 current) {
    DragFrom = from;
    OnStdMove(current);
    const cVec3 p1 = DragPoint;
    OnStdMove(previous);
    return p1 - DragPoint;
}

void ObjectBasedPrim::AssignObject(const char* name, bool flat) {
    Preset = GetPrim(name, flat);
    PickMesh = Preset != nullptr ? Preset->Mesh : nullptr;
    RenderMesh = Preset != nullptr ? reinterpret_cast<BaseMesh*>(Preset->RenderMesh) : nullptr;
}

void ObjectBasedPrim::RenderObject(unsigned int colour) {
    if (Preset != nullptr && GetPrim(Preset->GetText(), Preset->Flat) == Preset)
        RenderMesh = reinterpret_cast<BaseMesh*>(Preset->RenderMesh);
    if (RenderMesh == nullptr) {
        comms::cRender::SetCullMode(comms::cCullMode::None);
        return;
    }
    cMat4 m = Transform;
    BaseMesh* mesh = RenderMesh;
    if (Captured && LockedAxis >= 0 && LockedAxis <= 2) {
        static const cVec3 axes[3] = {cVec3::AxisX, cVec3::AxisY, cVec3::AxisZ};
        static const unsigned colours[3] = {0xffff0000, 0xff00ff00, 0xff0000ff};
        const cVec3 a = axes[LockedAxis];
        PrimLibEntry* cone = GetPrim("ToolsPresets//Cone.obj", true);
        mesh = reinterpret_cast<BaseMesh*>(cone->RenderMesh);
        const float s = GetAbsoluteFromVisual(Pos, 10);
        m = GetLTransform(Pos - a * s, Pos + a * s, 0.5f, 1, 1, 0);
        colour = colours[LockedAxis];
    }
    RenderRawMesh(mesh, m, colour);
}

float ObjectBasedPrim::Pick(cSeg ray) {
    if (PickMesh != nullptr && !PickAsSphere) return PickObject(ray, *PickMesh, Transform);
    cVec3 centre = cVec3::Zero, corner(1, 1, 1);
    centre.TransformCoordinate(Transform);
    corner.TransformCoordinate(Transform);
    return PickSphere(ray, centre, cVec3::Distance(centre, corner));
}

void TurnState::Turn(float a, cVec3 at, cVec3 axis) {
    const bool shift = _SHIFT(), ctrl = _CTRL();
    float snap = 0;
    if (shift && ctrl) {
        snap = 0.196349546f;
    } else if (ctrl) {
        a *= 2;
        snap = 0.392699093f;
    } else if (shift) {
        a *= 3;
        snap = 0.785398185f;
    }
    TotalAngle += a;
    Residual += a;
    if (snap == 0) {
        StepAngle = a;
    } else {
        StepAngle = 0;
        if (Residual > snap) {
            StepAngle = snap;
            Residual -= snap;
        }
        if (Residual < -snap) {
            StepAngle = -snap;
            Residual += snap;
        }
    }
    Step = cMat4::Identity;
    Step.RotationAt(at, axis, Degrees(StepAngle));
}

CircleBoundPrim::CircleBoundPrim() { MoveMode = 7; }

void CircleBoundPrim::Render(unsigned int colour) {
    if (Center != nullptr) DrawViewCircle(Center->Pos, Radius, colour);
}

float CircleBoundPrim::Pick(cSeg ray) {
    cVec3 h;
    if (!ViewPlaneHit(ray, Pos, h) || !(cVec3::Distance(h, Pos) < Radius)) return FLT_MAX;
    return cVec3::Dot(h, ray.direction);
}

void CircleBoundPrim::OnMove(cVec2 previous, cVec2 current) { Pos += DragStep(Pos, previous, current); }

CircleRotatorPrim::CircleRotatorPrim() { MoveMode = 16; }

void CircleRotatorPrim::Render(unsigned int colour) {
    if (Center != nullptr) DrawViewCircle(Center->Pos, Radius, colour);
}

float CircleRotatorPrim::Pick(cSeg ray) {
    cVec3 h;
    if (Center == nullptr || !ViewPlaneHit(ray, DragFrom, h)) return FLT_MAX;
    const double r = cVec3::Distance(h, Center->Pos);
    if (!(0.99 * Radius < r && r < 1.1 * Radius)) return FLT_MAX;
    return cVec3::Dot(h, ray.direction);
}

void CircleRotatorPrim::OnMove(cVec2 previous, cVec2 current) {
    if (Center == nullptr) return;
    const cVec3 c = Center->Pos, v = ViewDir();
    MoveMode = 16;
    PlaneNormal = v;
    DragFrom = c;
    OnStdMove(current);
    const cVec3 p1 = DragPoint;
    OnStdMove(previous);
    Turn(TurnAngle(DragPoint, p1, c, v), c, v);
}

RotatorPrim::RotatorPrim() {
    MoveMode = 16;
    AssignObject("ToolsPresets//Sector.obj", true);
}

void RotatorPrim::Render(unsigned int colour) {
    PlaneNormal = Axis;
    if (Center == nullptr) return;
    Pos = Center->Pos + ArmDir * ArmLength;
    Transform = GetLTransform(Center->Pos, Pos, 1, 0.1f, 1, 0, &Axis, &ArmDir);
    RenderObject(colour);
}

void RotatorPrim::OnMove(cVec2 previous, cVec2 current) {
    if (Center == nullptr) return;
    MoveMode = 16;
    PlaneNormal = ViewDir();
    DragFrom = Pos;
    OnStdMove(current);
    const cVec3 p1 = DragPoint;
    OnStdMove(previous);
    Turn(TurnAngle(DragPoint, p1, Center->Pos, Axis), Center->Pos, Axis);
}

RotorPrim::RotorPrim() {
    MoveMode = 16;
    AssignObject("ToolsPresets//Gear.obj", true);
}

void RotorPrim::Render(unsigned int colour) {
    PlaneNormal = Axis;
    if (Center == nullptr) return;
    Pos = Center->Pos + Axis * Distance;
    cMat4 turn = cMat4::Identity;
    turn.RotationAt(Center->Pos, Axis, Degrees(TotalAngle));
    Transform = GetLTransform(Center->Pos, Pos, 1, 0.2f, 0.3f, 0) * turn;
    RenderObject(colour);
}

void RotorPrim::OnMove(cVec2 previous, cVec2 current) {
    const float k = std::hypot(current.x - previous.x, current.y - previous.y);
    const cVec3 v = ViewDir();
    PlaneNormal = v;
    DragFrom = Pos - v * 2;
    OnStdMove(current);
    const cVec3 p1 = DragPoint;
    OnStdMove(previous);
    const float a = TurnAngle(DragPoint, p1, Pos, Axis);
    const cVec3 s = ToScreen(Pos);
    const double g = std::hypot(s.x - current.x, s.y - current.y);
    const double raw = k / (std::sqrt(g) * 25 + 5);
    Turn(float(a > 0 ? raw : -raw), Pos, Axis);
}

CubePrim::CubePrim() {
    MoveMode = 8;
    AssignObject("ToolsPresets//Cube.obj", true);
}

void CubePrim::Render(unsigned int colour) {
    MoveDir = Dir;
    if (MoveMode != 16) {
        Pos = Dir * Distance + Offset;
        if (Base != nullptr) Pos += Base->Pos;
    }
    cVec3 p = Pos;
    if (Base != nullptr && cVec3::Distance(Base->Pos, p) == 0) p += Unit(cVec3::Cross(Up, Dir));
    float s = 0.1f;
    if (PixelSize > 0) {
        const float span = Base != nullptr ? cVec3::Distance(Base->Pos, p) : 1.0f;
        s = span > 0 ? GetAbsoluteFromVisual(Pos, PixelSize) / span : 0.0f;
    }
    const cVec3 from = Base != nullptr ? Base->Pos : Pos + cVec3::AxisY;
    Transform = GetLTransform(from, p, 1, s, 1, 0, &Up, &Dir);
    RenderObject(colour);
}

void CubePrim::OnMove(cVec2 previous, cVec2 current) {
    Pos += DragStep(Pos, previous, current);
    if (Base == nullptr) return;
    if (Offset.Length() > 0)
        Offset = Pos - Base->Pos;
    else
        Distance = cVec3::Distance(Base->Pos, Pos);
}

ArrowPrim::ArrowPrim() {
    MoveMode = 8;
    SnapStep = VisibleGrid();
    AssignObject("ToolsPresets//Cone.obj", true);
}

void ArrowPrim::Render(unsigned int colour) {
    MoveDir = Axis;
    if (Base == nullptr) return;
    Pos = Base->Pos + Axis * Length;
    const float d = cVec3::Distance(Base->Pos, Pos);
    float w = 0;
    if (d > 0) {
        if (PixelSize > 0) {
            w = GetAbsoluteFromVisual(Pos, PixelSize) / d;
        } else {
            const float s = GetAbsoluteFromVisual(Pos, 12) / d;
            w = std::max(s, double(2 * s) < 0.12 ? 2 * s : 0.12f);
        }
    }
    Transform = GetLTransform(Base->Pos, Pos, 1, w, 1, 0);
    RenderObject(colour);
}

void ArrowPrim::OnMove(cVec2 previous, cVec2 current) {
    const cVec3 delta = DragStep(Pos, previous, current);
    const bool shift = _SHIFT(), ctrl = _CTRL();
    cVec3 m = delta;
    if (shift || ctrl) {
        const float f = ctrl && shift ? 0.1f : (ctrl ? 0.25f : 1.0f);
        const float q = f * SnapStep;
        SnapRest += cVec3::Dot(delta, Axis);
        m = cVec3::Zero;
        if (SnapRest > q) {
            SnapRest -= q;
            m = Axis * q;
        } else if (SnapRest < -q) {
            SnapRest += q;
            m = -Axis * q;
        }
    }
    Pos += delta;
    if (Base != nullptr) Base->Pos += m;
    if (Follower != nullptr) Follower->Pos += m;
}

RingRadiusPrim::RingRadiusPrim() {
    MoveMode = 7;
    Color = 0xffff0000;
    PlaneNormal = cVec3::AxisY;
    AssignObject("ToolsPresets//Ring.obj", true);
}

void RingRadiusPrim::Render(unsigned int colour) {
    const cVec3 a = From != nullptr ? From->Pos : cVec3::Zero;
    const cVec3 b = To != nullptr ? To->Pos : a + cVec3::AxisY;
    Pos = a * (1 - Position) + b * Position;
    const float l = cVec3::Distance(a, b);
    Transform = GetLTransform(a, b, Position, l > 0 ? Radius / l : 0.0f, 1, 0);
    RenderObject(colour);
}

void RingRadiusPrim::OnMove(cVec2 previous, cVec2 current) {
    DragFrom = Pos;
    OnStdMove(current);
    const float r1 = cVec3::Distance(Pos, DragPoint);
    OnStdMove(previous);
    const float r0 = cVec3::Distance(Pos, DragPoint);
    if (!(r0 > 0)) return;
    // A ring dragged onto its centre would make the radius vanish: the last valid one stays.
    const float radius = float(double(Radius) * r1 / r0);
    if (std::isfinite(radius) && radius > 0.01f) Radius = radius;
}

BoundSpherePrim::BoundSpherePrim() {
    MoveMode = 7;
    PickAsSphere = true;
    AssignObject("ToolsPresets//Sphere.obj", false);
}

void BoundSpherePrim::Render(unsigned int colour) {
    Radius = GetAbsoluteFromVisual(Pos, PixelSize);
    Transform = GetLTransform(Pos, Pos + cVec3::AxisZ, 0, Radius, 1, 0);
    RenderObject(colour);
}

float BoundSpherePrim::Pick(cSeg ray) {
    return PickRadius > 0 ? PickSphere(ray, Pos, PickRadius) : ObjectBasedPrim::Pick(ray);
}

void BoundSpherePrim::OnMove(cVec2 previous, cVec2 current) { Pos += DragStep(Pos, previous, current); }

ActiveLineConnector::ActiveLineConnector() {
    MoveMode = 7;
    Color = 0xffa0a000;
    AssignObject("ToolsPresets//Cylinder.obj", true);
}

void ActiveLineConnector::Render(unsigned int colour) {
    float l = 0;
    if (!Ends(End1, End2, l)) return;
    const float w = std::min(GetAbsoluteFromVisual(Pos, 3), l / 25);
    Transform = GetLTransform(End1->Pos, End2->Pos, 0.5f, w / l, w > 0 ? (l / w) * 0.5f : 0.0f, 0);
    if (Captured || Highlighted) {
        RenderObject(colour);
        return;
    }
    rsRestoreShader();
    ::rsLine(End1->Pos, End2->Pos, colour);
    rsFlush(true, true, true, true);
}

void ActiveLineConnector::OnMove(cVec2 previous, cVec2 current) {
    const cVec3 delta = DragStep(Pos, previous, current);
    for (BaseDrawingPrim* end : {End1, End2}) {
        if (end == nullptr) continue;
        end->Pos += delta;
        end->Moved = true;
    }
}

PassiveLineConnector::PassiveLineConnector() {
    MoveMode = 7;
    Color = 0xffa0a000;
    // No drag moves a passive line, so a part that can be dragged wins the press wherever the two
    // overlap: the outlines end in the centres of the balls they join, and a line's surface lies
    // nearer along the ray than the ball's centre, to which the ball's pick measures.
    LowPriority = true;
    AssignObject("ToolsPresets//Cylinder.obj", true);
}

void PassiveLineConnector::Render(unsigned int colour) {
    float l = 0;
    if (!Ends(End1, End2, l)) return;
    const float w = GetAbsoluteFromVisual(Pos, 1);
    Transform = GetLTransform(End1->Pos, End2->Pos, 0.5f, w / l, w > 0 ? (l / w) * 0.5f : 0.0f, 0);
    RenderObject(colour);
}

ActiveFaceConnector::ActiveFaceConnector() {
    MoveMode = 7;
    Color = 0xffa0a000;
    AssignObject("ToolsPresets//Cube.obj", true);
}

void ActiveFaceConnector::Render(unsigned int colour) {
    const int n = Points.NValues;
    if (n < 3) return;
    cVec3 normal = cVec3::Zero, centre = cVec3::Zero;
    for (int i = 0; i < n; i++) {
        const cVec3& p = Points[i]->Pos;
        normal += cVec3::Cross(p - Points[(i + n - 1) % n]->Pos, p - Points[(i + 1) % n]->Pos);
        centre += p;
    }
    normal = Unit(normal);
    centre = centre / float(n);
    cVec3 d = Unit(Points[1]->Pos - Points[0]->Pos);
    const float s = GetAbsoluteFromVisual(Pos, 8);
    const cMat4 full = GetLTransform(centre, centre + normal * s, 0, 1, 1, 0, &normal, &d);
    const cMat4 half = GetLTransform(centre, centre + normal * (s / 2), 0, 1, 1, 0, &normal, &d);
    Pos = centre;
    if (Captured) {
        OwnAxis = normal;
        for (int i = 0; i < n; i++)
            if (!Points[i]->Captured) Points[i]->OwnAxis = normal;
    }
    const bool active = Captured || Highlighted;
    Transform = active ? full : half;
    RenderObject(active ? colour : colour & 0x60ffffff);
    // The pick always uses the larger cube.
    Transform = full;
}

void ActiveFaceConnector::OnMove(cVec2 previous, cVec2 current) {
    const cVec3 delta = DragStep(Pos, previous, current);
    for (int i = 0; i < Points.NValues; i++) {
        Points[i]->Pos += delta;
        Points[i]->Moved = true;
    }
}

void AutoColor(ArrowPrim* arrow) {
    const float x = std::fabs(arrow->Axis.x), y = std::fabs(arrow->Axis.y), z = std::fabs(arrow->Axis.z);
    float best = 0;
    if (x > best) best = x, arrow->Color = 0xffff0000;
    if (y > best) best = y, arrow->Color = 0xff00ff00;
    if (z > best) arrow->Color = 0xff0000ff;
}

void CheckArrow(ArrowPrim* arrow, cVec3 v) {
    if (arrow->Captured) return;
    const double d = cVec3::Dot(v, arrow->Axis);
    arrow->Visible = -0.95 < d && d < 0.95;
}

void CheckDir(CubePrim* cube, cVec3 v) {
    if (cube->Captured) return;
    const double d = cVec3::Dot(v, cube->Dir);
    cube->Visible = -0.95 < d && d < 0.35;
}

void CheckDir(RotatorPrim* rotator, cVec3 v) {
    if (rotator->Captured) return;
    const double d = cVec3::Dot(v, rotator->ArmDir);
    rotator->Visible = -0.95 < d && d < 0.35;
}
