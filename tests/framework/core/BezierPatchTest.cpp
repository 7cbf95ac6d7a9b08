/*
 * Checks the curved patches spanned over four corners (BezierPatch) or three (NPatch), together
 * with the helpers that place their control points. A patch is built by create from positions and
 * normals and is then evaluated with get at two parameters. The helpers put an edge's inner points
 * at 0.334 of its length from either end and push them into the plane of the nearer corner's
 * normal, which is what makes the surface bulge. Results are compared with tolerances because of
 * rounding and because 0.334 is not exactly a third.
 */
#include "framework/core/BezierPatch.h"

#include "MathTestHelpers.h"

#include <gtest/gtest.h>

using comms::cVec3;

namespace {

TEST(PatchHelpers, EdgePointsLieInTheTangentPlaneAtAThirdAndABit) {
    EXPECT_TRUE(Vec3Near(GetNPMid(cVec3(0, 0, 0), cVec3(3, 0, 0), cVec3(0, 0, 5)), cVec3(1.002f, 0, 0)));
    // A slanted edge is projected into the plane of the normal.
    EXPECT_TRUE(Vec3Near(GetNPMid(cVec3(0, 0, 0), cVec3(3, 0, 3), cVec3(0, 0, 1)), cVec3(1.002f, 0, 0)));
    // A zero normal leaves the point on the straight edge.
    EXPECT_TRUE(Vec3Near(GetNPMid(cVec3(0, 0, 0), cVec3(3, 0, 3), cVec3(0, 0, 0)), cVec3(1.002f, 0, 1.002f)));
    cVec3 a, b;
    // Either point is measured from its own end: 3 * 0.334 = 1.002 from the left and 3 - 1.002 =
    // 1.998 from the right.
    Create2P(cVec3(0, 0, 0), cVec3(0, 1, 0), cVec3(3, 0, 0), cVec3(0, 1, 0), a, b);
    EXPECT_TRUE(Vec3Near(a, cVec3(1.002f, 0, 0)));
    EXPECT_TRUE(Vec3Near(b, cVec3(1.998f, 0, 0)));  // 0.666 of the edge, not two thirds
}

TEST(PatchHelpers, CorrectNMakesAUnitPerpendicular) {
    cVec3 n(1, 1, 0);
    // The part of the normal along the given direction is removed and the rest scaled to unit
    // length: (1, 1, 0) without its x part is (0, 1, 0).
    CorrectN(n, cVec3(2, 0, 0));
    EXPECT_TRUE(Vec3Near(n, cVec3(0, 1, 0)));
    cVec3 zero(0, 0, 0);
    // With nothing left to scale, the vector has to stay zero; dividing by its length would give
    // NaN.
    CorrectN(zero, cVec3(0, 0, 0));
    EXPECT_EQ(zero, cVec3(0, 0, 0));
}

TEST(BezierPatch, FlatQuadStaysFlatAndHitsItsCorners) {
    const cVec3 n(0, 0, 1);
    const cVec3 p1(1, 1, 2), p2(3, 1, 2), p3(1, 4, 2), p4(3, 4, 2);
    BezierPatch patch;
    // The corners are passed row by row: the first parameter of get runs from p1 to p2, the second
    // from p1 to p3.
    patch.create(p1, n, p2, n, p3, n, p4, n);
    EXPECT_TRUE(Vec3Near(patch.get(0, 0), p1));
    EXPECT_TRUE(Vec3Near(patch.get(1, 0), p2));
    EXPECT_TRUE(Vec3Near(patch.get(0, 1), p3));
    EXPECT_TRUE(Vec3Near(patch.get(1, 1), p4));
    for (float u : {0.1f, 0.5f, 0.8f})
        for (float v : {0.2f, 0.5f, 0.9f}) EXPECT_NEAR(patch.get(u, v).z, 2, 1e-5f);
    EXPECT_TRUE(Vec3Near(patch.get(0.5f, 0.5f), cVec3(2, 2.5f, 2), 1e-2f));
}

TEST(BezierPatch, TiltedNormalsBulgeTheSurface) {
    // This is the square root of one half, which gives the normals unit length. They lean outwards
    // in x on both sides, so the inner points rise above z = 0; the mirrored setup keeps the
    // middle at x = 0.5.
    const float s = 0.70710678f;
    BezierPatch patch;
    patch.create(cVec3(0, 0, 0), cVec3(-s, 0, s), cVec3(1, 0, 0), cVec3(s, 0, s), cVec3(0, 1, 0),
                 cVec3(-s, 0, s), cVec3(1, 1, 0), cVec3(s, 0, s));
    EXPECT_GT(patch.get(0.5f, 0.5f).z, 0.1f);
    EXPECT_NEAR(patch.get(0.5f, 0.5f).x, 0.5f, 1e-5f);
}

TEST(BezierPatch, SmoothAveragesTheInnerPointsFromTheOldGrid) {
    BezierPatch patch;
    // The control points are filled in by hand instead of through create, so Origin has to be set
    // as well. The z value k * 4 + l numbers the points: CP[2][2] has neighbours 6, 14, 9 and 11,
    // whose mean is 10.
    patch.Origin = cVec3(0, 0, 0);
    for (int k = 0; k < 4; ++k)
        for (int l = 0; l < 4; ++l) patch.CP[k][l] = cVec3(float(l), float(k), float(k * 4 + l));
    patch.Smooth();
    EXPECT_EQ(patch.CP[1][1], cVec3(1, 1, 5));  // (1 + 9 + 4 + 6) / 4
    EXPECT_EQ(patch.CP[2][2], cVec3(2, 2, 10));
    EXPECT_EQ(patch.CP[0][1], cVec3(1, 0, 1));  // the border is untouched
    // At 0.5 the cubic weights are 1/8, 3/8, 3/8, 1/8, so y is 3/8 + 3/8 = 0.75 and x is 3/8 + 1/8
    // = 0.5.
    EXPECT_TRUE(Vec3Near(BezierPatch2::get1D(0.5f, cVec3(0, 0, 0), cVec3(0, 1, 0), cVec3(1, 1, 0), cVec3(1, 0, 0)),
                         cVec3(0.5f, 0.75f, 0)));
}

TEST(NPatch, CornersAndFlatness) {
    const cVec3 n(0, 0, 1);
    const cVec3 p1(0, 0, 1), p2(2, 0, 1), p3(0, 2, 1);
    NPatch patch;
    patch.create(p1, n, p2, n, p3, n);
    EXPECT_TRUE(Vec3Near(patch.get(0, 0), p1));
    EXPECT_TRUE(Vec3Near(patch.get(1, 0), p2));
    EXPECT_TRUE(Vec3Near(patch.get(0, 1), p3));
    EXPECT_NEAR(patch.get(0.3f, 0.3f).z, 1, 1e-5f);
    // getL is the flat counterpart of get: a quarter of the way to p2 adds 0.5 in x, and half of
    // the way to p3 adds 1 in y.
    EXPECT_TRUE(Vec3Near(patch.getL(0.25f, 0.5f), cVec3(0.5f, 1, 1)));
    // The factor 0.334 moves inner points slightly off the flat parametrisation.
    EXPECT_FALSE(Vec3Near(patch.get(0.2f, 0.2f), patch.getL(0.2f, 0.2f), 1e-6f));
    EXPECT_TRUE(Vec3Near(patch.get(0.2f, 0.2f), patch.getL(0.2f, 0.2f), 1e-2f));
}

TEST(NPatch, OutwardNormalsRaiseTheMiddle) {
    NPatch patch;
    patch.create(cVec3(0, 0, 0), cVec3(-1, -1, 2).ToNormal(), cVec3(2, 0, 0), cVec3(1, 0, 1).ToNormal(),
                 cVec3(0, 2, 0), cVec3(0, 1, 1).ToNormal());
    // The corners lie at z = 0, so the height in the middle can come only from control points
    // raised by the leaning normals.
    EXPECT_GT(patch.get(1 / 3.0f, 1 / 3.0f).z, 0.05f);
}

} // namespace
