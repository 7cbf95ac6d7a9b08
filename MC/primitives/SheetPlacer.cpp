// The sheet placer: parts, layout and the drag of a rectangle.
#include "MC/primitives/SheetPlacer.h"

#include <cmath>

#include "framework/render/IRenderSystem.h"
#include "framework/render/cViewer.h"

using comms::cVec3;

// Only creates and links the parts; positions, axes and sizes come from `SetParams`. The order of
// the `AddPart` calls is also the order of picking, where the earlier of two equally near parts
// wins.
SheetPlacer::SheetPlacer() {
    const auto inPlane = [](BaseDrawingPrim* p) { p->MoveMode = 16; };
    CenterBall = AddPart(new BoundSpherePrim);
    inPlane(CenterBall);
    for (BoundSpherePrim*& corner : Corners) {
        corner = AddPart(new BoundSpherePrim);
        inPlane(corner);
    }
    for (int side = 0; side < 4; side++) {
        EdgeCubes[side] = AddPart(new CubePrim);
        inPlane(EdgeCubes[side]);
        EdgeArrows[side] = AddPart(new ArrowPrim);
        EdgeArrows[side]->PixelSize = 16;
    }
    for (ArrowPrim*& arrow : NormalArrows) {
        arrow = AddPart(new ArrowPrim);
        arrow->PixelSize = 16;
        arrow->Base = CenterBall;
    }
    for (ArrowPrim* arrow : NormalArrows) AddLine(CenterBall, arrow);
    // The corners are numbered row by row, so the outline has to run 0, 1, 3, 2 and back to 0.
    // Joining them in plain number order would draw the two diagonals instead of two sides.
    AddLine(Corners[0], Corners[1]);
    AddLine(Corners[1], Corners[3]);
    AddLine(Corners[3], Corners[2]);
    AddLine(Corners[2], Corners[0]);
    for (int side = 0; side < 4; side++) AddLine(EdgeCubes[side], EdgeArrows[side]);
}

void SheetPlacer::SetParams(cVec3 center, cVec3 normal, cVec3 axisX, cVec3 axisY, float sizeX, float sizeY) {
    Center = center;
    SizeX = sizeX;
    SizeY = sizeY;
    Normal = normal;
    AxisX = axisX;
    AxisY = axisY;
    const float hx = SizeX / 2, hy = SizeY / 2;
    CenterBall->Pos = Center;
    Corners[0]->Pos = Center - AxisX * hx - AxisY * hy;
    Corners[1]->Pos = Center + AxisX * hx - AxisY * hy;
    Corners[2]->Pos = Center - AxisX * hx + AxisY * hy;
    Corners[3]->Pos = Center + AxisX * hx + AxisY * hy;
    // Both tables use the side order +X, -X, -Y, +Y. `Process` relies on it as well: a side below
    // 2 belongs to `SizeX`, the others to `SizeY`.
    const cVec3 sides[4] = {AxisX * hx, -AxisX * hx, -AxisY * hy, AxisY * hy};
    const cVec3 dirs[4] = {AxisX, -AxisX, -AxisY, AxisY};
    for (int side = 0; side < 4; side++) {
        CubePrim* cube = EdgeCubes[side];
        cube->Pos = Center + sides[side];
        cube->Dir = Normal;
        cube->Up = AxisX;
        cube->PlaneNormal = Normal;
        ArrowPrim* arrow = EdgeArrows[side];
        arrow->Axis = dirs[side];
        arrow->Base = CenterBall;
        // For a `SizeX` of 100 the cube sits 50 from the centre and the arrow is 60 long, so the
        // arrow reaches past its cube.
        arrow->Length = float(1.2 * double(side < 2 ? hx : hy));
    }
    CenterBall->PlaneNormal = Normal;
    for (BoundSpherePrim* corner : Corners) corner->PlaneNormal = Normal;
    NormalArrows[0]->Axis = Normal;
    NormalArrows[1]->Axis = -Normal;
    comms::cViewer* viewer = GetViewer();
    const cVec3 v = viewer != nullptr ? viewer->Forward : cVec3::AxisZ;
    for (ArrowPrim* arrow : NormalArrows) {
        arrow->Length = (SizeX + SizeY) / 6;
        // Seen almost end on, a normal arrow would cover the centre ball. With unit vectors, 0.95
        // hides it within about 18 degrees of the view direction, and hidden parts are not picked
        // either.
        arrow->Visible = std::fabs(double(cVec3::Dot(Normal, v))) < 0.95;
    }
    for (ArrowPrim* arrow : {NormalArrows[0], NormalArrows[1], EdgeArrows[1], EdgeArrows[0], EdgeArrows[2],
                             EdgeArrows[3]})
        AutoColor(arrow);
}

void SheetPlacer::Process() {
    bool moved = CenterBall->Captured || NormalArrows[0]->Captured || NormalArrows[1]->Captured;
    for (ArrowPrim* arrow : EdgeArrows) moved = moved || arrow->Captured;
    // The centre follows the ball only while the ball or an arrow is dragged. Corner and edge
    // drags therefore resize about a fixed centre.
    if (moved) Center = CenterBall->Pos;
    const double d0 = 0.5 * std::sqrt(double(SizeX) * SizeX + double(SizeY) * SizeY);
    for (BoundSpherePrim* corner : Corners) {
        if (!corner->Captured) continue;
        // A sheet of zero size has no diagonal to scale by: it keeps its size.
        const double k = cVec3::Distance(corner->Pos, Center) / d0;
        // The negated tests also catch the NaN or infinite factor that a zero diagonal gives. A
        // shrink is refused only when both sides would end at 0.01 or less.
        if (!(d0 > 0) || !std::isfinite(k) || !(k * SizeX > 0.01 || k * SizeY > 0.01)) continue;
        // A 60 by 80 sheet has a half diagonal of 50; a corner dragged to 75 from the centre gives
        // k = 1.5 and a 90 by 120 sheet.
        SizeX = float(SizeX * k);
        SizeY = float(SizeY * k);
    }
    // The edges in the order -X, +X, -Y, +Y.
    for (int side : {1, 0, 2, 3}) {
        CubePrim* cube = EdgeCubes[side];
        if (!cube->Captured) continue;
        const cVec3 axis = side < 2 ? AxisX : AxisY;
        // The centre stays put, so the opposite edge moves too: a cube 30 along the axis gives a
        // size of 60. The absolute value keeps the size positive when the cube is dragged across
        // the centre.
        const float size = float(std::fabs(2.0 * cVec3::Dot(cube->Pos - Center, axis)));
        (side < 2 ? SizeX : SizeY) = size;
    }
    // Laying everything out again pulls the dragged part back onto the rectangle. A second
    // `Process` in the same frame then measures the sizes already stored and changes nothing.
    SetParams(Center, Normal, AxisX, AxisY, SizeX, SizeY);
}
