// A curve tool of its own for each test, with the shared settings back at their defaults, and
// a helper that lays a curve of given points.
#pragma once

#include "paint/mesh/PolyMesh.h"
#include "tools/curves/CurveTool.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace curvetest {

struct Pt {
    float x, y, z, radius;
    unsigned char hard = 0;
};

/// The tool's shared settings and picking state as a fresh program has them.
inline void ResetSettings() {
    CurveTool::WhatToDo = 0;
    CurveTool::IgnoreBackFaces = CurveTool::ClosedCurve = CurveTool::UseSpacing = false;
    CurveTool::Spacing = 1;
    CurveTool::SpacingJitter = CurveTool::PosJitter = CurveTool::RotJitter = 0;
    CurveTool::RadiusJitter = CurveTool::DepthJitter = 0;
    CurveTool::CurveProfile = 0;
    CurveTool::CurveProfileLength = 1;
    CurveTool::CurveDepthModulator = CurveTool::CurveRadiusModulator = CurveTool::CurveOpacityModulator = 1;
    CurveTool::ToggleHardnessMode = false;
    CurveTool::CurrentPoint = CurveTool::HightlightPoint = -1;
    SymmMul = 1;
    PMS.LastPick.InUV = false;
}

/// Points with normal +z and depth radius / 2, then the splines.
inline void Lay(CurveTool& c, std::initializer_list<Pt> points, bool onModel = true) {
    c.ClearAllPoints();
    for (const Pt& p : points)
        c.InsertPoint(c.Points.Count(), comms::cVec3(p.x, p.y, p.z), comms::cVec3(0, 0, 1), p.radius, p.radius / 2,
                      p.hard);
    c.OnModel = onModel;
    c.CreateSpline();
}

class CurveTest : public testing::Test {
protected:
    void SetUp() override { ResetSettings(); }
    void TearDown() override { ResetSettings(); }
    CurveTool tool;
};

} // namespace curvetest
