/// The sphere placer (a centre and a radius, edited with a centre ball, three axis arrows and a
/// radius ring) and the cylinder placer (two ends, a radius at each, two cross-section
/// directions and scales, edited with end balls, rings, scale cubes, turning balls, arrows and
/// length cubes), with the transform that maps the unit cylinder onto the placed shape.
#pragma once

#include "MC/primitives/WidgetsScheme.h"

class SpherePlacer : public WidgetsScheme {
public:
    comms::cVec3 Pos = comms::cVec3::Zero;
    float Radius = 50;
    RingRadiusPrim* Ring = nullptr;
    BoundSpherePrim* CenterBall = nullptr;
    ArrowPrim* Arrows[3] = {};

    SpherePlacer();
    /// Places the centre ball and the ring, then brings the placer up to date from them.
    void SetParams(comms::cVec3 pos, float radius);
    void Process() override;
    REFLECTED_CLASS(SpherePlacer) {}
};

class CylinderPlacer : public WidgetsScheme {
public:
    comms::cVec3 Pos1 = comms::cVec3::Zero;
    comms::cVec3 Pos2 = comms::cVec3(0, 50, 0);
    float Radius1 = 20;
    float Radius2 = 20;
    /// The cross-section directions, across the axis.
    comms::cVec3 Axis1 = comms::cVec3::AxisZ;
    comms::cVec3 Axis2 = comms::cVec3::AxisX;
    float Scale1 = 1;
    float Scale2 = 1;
    /// The true length over the displayed length of the handle axis (at most 1).
    float LengthFactor = 1;

    RingRadiusPrim *Ring1 = nullptr, *Ring2 = nullptr, *MiddleRing = nullptr;
    BoundSpherePrim *End1 = nullptr, *End2 = nullptr;
    CubePrim *ScaleCube1 = nullptr, *ScaleCube2 = nullptr;
    BoundSpherePrim *TurnBall1 = nullptr, *TurnBall2 = nullptr;
    CubePrim *LengthCube = nullptr, *HalfLengthCube = nullptr;
    ArrowPrim *RedArrow = nullptr, *GreenArrow = nullptr, *BlueArrow = nullptr;

    CylinderPlacer();
    /// Stores the ends, radii and scales, recomputes the cross-section frame and lays the parts
    /// out. Coincident ends or a radius at or below 0.01 are refused: the last placement stays.
    void SetParams(comms::cVec3 pos1, comms::cVec3 pos2, float radius1, float radius2, float scale1, float scale2);
    void Process() override;
    /// The map from the unit cylinder (y from -1 at `Pos1` to 1 at `Pos2`, radius 1) to the
    /// world, with `m` applied first in the unit space.
    comms::cMat4 GetTransform(comms::cMat4 m);
    REFLECTED_CLASS(CylinderPlacer) {}
};
