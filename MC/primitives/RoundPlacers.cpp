// The sphere and cylinder placers: parts, layout, drags and the cylinder's placement.
#include "MC/primitives/RoundPlacers.h"

#include <algorithm>
#include <cmath>

#include "tools/geometry/handles/HandleHooks.h"
#include "tools/geometry/handles/HandlePicking.h"

using comms::cMat4;
using comms::cVec3;

namespace {

// Builds the handles of a sphere and a cylinder placer and keeps them in step with the shape's
// numbers. A drag changes the parts, and Process reads them back into positions, radii, scales and
// axes. For the cylinder it then calls SetParams, which lays the parts out again from those
// numbers, so a factor changed in one of the two needs the matching change in the other.
void Tint(ArrowPrim* arrow, unsigned colour, BaseDrawingPrim* base) {
    arrow->Color = colour;
    arrow->Base = base;
}

float VisibleGrid() { return HandleHooks::VisibleGrid != nullptr ? HandleHooks::VisibleGrid() : 1.0f; }

// A zero vector comes back unchanged instead of being divided by its length.
cVec3 Unit(cVec3 v) {
    if (v.Length() > 0) v.Normalize();
    return v;
}

bool IsZero(const cVec3& v) { return v.x == 0 && v.y == 0 && v.z == 0; }

} // namespace

SpherePlacer::SpherePlacer() {
    CenterBall = AddPart(new BoundSpherePrim);
    CenterBall->Pos = Pos;
    Ring = AddPart(new RingRadiusPrim);
    Ring->From = CenterBall;
    Ring->Radius = Radius;
    const unsigned colours[3] = {0xffff0000, 0xff00ff00, 0xff0000ff};
    const cVec3 axes[3] = {cVec3::AxisX, cVec3::AxisY, cVec3::AxisZ};
    for (int k = 0; k < 3; k++) {
        Arrows[k] = AddPart(new ArrowPrim);
        Tint(Arrows[k], colours[k], CenterBall);
        Arrows[k]->Axis = axes[k];
        AddLine(CenterBall, Arrows[k]);
    }
}

// The parts are written first because Process copies the stored values from them.
void SpherePlacer::SetParams(cVec3 pos, float radius) {
    CenterBall->Pos = pos;
    if (radius > 0.01f) Ring->Radius = radius;  // a vanishing radius is refused
    Process();
}

void SpherePlacer::Process() {
    Pos = CenterBall->Pos;
    Radius = Ring->Radius;
    for (ArrowPrim* arrow : Arrows) {
        arrow->Length = 1.5f * Radius;
        arrow->SnapStep = VisibleGrid();
    }
}

CylinderPlacer::CylinderPlacer() {
    End1 = AddPart(new BoundSpherePrim);
    End2 = AddPart(new BoundSpherePrim);
    RingRadiusPrim** rings[3] = {&Ring1, &Ring2, &MiddleRing};
    const float places[3] = {0, 1, 0.5f};
    for (int k = 0; k < 3; k++) {
        *rings[k] = AddPart(new RingRadiusPrim);
        (*rings[k])->From = End1;
        (*rings[k])->To = End2;
        (*rings[k])->Position = places[k];
    }
    ScaleCube1 = AddPart(new CubePrim);
    ScaleCube2 = AddPart(new CubePrim);
    TurnBall1 = AddPart(new BoundSpherePrim);
    TurnBall2 = AddPart(new BoundSpherePrim);
    ArrowPrim** arrows[3] = {&RedArrow, &GreenArrow, &BlueArrow};
    const unsigned colours[3] = {0xffff0000, 0xff00ff00, 0xff0000ff};
    for (int k = 0; k < 3; k++) {
        *arrows[k] = AddPart(new ArrowPrim);
        Tint(*arrows[k], colours[k], End1);
        (*arrows[k])->MoveMode = 8;
        (*arrows[k])->Follower = End2;
    }
    HalfLengthCube = AddPart(new CubePrim);
    HalfLengthCube->Base = End1;
    LengthCube = AddPart(new CubePrim);
    LengthCube->Base = End1;
    AddLine(End1, BlueArrow);
    AddLine(ScaleCube1, TurnBall1);
    AddLine(ScaleCube2, TurnBall2);
    AddLine(End1, RedArrow);
    AddLine(End1, GreenArrow);
    SetParams(Pos1, Pos2, Radius1, Radius2, Scale1, Scale2);
}

void CylinderPlacer::SetParams(cVec3 p1, cVec3 p2, float r1, float r2, float s1, float s2) {
    // A placement the transform cannot express keeps the handles where they were.
    if (!(cVec3::Distance(p1, p2) > 0) || !(r1 > 0.01f) || !(r2 > 0.01f)) {
        p1 = Pos1;
        p2 = Pos2;
        r1 = Radius1;
        r2 = Radius2;
        s1 = Scale1;
        s2 = Scale2;
    }
    const float m = std::max(Scale1, Scale2);
    End1->Pos = p1;
    End1->PickRadius = r1;
    End2->Pos = p1 + (p2 - p1) / LengthFactor;
    Ring1->Radius = r1 * m;
    Ring2->Radius = r2 * m;
    MiddleRing->Radius = float(double(r1 + r2) * 0.75 * m);
    MiddleRing->Color = 0xff0000ff;
    const cVec3 mid = (p1 + p2) / 2;
    const float L = cVec3::Distance(p1, p2);
    float shown = L;
    // The factor stays fixed during these drags, so a handle's distance keeps the same meaning
    // from one step to the next.
    if (LengthCube->Captured || End2->Captured) {
        shown = L / LengthFactor;
    } else {
        // A short cylinder shows its handles as if it were longer: radii of 10 and a scale of 1
        // give Z = 4, so a length of 2 is shown as 4 with a factor of 0.5.
        const float Z = float(0.2 * double((r1 + r2) * m));
        if (Z > L) {
            LengthFactor = L / Z;
            shown = Z;
        } else {
            LengthFactor = 1;
        }
    }
    const cVec3 D = (p2 - p1) / L;
    // Starting from the old Axis2 keeps the roll about the axis. The product is zero when the two
    // are parallel, hence the fallbacks: with D and Axis2 both along X, only the product with Y is
    // left, giving Z.
    Axis1 = cVec3::Cross(D, Axis2);
    if (IsZero(Axis1)) Axis1 = cVec3::Cross(D, cVec3::AxisX);
    if (IsZero(Axis1)) Axis1 = cVec3::Cross(D, cVec3::AxisY);
    Axis2 = cVec3::Cross(Axis1, D);
    Axis1 = Unit(Axis1);
    Axis2 = Unit(Axis2);
    Pos1 = p1;
    Pos2 = p2;
    Radius1 = r1;
    Radius2 = r2;
    Scale1 = s1;
    Scale2 = s2;
    const float r = (r1 + r2) / 2;
    ScaleCube1->Pos = mid + Axis1 * (s1 * r);
    ScaleCube2->Pos = mid + Axis2 * (s2 * r);
    TurnBall1->Pos = mid + Axis1 * (2 * m * r);
    TurnBall2->Pos = mid + Axis2 * (2 * m * r);
    for (BaseDrawingPrim* part : {static_cast<BaseDrawingPrim*>(ScaleCube1), static_cast<BaseDrawingPrim*>(ScaleCube2),
                                  static_cast<BaseDrawingPrim*>(TurnBall1), static_cast<BaseDrawingPrim*>(TurnBall2)}) {
        part->MoveMode = 16;
        part->PlaneNormal = D;
    }
    RedArrow->Axis = Axis1;
    GreenArrow->Axis = Axis2;
    RedArrow->Length = GreenArrow->Length = float(double(Radius1) * 1.5 * m);
    BlueArrow->Axis = D;
    BlueArrow->Length = float(1.4 * shown);
    for (ArrowPrim* arrow : {RedArrow, GreenArrow, BlueArrow}) arrow->SnapStep = VisibleGrid();
    for (CubePrim* cube : {HalfLengthCube, LengthCube}) {
        cube->Dir = D;
        cube->Up = Axis1;
        cube->MoveMode = 7;
    }
    HalfLengthCube->Distance = 0.5f * shown;
    LengthCube->Distance = float(1.6 * shown);
}

void CylinderPlacer::Process() {
    // Taken before the scale cubes can change the scales, because the ring radii are divided by
    // the factor in force before this step.
    const float m = std::max(Scale1, Scale2);
    if (End1->Captured) {
        Pos2 += End1->Pos - Pos1;
        Pos1 = End1->Pos;
    } else {
        Pos1 = End1->Pos;
        // End2 stands at the shown distance, so the factor turns it back: 4 away at 0.5 is a true
        // length of 2.
        if (End2->Captured || RedArrow->Captured || GreenArrow->Captured || BlueArrow->Captured)
            Pos2 = Pos1 + (End2->Pos - Pos1) * LengthFactor;
    }
    if (MiddleRing->Captured) {
        // The layout puts this ring at 0.75 of the radius sum: at scale 1, radii 10 and 6 show 12,
        // and pulling it to 18 gives 15 and 9.
        const float k = MiddleRing->Radius / ((Radius1 + Radius2) * 0.75f) / m;
        Radius1 *= k;
        Radius2 *= k;
    } else {
        Radius1 = Ring1->Radius / m;
        Radius2 = Ring2->Radius / m;
    }
    const cVec3 mid = (Pos1 + Pos2) / 2;
    const cVec3 D = Unit(Pos2 - Pos1);
    // Inverts the layout's s1 * r: radii 10 and 6 with the cube 12 from the middle give 24 / 16 =
    // 1.5.
    if (ScaleCube1->Captured) Scale1 = 2 * cVec3::Distance(ScaleCube1->Pos, mid) / (Radius1 + Radius2);
    if (ScaleCube2->Captured) Scale2 = 2 * cVec3::Distance(ScaleCube2->Pos, mid) / (Radius1 + Radius2);
    if (TurnBall1->Captured) {
        Axis1 = Unit(TurnBall1->Pos - mid);
        // SetParams rebuilds Axis1 from Axis2, so without this line the turn would be lost.
        Axis2 = Unit(cVec3::Cross(Axis1, D));
    }
    if (TurnBall2->Captured) {
        Axis2 = Unit(TurnBall2->Pos - mid);
        Axis1 = Unit(cVec3::Cross(D, Axis2));
    }
    const float length = cVec3::Distance(Pos1, Pos2);
    if (HalfLengthCube->Captured && length > 0) {
        // An unmoved cube gives 1. Length and radii grow by the same ratio, so the cylinder keeps
        // its proportions.
        const float k = 2 * LengthFactor * HalfLengthCube->Distance / length;
        Pos2 = Pos1 + (Pos2 - Pos1) * k;
        Radius1 *= k;
        Radius2 *= k;
    }
    const float length2 = cVec3::Distance(Pos1, Pos2);
    if (LengthCube->Captured && length2 > 0) {
        // Undoes the layout's 1.6: for a length of 10 the cube rests at 16, and at 24 it gives k =
        // 1.5.
        const float k = float(double(LengthCube->Distance * LengthFactor / length2) / 1.6);
        Pos2 = Pos1 + (Pos2 - Pos1) * k;
    }
    SetParams(Pos1, Pos2, Radius1, Radius2, Scale1, Scale2);
}

cMat4 CylinderPlacer::GetTransform(cMat4 m) {
    // The tiny term keeps the divisions by L finite when the ends coincide.
    const float L = float(double(cVec3::Distance(Pos1, Pos2)) + 1e-10);
    cVec3 D = Unit(Pos2 - Pos1);
    const float O = 0.5f * (Radius1 - Radius2) / Radius2;
    // A projective taper that relies on the divide by w: at y = -1 w is 1, at y = 1 it is Radius1
    // / Radius2. Radii 10 and 5 give O = 0.5 and w = 2, which halves the cross-section there.
    const cMat4 taper(1, 0, 0, 0, 0, 1 + O, 0, O, 0, 0, 1, 0, 0, O, 0, 1 + O);
    const cMat4 scale = cMat4().Scaling(cVec3(Scale1, 1, Scale2));
    return m * taper * scale * GetLTransform(Pos1, Pos2, 0.5f, Radius1 / L, 0.5f * L / Radius1, 0, &Axis1, &D);
}
