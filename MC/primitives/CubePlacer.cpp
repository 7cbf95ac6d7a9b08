// The box placer: its 31 parts, their layout around the box, the box taken back from a dragged
// part, and the drag steps as transforms.
#include "MC/primitives/CubePlacer.h"

#include <algorithm>
#include <cmath>

#include "MC/picking/ScreenRects.h"
#include "framework/core/cMat3.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/cViewer.h"
#include "tools/geometry/handles/HandleHooks.h"

using comms::cMat3;
using comms::cMat4;
using comms::cVec3;

namespace {

constexpr unsigned kRed = 0xffff0000, kGreen = 0xff00ff00, kBlue = 0xff0000ff;

// The view direction falls back to world +Z when no viewer exists, so the layout also works
// without one.
cVec3 ViewDir() {
    comms::cViewer* viewer = GetViewer();
    return viewer != nullptr ? viewer->Forward : cVec3::AxisZ;
}

// `p` is a copy, so the projection overwrites only this function's own point. Without the hook the
// world x is returned unprojected.
float ScreenX(cVec3 p) {
    if (PickingHooks::WorldToScreenSpace != nullptr) PickingHooks::WorldToScreenSpace(p);
    return p.x;
}

cMat4 Translation(const cVec3& v) { return cMat4().Translation(v); }

// The 3x3 matrix whose columns are a, b, c.
cMat3 Columns(const cVec3& a, const cVec3& b, const cVec3& c) {
    return cMat3(a.x, b.x, c.x, a.y, b.y, c.y, a.z, b.z, c.z);
}

// The size ratio of one axis; a box that had no size there keeps the transform unscaled.
float Ratio(float now, float before) {
    // A zero `before` makes this infinite or NaN, which the next line turns into 1. A size going
    // from 50 to 60 gives 1.2.
    const double k = double(now) / double(before);
    return before != 0 && std::isfinite(k) ? float(k) : 1.0f;
}

} // namespace

// The size members of `CP_State` have no initial values, so the snapshot of the default box fills
// them before the first processing.
CubePlacer::CubePlacer() { CreateCPState(&LastState); }

CubePlacer& CubePlacer::operator=(const CubePlacer& other) {
    M0 = other.M0;
    PlacerTransform = other.PlacerTransform;
    GlobalTransform = other.GlobalTransform;
    Enabled = other.Enabled;
    LastState = other.LastState;
    DistX = other.DistX;
    DistY = other.DistY;
    DistZ = other.DistZ;
    TransformSwitch = other.TransformSwitch;
    MoveOnlyGizmo = other.MoveOnlyGizmo;
    LocalSpace = other.LocalSpace;
    Edited = other.Edited;
    DragStarted = other.DragStarted;
    if (CenterDisc != nullptr) {
        SetParams(other.Position, other.Axes[0], other.Axes[1], other.Axes[2], other.Sizes);
    } else {
        Position = other.Position;
        for (int k = 0; k < 3; k++) Axes[k] = other.Axes[k];
        Sizes = other.Sizes;
    }
    return *this;
}

void CubePlacer::CreateCubeControls() {
    // `_init` comes here on each `_Process`, so an existing disc must end the call or the parts
    // would be added again.
    if (CenterDisc != nullptr) return;
    HighlightFirst = false;
    CenterDisc = AddPart(new CircleBoundPrim);
    CenterDisc->Color = 0x30ffffff;
    CenterDisc->Pos = Position;
    CenterDisc->Radius = 0;
    CenterDisc->LowPriority = true;
    const auto arrow = [this](unsigned colour) {
        ArrowPrim* a = AddPart(new ArrowPrim);
        a->Color = colour;
        a->Base = CenterDisc;
        return a;
    };
    const auto rotator = [this](unsigned colour) {
        RotatorPrim* r = AddPart(new RotatorPrim);
        r->Color = colour;
        r->Center = CenterDisc;
        return r;
    };
    const auto cube = [this](unsigned colour) {
        CubePrim* c = AddPart(new CubePrim);
        c->Color = colour;
        c->Base = CenterDisc;
        return c;
    };
    const auto ball = [this]() {
        BoundSpherePrim* b = AddPart(new BoundSpherePrim);
        b->Color = kGreen;
        return b;
    };
    Arrows[0] = arrow(kRed);
    Arrows[3] = arrow(kRed);
    ScreenRotator = AddPart(new CircleRotatorPrim);
    ScreenRotator->Color = 0xffffffff;
    ScreenRotator->Center = CenterDisc;
    // A rotator is coloured by the axis it turns about, not by its arm. `SetParams` lets the X arm
    // turn about Y, hence green here and the shifted `turnColour` table below.
    Rotators[0] = rotator(kGreen);
    Rotators[3] = rotator(kGreen);
    SizeCubes[0] = cube(kRed);
    SizeCubes[3] = cube(kRed);
    HiddenCube = cube(0xffffff00);
    HiddenCube->Visible = false;
    AxisBalls[0] = ball();
    // The Y and Z parts follow in the same order; the scale cube comes before axis ball Z.
    const unsigned axisColour[3] = {kRed, kGreen, kBlue}, turnColour[3] = {kGreen, kBlue, kRed};
    for (int k = 1; k < 3; k++) {
        Arrows[k] = arrow(axisColour[k]);
        Arrows[k + 3] = arrow(axisColour[k]);
        Rotators[k] = rotator(turnColour[k]);
        Rotators[k + 3] = rotator(turnColour[k]);
        SizeCubes[k] = cube(axisColour[k]);
        SizeCubes[k + 3] = cube(axisColour[k]);
        if (k == 2) ScaleCube = cube(0xffffffff);
        AxisBalls[k] = ball();
    }
    // Balls of no size that nothing can hit: the axis ends are kept for owners, not edited.
    for (BoundSpherePrim* b : AxisBalls) b->PixelSize = 0;
    // Two lines per axis, six in all; with the 25 parts above they make the 31.
    for (int k = 0; k < 3; k++) {
        AddLine(CenterDisc, Arrows[k]);
        AddLine(Arrows[k + 3], CenterDisc);
    }
    // `SetParams` places parts only once `CenterDisc` is set. This call also gives the size cubes
    // the positions from which `_Process` measures its first distances.
    SetParams(Position, Axes[0], Axes[1], Axes[2], Sizes);
}

void CubePlacer::InitGlobalTransform() { GlobalTransform = Translation(Position); }

// The arguments are references and are stored one after another. `_Process` passes the box's own
// members, which works because each lands in its own slot; passing the own axes in another order
// would read values already overwritten.
void CubePlacer::SetParams(const cVec3& pos, const cVec3& axisX, const cVec3& axisY, const cVec3& axisZ,
                           const cVec3& sizes) {
    Position = pos;
    Axes[0] = axisX;
    Axes[1] = axisY;
    Axes[2] = axisZ;
    Sizes = sizes;
    if (CenterDisc == nullptr) return;
    const cVec3 v = ViewDir();
    // The largest size sets the scale of all handles, so they stay in proportion around an uneven
    // box. Sizes 50, 20, 10 give m = 50: size cubes at 62.5, arrows 80 long, rotator arms 90,
    // circles of radius 100.
    const float m = std::max(Sizes.x, std::max(Sizes.y, Sizes.z));
    CenterDisc->Pos = Position;
    for (int k = 0; k < 6; k++) {
        const int a = k % 3;
        const float sign = k < 3 ? 1.0f : -1.0f;
        CubePrim* cube = SizeCubes[k];
        cube->Dir = Axes[a] * sign;
        cube->Up = Axes[(a + 1) % 3];
        // A captured cube keeps its dragged position, because `_Process` reads the new size from
        // it.
        if (!cube->Captured) {
            cube->Distance = 1.25f * m;
            // Where the next drawing puts it, so a size drag measures from there.
            cube->Pos = Position + cube->Dir * cube->Distance;
        }
        CheckDir(cube, v);
    }
    ScaleCube->Dir = Axes[0];
    ScaleCube->Up = Axes[1];
    ScaleCube->Offset = cVec3::Zero;
    ScaleCube->PixelSize = 12;
    const float snap = HandleHooks::VisibleGrid != nullptr ? HandleHooks::VisibleGrid() : 1.0f;
    for (int k = 0; k < 6; k++) {
        ArrowPrim* arrow = Arrows[k];
        arrow->Axis = Axes[k % 3] * (k < 3 ? 1.0f : -1.0f);
        arrow->SnapStep = snap;
        arrow->Length = float(1.6 * double(m));
    }
    ScreenRotator->Radius = 2 * m;
    CenterDisc->Radius = 2 * m;
    for (ArrowPrim* arrow : Arrows) CheckArrow(arrow, v);
    for (int k = 0; k < 6; k++) {
        const int a = k % 3;
        RotatorPrim* r = Rotators[k];
        r->ArmDir = Axes[a] * (k < 3 ? 1.0f : -1.0f);
        // Each arm turns about the next axis in cyclic order: X about Y, Y about Z, Z about X. The
        // axis is thus perpendicular to its arm.
        r->Axis = Axes[(a + 1) % 3];
        r->ArmLength = float(1.8 * double(m));
    }
    ScreenRotator->DragFrom = Position;
    for (RotatorPrim* r : Rotators) CheckDir(r, v);
    for (int k = 0; k < 3; k++) {
        if (AxisBalls[k]->Captured) continue;
        const cVec3& a = Axes[k];
        AxisBalls[k]->Pos = cVec3(a.x * m * 1.6f + Position.x, a.y * m * 1.6f + Position.y, a.z * m * 1.6f + Position.z);
    }
}

void CubePlacer::CreateCPState(CP_State* s) const {
    s->Pos = Position;
    s->SizeX = Sizes.x;
    s->SizeY = Sizes.y;
    s->SizeZ = Sizes.z;
    s->AxisX = Axes[0];
    s->AxisY = Axes[1];
    s->AxisZ = Axes[2];
}

// The snapshot must come before any part is read, since `ProcessTransforms` derives the step from
// the difference between it and the final box.
void CubePlacer::_Process() {
    _init();
    CP_State before;
    CreateCPState(&before);
    const cVec3 v = ViewDir();
    // The position is taken from the disc only during a drag; otherwise the stored `Position` wins
    // and `SetParams` moves the disc to it. Arrows have the disc as their base, so an arrow drag
    // is read from the disc too.
    if (CenterDisc->Captured) Position = CenterDisc->Pos;
    for (ArrowPrim* arrow : {Arrows[0], Arrows[1], Arrows[2], Arrows[3], Arrows[4], Arrows[5]})
        if (arrow->Captured) Position = CenterDisc->Pos;
    float* dist[3] = {&DistX, &DistY, &DistZ};
    float* size[3] = {&Sizes.x, &Sizes.y, &Sizes.z};
    for (int a = 0; a < 3; a++)
        if (!SizeCubes[a]->Captured && !SizeCubes[a + 3]->Captured)
            *dist[a] = cVec3::Distance(SizeCubes[a]->Pos, Position) / 1.25f;
    // The size grows by the ratio of distances, not by their difference. With sizes 50, 20, 10 the
    // Y cube rests at 62.5, so `DistY` is 50; dragged to 75 it gives d = 60, and the Y size
    // becomes 20 * 60 / 50 = 24. `DistY` then becomes 60, so the next step counts from there.
    for (int k = 0; k < 6; k++) {
        if (!SizeCubes[k]->Captured) continue;
        const int a = k % 3;
        const float d = cVec3::Distance(SizeCubes[k]->Pos, Position) / 1.25f;
        // A cube dragged onto the centre would leave nothing to measure the next step from.
        const double s = double(*size[a]) * (double(d) / double(*dist[a]));
        if (!(d > 0.01f) || !(*dist[a] > 0) || !std::isfinite(s) || !(s > 0.01)) continue;
        *size[a] = float(s);
        *dist[a] = d;
    }
    static cVec3 P0 = cVec3::Zero;
    ScaleCube->PlaneNormal = v;
    ScaleCube->MoveMode = 16;
    ScaleCube->Offset = cVec3::Zero;
    ScaleCube->Distance = 0;
    if (ScaleCube->Captured) {
        // The exponential keeps the factor positive and makes successive steps multiply to the
        // factor of the whole drag, so dragging back restores the sizes. A move of 100 to the
        // right scales by about 2.72, one of 100 to the left by about 0.37.
        const double f = std::exp(0.01 * (double(ScreenX(ScaleCube->Pos)) - double(ScreenX(P0))));
        if (std::isfinite(f) && f > 0) Sizes = cVec3(float(Sizes.x * f), float(Sizes.y * f), float(Sizes.z * f));
        P0 = ScaleCube->Pos;
    } else {
        // While idle the cube rests on the centre and `P0` follows it, so the first captured step
        // measures from the centre.
        ScaleCube->Pos = CenterDisc->Pos;
        P0 = ScaleCube->Pos;
    }
    // Each captured rotator turns the three axes by its last step.
    const auto turnBy = [this](BaseDrawingPrim* part, TurnState* turn) {
        if (!part->Captured) return;
        // The step is used up and then cleared, so a frame without new motion does not turn the
        // box again.
        for (cVec3& axis : Axes) axis.TransformNormal(turn->Step);
        turn->Step = cMat4::Identity;
    };
    for (int k : {0, 3, 1, 4, 2, 5}) turnBy(Rotators[k], Rotators[k]);
    turnBy(ScreenRotator, ScreenRotator);
    // Repeated turns let rounding change the lengths, so the axes are made unit again. An axis of
    // zero length is left alone, as it cannot be normalized.
    for (cVec3& axis : Axes)
        if (axis.Length() > 0) axis.Normalize();
    SetParams(Position, Axes[0], Axes[1], Axes[2], Sizes);
    ProcessTransforms(&before, false);
    // Taken after `ProcessTransforms`, so the snapshot includes the size and axes that an idle
    // gizmo receives there.
    CreateCPState(&LastState);
}

void CubePlacer::ProcessTransforms(CP_State* s, bool force) {
    if (!Captured() && !force) {
        if (!TransformSwitch || Edited) return;
        // The world length that covers 100 pixels at the box's position becomes all three sizes.
        // The handles take it over at the next `SetParams`.
        const float px = GetAbsoluteFromVisual(Position, 100);
        Sizes = cVec3(px, px, px);
        if (LocalSpace) return;
        Axes[0] = cVec3::AxisX;
        Axes[1] = cVec3::AxisY;
        Axes[2] = cVec3::AxisZ;
        // Only `PlacerTransform` starts afresh when idle; `GlobalTransform` keeps what it has
        // accumulated.
        PlacerTransform = cMat4::Identity;
        return;
    }
    if (MoveOnlyGizmo) return;
    const cMat4 t = Translation(Position - s->Pos);
    cMat3 inverse = cMat3::Identity;
    cMat4 r = cMat4::Identity;
    // Points are row vectors here, so old axes times the inverse of the new ones is the turn from
    // old to new, provided the axes are unit and perpendicular. If X turns to Y, the first row of
    // `r` is (0, 1, 0), and (1, 0, 0) maps to it. Axes that cannot be inverted leave the turn out.
    if (cMat3::Invert(Columns(Axes[0], Axes[1], Axes[2]), &inverse))
        r = cMat4(Columns(s->AxisX, s->AxisY, s->AxisZ) * inverse);
    const cMat4 c = Translation(-Position) * r * Translation(Position);
    const cMat4 g = GetDirScale(s->Pos, s->AxisX, Ratio(Sizes.x, s->SizeX)) *
                    GetDirScale(s->Pos, s->AxisY, Ratio(Sizes.y, s->SizeY)) *
                    GetDirScale(s->Pos, s->AxisZ, Ratio(Sizes.z, s->SizeZ));
    // With row vectors the leftmost factor acts first: the scaling about the old centre along the
    // old axes, then the turn, then the move.
    const cMat4 step = g * c * t;
    // A step with an infinite or NaN element is dropped whole, because once multiplied in it would
    // spoil both accumulated transforms for good.
    for (float e : step.m)
        if (!std::isfinite(e)) return;
    PlacerTransform = PlacerTransform * step;
    GlobalTransform = GlobalTransform * step;
}

void CubePlacer::OnLMB() {
    // The state before the click is compared with the one after, so a click during a running drag
    // does not count as a new start.
    const bool was = Captured();
    WidgetsScheme::OnLMB();
    if (!was && Captured()) DragStarted = true;
}

cMat4 CubePlacer::GetDirScale(cVec3 c, cVec3 d, float k) {
    if (k == 1) return cMat4::Identity;
    cVec3 u = cVec3::Cross(cVec3::AxisY, d);
    // For a direction close to Y the cross product above nearly vanishes, so X serves as the
    // helper axis instead.
    if (double(u.Length()) < 0.01) u = cVec3::Cross(d, cVec3::AxisX);
    if (u.Length() > 0) u.Normalize();
    cVec3 w = cVec3::Cross(d, u);
    if (w.Length() > 0) w.Normalize();
    cMat4 f = cMat4::Identity;
    f.SetRow(0, comms::cVec4(w.x, w.y, w.z, 0));
    f.SetRow(1, comms::cVec4(d.x, d.y, d.z, 0));
    f.SetRow(2, comms::cVec4(u.x, u.y, u.z, 0));
    cMat4 fk = f;
    fk.SetRow(1, comms::cVec4(d.x * k, d.y * k, d.z * k, 0));
    cMat4 inverse = cMat4::Identity;
    // A direction of zero length gives a frame without an inverse; the result is then no scaling.
    if (!cMat4::Invert(f, &inverse)) return cMat4::Identity;
    // The point is moved so that `c` is the origin, expressed in the frame w, d, u, and rebuilt
    // with d stretched by k. For c = 0, d = X and k = 2, the point (3, 1, 0) becomes (6, 1, 0).
    return Translation(-c) * inverse * fk * Translation(c);
}
