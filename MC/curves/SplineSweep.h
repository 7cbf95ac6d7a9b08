/// The set-up that the sweeps and strokes of a curve share: its knot loop, the spacing radii and
/// the parameter that advances faster where the curve is thin.
#pragma once

#include "MC/curves/SplineBox.h"

#include <vector>

struct CurveKnotLoop {
    /// Records of the loop: every record, and the first again for a closed (or filled) curve.
    std::vector<SplinePointAtrib*> Refs;
    std::vector<float> T;
    /// Curve length and thin length (each step divided by the two spacing radii).
    float L = 0, S = 0;
};

/// The knot loop of the curve, closed when `repeatFirst`; T_i is the cumulative thin length over
/// S, 1 where above and at the last knot. S is 0 when every point lies at one place.
CurveKnotLoop MakeKnotLoop(SplineCurve& curve, SplineBox& box, bool repeatFirst);
/// Builds the curve's `Bezier` from the loop, corners from the records' sharp flag.
void BuildCurveBezier(SplineCurve& curve, SplineBox& box, const CurveKnotLoop& loop);
/// The cushion and the profile mesh laid along the curve, into `curve.Tube`.
void BuildCushion(SplineCurve& curve, SplineBox& box, const CurveKnotLoop& loop);
void BuildMeshAlongCurve(SplineCurve& curve, SplineBox& box, const CurveKnotLoop& loop);
/// Appends a polygon of the given positions (material 0, object 0) to the mesh.
void AddCurvePolygon(comms::cMeshConatainer& mesh, std::initializer_list<int> corners);
