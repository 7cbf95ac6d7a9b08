/// `CurveTool`: the curve tool's class: a curve on the paint mesh (points with radius, depth and
/// hardness, open or closed), its editing, drawing and application to the surface, which derived
/// tools shape through `Modify`, `ModifyPL` and `DrawSpline`. Main thread only.
#pragma once

#include "framework/core/cVec3.h"
#include "ui/tools/BasicTool.h"

#include <vector>

struct ModPointInfo;
struct ModPointInfoPL;

/// One point of the curve.
struct CurvePoint {
    comms::cVec3 Position = comms::cVec3::Zero;
    comms::cVec3 Normal = comms::cVec3::Zero;
    float Radius = 0;
    float Depth = 0;
    unsigned char Hard = 0;
};

class CurveTool : public BasicTool {
public:
    /// The curve's points in order.
    std::vector<CurvePoint> Points;

    /// What the application does: 0 "CURVE_PAINT", 1 "CURVE_ERASE", 2 "CURVE_FREEZE",
    /// 3 "CURVE_SETPLANE", 4 "CURVE_ABSOLUTE".
    static inline int WhatToDo = 0;
    static inline float CurveDepthModulator = 1;
    static inline float CurveRadiusModulator = 1;
    static inline float CurveOpacityModulator = 1;
    static inline bool UseSpacing = false;
    static inline bool IgnoreBackFaces = false;
    static inline bool ClosedCurve = false;

    virtual float GetFlipSign() { return 1; }
    /// Draws the curve (with the derived tool's picture, if any).
    virtual void DrawSpline() {}
    /// The weight of a point of the applied strip; u runs along the curve, v across it (0 to 1).
    virtual float Modify(ModPointInfo&, float, float) { return 0; }
    virtual float ModifyPL(ModPointInfoPL&, float, float) { return 0; }

    /// The curve tool's key handler; Enter (13) applies the curve to the surface. True when the
    /// key was used.
    bool OnKeyNV(char key);
    /// Draws the curve as a strip with the texture laid along it.
    void DrawSplineWithTexture(float falloff, int texture, int width, int height, bool flag);
    /// Rebuilds the spline from the points.
    void CreateSpline();
    void ClearAllPoints();
    /// Position and radius of the curve at t from 0 (first point) to 1 (last point, or the first
    /// again when closed); false without points.
    bool Evaluate(float t, comms::cVec3& position, float& radius) const;

    // Buttons of the curve's panel.
    void SetCircle();
    void SetLine();
    void Subdiv();
    void Equdist();
    void ToggleHardness();
};

extern CurveTool m_CurveTool;
/// While a curve is applied: 1, or for a symmetry copy the product of its three mirror signs.
extern float SymmMul;
