/// `SheetPlacer`: the handle scheme of a flat rectangle in space (centre, normal, two in-plane
/// axes, a size along each): moved within its plane or along its normal, resized uniformly from a
/// corner or along one axis from an edge; never turned. The owner places it before each `Render`.
#pragma once

#include "MC/primitives/WidgetsScheme.h"

class SheetPlacer : public WidgetsScheme {
public:
    comms::cVec3 Center = comms::cVec3::Zero;
    float SizeX = 0;
    float SizeY = 0;
    comms::cVec3 Normal = comms::cVec3::AxisZ;
    comms::cVec3 AxisX = comms::cVec3::AxisX;
    comms::cVec3 AxisY = comms::cVec3::AxisY;

    BoundSpherePrim* CenterBall = nullptr;
    /// Corners 1 (-X, -Y), 2 (+X, -Y), 3 (-X, +Y), 4 (+X, +Y).
    BoundSpherePrim* Corners[4] = {};
    /// Edge cubes and arrows of the sides +X, -X, -Y, +Y.
    CubePrim* EdgeCubes[4] = {};
    ArrowPrim* EdgeArrows[4] = {};
    ArrowPrim* NormalArrows[2] = {};

    SheetPlacer();
    /// Stores the rectangle and lays the parts out; the axes are used as given.
    void SetParams(comms::cVec3 center, comms::cVec3 normal, comms::cVec3 axisX, comms::cVec3 axisY, float sizeX,
                   float sizeY);
    /// Turns a drag into a new centre and sizes.
    void Process() override;
    REFLECTED_CLASS(SheetPlacer) {}
};
