// Curves swept into meshes: the tube's rings, the cushion of a filled curve, profile meshes laid
// along a curve, and the per-frame rebuild and the merge into a volume.
#include "MC/curves/SplineBox.h"
#include "MC/curves/SplineBoxHooks.h"
#include "MC/curves/SplineEvaluation.h"
#include "MC/sculpt/VoxelSculptToolState.h"
#include "MC/volume/VolumeObject.h"
#include "framework/meshes/cMeshConatainer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

comms::cVec3 V(float x, float y = 0, float z = 0) { return comms::cVec3(x, y, z); }

int Curve(SplineBox& box, std::vector<comms::cVec3> at, float radius = 1) {
    const int c = box.AddCurve();
    for (const comms::cVec3& p : at) box.AddPointToCurve(c, box.AddPoint(p, V(radius, radius, radius)), nullptr);
    return c;
}

// The polygons of a mesh as lists of position indices.
std::vector<std::vector<int>> Polygons(const comms::cMeshConatainer& m) {
    // Raw is a flat run of records. A head holds the corner count in [0], and that many corner
    // records follow, each with its position index in [0]. A triangle takes four records, so the
    // next head is k + 1 = 4 further on. The counts must match the records, as nothing here checks
    // that a polygon ends inside Raw.
    std::vector<std::vector<int>> out;
    for (int i = 0; i < m.Raw.Count();) {
        const int k = m.Raw[i][0];
        out.emplace_back();
        for (int j = 1; j <= k; ++j) out.back().push_back(m.Raw[i + j][0]);
        i += k + 1;
    }
    return out;
}

TEST(SplineSweep, AStraightTubeEmitsOnlyItsEndAndInnerRings) {
    for (bool coarse : {false, true}) {
        SplineBox box;
        box.CoarseSweep = coarse;
        Curve(box, {V(0), V(10)});
        SplineCurve& c = box.Curves[0];
        // The sweep takes its density from the box's CoarseSweep, so the flag must be set before
        // this call. It writes its results into the curve: the mesh in Tube and the directions in
        // Refs.
        SplineCurve::CreateTempStructures(&c, &box);
        ASSERT_NE(c.Tube, nullptr);
        // For radius 1 the sum is 6.46, cut to 6 vertices around the ring; the coarse ring has 6 /
        // 3 + 1 = 3.
        const int m = coarse ? 3 : 6;  // (int)(2 sqrt 3 + 3), a third of it plus one
        // A straight tube needs no rings between its inner ones, so it has 24 positions at full
        // density and 12 when coarse.
        ASSERT_EQ(c.Tube->Positions.Count(), 4 * m) << "rings 0, 1, K - 2 and K - 1";
        for (int k = 0; k < m; ++k) {
            EXPECT_EQ(c.Tube->Positions[k], V(0)) << "the first ring closes to the end point";
            EXPECT_EQ(c.Tube->Positions[3 * m + k], V(10));
        }
        // An inner ring lies on the radius around the axis.
        for (int k = m; k < 2 * m; ++k) {
            const comms::cVec3 p = c.Tube->Positions[k];
            EXPECT_NEAR(std::sqrt(p.y * p.y + p.z * p.z), 1, 1e-3f);
        }
        // Four rings leave three bands with m polygons each, 18 or 9 in all. There are no caps,
        // because the end rings are already shrunk to points.
        EXPECT_EQ(Polygons(*c.Tube).size(), static_cast<size_t>(3 * m));
        // The sweep also fills in the record's tangent, here the unit x direction.
        EXPECT_NEAR(c.Refs[0].Tangent.x, 1, 1e-5f);
    }
}

TEST(SplineSweep, AClosedSmoothCurveKeepsFullEndRingsAndACornerClosesThem) {
    for (bool corner : {false, true}) {
        SplineBox box;
        Curve(box, {V(0), V(10), V(5, 8)});
        SplineCurve& c = box.Curves[0];
        c.Closed = true;
        // The corner is at record 1, not where the loop starts and ends, and still the rings at
        // point 0 collapse.
        if (corner) c.Refs[1].Flags = SplinePointAtrib::kSharp;
        SplineCurve::CreateTempStructures(&c, &box);
        ASSERT_NE(c.Tube, nullptr);
        const int m = 6, n = c.Tube->Positions.Count();
        // At least two rings are needed, or the first and last ring compared below would share
        // vertices.
        ASSERT_GE(n, 2 * m);
        // The first ring is at the start point: spread around it, or all at it.
        float spread = 0;
        for (int k = 0; k < m; ++k) spread = std::max(spread, comms::cVec3::Distance(c.Tube->Positions[k], V(0)));
        if (corner)
            EXPECT_EQ(spread, 0) << "a corner closes the ends to points";
        else
            EXPECT_NEAR(spread, 1, 1e-3f) << "a smooth loop keeps a full ring";
        // The loop is not welded: its last ring is a separate set of vertices at the places of the
        // first. Matching k with k also shows that the ring comes round without a twist.
        for (int k = 0; k < m; ++k)
            EXPECT_NEAR(comms::cVec3::Distance(c.Tube->Positions[k], c.Tube->Positions[n - m + k]), 0, 1e-3f)
                << "the last ring lies on the first";
    }
}

TEST(SplineSweep, StrokesAlongCurvesShowATubeATenthAsThick) {
    for (bool thin : {false, true}) {
        // The option is static and outlives this test, so it is switched off again at the end;
        // left on, it would thin the tubes of later tests.
        VoxelSculptToolState::RunBrushAlongCurve = thin;
        SplineBox box;
        Curve(box, {V(0), V(10)});
        SplineCurve& c = box.Curves[0];
        SplineCurve::CreateTempStructures(&c, &box);
        const comms::cVec3 p = c.Tube->Positions[6];  // a vertex of the first inner ring
        // The radius is 1, so the thin tube measures 0.1. The end ring would not show this, as it
        // is shrunk to a point either way.
        EXPECT_NEAR(std::sqrt(p.y * p.y + p.z * p.z), thin ? 0.1f : 1.0f, 1e-4f) << thin;
    }
    VoxelSculptToolState::RunBrushAlongCurve = false;
}

TEST(SplineSweep, ARoundProfileExtendsTheRangeAndClosesTheEnds) {
    SplineBox box;
    Curve(box, {V(0), V(10)});
    SplineCurve& c = box.Curves[0];
    c.ProfileKind = CP3D_ROUND;
    SplineCurve::CreateTempStructures(&c, &box);
    ASSERT_NE(c.Tube, nullptr);
    float lo = 1e9f, hi = -1e9f;
    for (int i = 0; i < c.Tube->Positions.Count(); ++i) {
        lo = std::min(lo, c.Tube->Positions[i].x);
        hi = std::max(hi, c.Tube->Positions[i].x);
    }
    // e = 1 / 10 at both ends: the path runs e / (e + 1) of its length further, in world units.
    EXPECT_NEAR(lo, -10 * (0.1f / 1.1f), 1e-3f);
    // With e = 0.1 the extra length is 10 * 0.0909 = 0.909 at each end, so the tube reaches from
    // about -0.909 to 10.909. A sweep limited to the curve's own range would stop at 0 and 10.
    EXPECT_NEAR(hi, 10 + 10 * (0.1f / 1.1f), 1e-3f);
}

TEST(SplineSweep, TheLowerHalfOfEachRingIsScaled) {
    SplineBox box;
    Curve(box, {V(0), V(10)});
    SplineCurve& c = box.Curves[0];
    c.LowerHalfScale = 0.5f;
    // Both records are given +y as their own up direction, so the lower half is the -y side and
    // the y range measures it directly. Without kOwnUp the test could not rely on which way the
    // ring is turned.
    c.Refs[0].Up = c.Refs[1].Up = V(0, 1);
    c.Refs[0].Flags = c.Refs[1].Flags = SplinePointAtrib::kOwnUp;
    SplineCurve::CreateTempStructures(&c, &box);
    float lo = 1e9f, hi = -1e9f;
    for (int i = 0; i < c.Tube->Positions.Count(); ++i) {
        lo = std::min(lo, c.Tube->Positions[i].y);
        hi = std::max(hi, c.Tube->Positions[i].y);
    }
    EXPECT_NEAR(hi, 1, 1e-4f);
    // The upper half keeps the radius 1, and the lower one is scaled to 1 * 0.5.
    EXPECT_NEAR(lo, -0.5f, 1e-4f);
}

TEST(SplineSweep, StrokePointsSweepThePenProfileAcrossTheirOwnFrames) {
    for (bool coarse : {true, false}) {
        SplineBox box;
        box.CoarseSweep = coarse;
        // No AddCurve is needed: the stroke points make the curve themselves and mark it as having
        // StoredFrames, which the sweep then follows.
        for (float x : {0.f, 5.f, 10.f}) box.AddScreenPoint2(V(x), 1, 1, V(0, 0, 1));
        SplineCurve& c = box.Curves[0];
        ASSERT_TRUE(c.StoredFrames);
        SplineCurve::CreateTempStructures(&c, &box);
        ASSERT_NE(c.Tube, nullptr);
        const int ring = coarse ? 32 : 64;  // twice the half-width 16, or 32 at full density
        ASSERT_GT(c.Tube->Positions.Count(), 0);
        // Whole rings only: a remainder would mean that the profile was laid with another vertex
        // count than expected.
        EXPECT_EQ(c.Tube->Positions.Count() % ring, 0);
        // The test never chooses a kind, so this value was set on the way by the stroke code.
        EXPECT_EQ(c.ProfileKind, CP3D_ROUND) << "the stroke sweep rounds its ends";
        EXPECT_EQ(c.Refs[1].Up, V(0, 0, 1)) << "the record keeps its own up direction";
        // The profile lies across the stroke: in y (the side), never beyond the radius.
        for (int i = 0; i < c.Tube->Positions.Count(); ++i) EXPECT_LE(std::fabs(c.Tube->Positions[i].y), 1.0001f);
    }
}

TEST(SplineSweep, FewerThanTwoPointsLeaveNoMeshAndCoincidentOnesKeepTheOld) {
    SplineBox box;
    Curve(box, {V(0)});
    SplineCurve& one = box.Curves[0];
    // An empty mesh is put in first, so the null check below proves that the sweep removed an old
    // mesh and did not merely fail to make one.
    one.Tube.reset(new comms::cMeshConatainer);
    SplineCurve::CreateTempStructures(&one, &box);
    EXPECT_EQ(one.Tube, nullptr);
    Curve(box, {V(3), V(3)});
    SplineCurve& same = box.Curves[1];
    comms::cMeshConatainer* old = new comms::cMeshConatainer;
    // Tube owns the mesh from here on; the raw pointer is kept only to compare addresses after the
    // sweep.
    same.Tube.reset(old);
    SplineCurve::CreateTempStructures(&same, &box);
    // Two points at one place give a curve without length. The sweep then leaves the earlier mesh
    // alone, unlike the case of a single point, which drops it.
    EXPECT_EQ(same.Tube.get(), old);
}

TEST(SplineSweep, ACushionShrinksItsRingsInwardsAndKeepsItsRim) {
    SplineBox box;
    box.CoarseSweep = true;  // not subdivided
    Curve(box, {V(0), V(10), V(0, 10)});
    SplineCurve& c = box.Curves[0];
    c.FilledInside = true;
    SplineCurve::CreateTempStructures(&c, &box);
    ASSERT_NE(c.Tube, nullptr);
    // Vertices per ring from the rim inwards. Each ring is stored twice, above and below, and the
    // two centres come first: 2 + 2 * (48 + 39 + 30 + 22 + 13 + 5) = 316 positions.
    const int sizes[] = {48, 39, 30, 22, 13, 5};
    int total = 2;
    for (int m : sizes) total += 2 * m;
    ASSERT_EQ(c.Tube->Positions.Count(), total);
    // The rim's 96 vertices stay where they were made (smoothing moves every other vertex by far
    // more): on the path, the radius above and below along the plane normal.
    const comms::cVec3 n = V(0, 0, 1);
    for (int j = 0; j < 48; ++j) {
        // The rim is spaced evenly in the path parameter from 0 to 47 / 48. It never reaches 1,
        // where a closed outline would repeat its first vertex.
        const float s = float(j) / 48;
        const comms::cVec3 b = GetSplValue(c.Bezier, s);
        const float t = c.RadiusSpline.GetCurrentValue(s, false, 0).y;
        // Positions 0 and 1 are the centres; after them each rim step adds a top and a bottom
        // vertex in turn, so the rim fills 2 to 97.
        const comms::cVec3 top = c.Tube->Positions[2 + 2 * j], bottom = c.Tube->Positions[3 + 2 * j];
        EXPECT_NEAR(comms::cVec3::Distance(top, b + n * t), 0, 1e-5f) << j;
        EXPECT_NEAR(comms::cVec3::Distance(bottom, b - n * t), 0, 1e-5f) << j;
    }
    // The innermost ring's five vertices close with triangles to the two centres.
    int toTop = 0, toBottom = 0;
    for (const std::vector<int>& p : Polygons(*c.Tube)) {
        // Position 0 is the upper centre and 1 the lower one, and a closing triangle names its
        // centre as the last corner. The five vertices of the inner ring give five such triangles
        // on each side.
        if (p.size() == 3 && p[2] == 0) ++toTop;
        if (p.size() == 3 && p[2] == 1) ++toBottom;
    }
    EXPECT_EQ(toTop, 5);
    EXPECT_EQ(toBottom, 5);
    EXPECT_EQ(c.Tube->Objects.Count(), 1);
    EXPECT_EQ(c.Tube->Materials.Count(), 1);
}

TEST(SplineSweep, AProfileMeshIsCopiedAlongTheCurveByItsLengthInRadii) {
    const struct {
        float length;
        // The profile mesh is 1 long in x and the radius is 1, so the curve lengths count directly
        // in copies. 2.4 leaves room for two, and 0.3, shorter than one, still gets one.
        int copies;
    } rows[] = {{2.4f, 2}, {0.3f, 1}};
    for (const auto& row : rows) {
        SplineBox box;
        Curve(box, {V(0), V(row.length)});
        SplineCurve& c = box.Curves[0];
        c.ProfileMesh.reset(new comms::cMeshConatainer);
        comms::cMeshConatainer& M = *c.ProfileMesh;
        M.Positions.Add(V(0, 0, 0));
        M.Positions.Add(V(1, 0, 0));
        M.Positions.Add(V(0, 1, 0));
        M.Raw.Add(comms::cVec<int, 3>(3, 0, 0));
        // The -1 entries must come through the copy unchanged, while the position index in [0] is
        // moved on for each copy.
        for (int v = 0; v < 3; ++v) M.Raw.Add(comms::cVec<int, 3>(v, -1, -1));
        SplineCurve::CreateTempStructures(&c, &box);
        ASSERT_NE(c.Tube, nullptr);
        ASSERT_EQ(c.Tube->Positions.Count(), 3 * row.copies) << row.length;
        ASSERT_EQ(c.Tube->Raw.Count(), 4 * row.copies);
        if (row.copies == 2) {
            // Position 3 is the second copy's first vertex, the profile's origin. The two copies
            // share the length of 2.4 evenly, so it lands at 1.2.
            EXPECT_NEAR(c.Tube->Positions[3].x, row.length / 2, 1e-3f) << "the second copy starts half way";
            // Each copy takes four records, so Raw[4] is the second head and Raw[5] its first
            // corner: index 0 moved on by the three positions of the first copy.
            EXPECT_EQ(c.Tube->Raw[5], (comms::cVec<int, 3>(3, -1, -1)));
        }
    }
}

TEST(SplineSweep, AProfileMeshNamingMissingPositionsLaysNothing) {
    SplineBox box;
    Curve(box, {V(0), V(5)});
    SplineCurve& c = box.Curves[0];
    c.ProfileMesh.reset(new comms::cMeshConatainer);
    c.ProfileMesh->Positions.Add(V(1));
    c.ProfileMesh->Raw.Add(comms::cVec<int, 3>(3, 0, 0));
    // The mesh has one position, so 7 and -4 are out of range on either side, while 0 is valid.
    // The whole polygon is left out, and no position is copied for the valid corner.
    for (int v : {0, 7, -4}) c.ProfileMesh->Raw.Add(comms::cVec<int, 3>(v, -1, -1));
    SplineCurve::CreateTempStructures(&c, &box);
    // The result is an empty mesh, not a null one.
    ASSERT_NE(c.Tube, nullptr);
    EXPECT_EQ(c.Tube->Positions.Count(), 0);
    EXPECT_EQ(c.Tube->Raw.Count(), 0);
}

// The hook's lambda captures nothing, so it records through static lists. They outlive the test,
// which empties them when it ends.
struct Merges {
    static inline std::vector<comms::cMeshConatainer*> meshes;
    static inline std::vector<int> modes;
};

TEST(SplineSweep, ToBodyRebuildsCoarseTubesOnceAtFullDensityAndMergesEach) {
    SplineBoxHooks::MergeModelSymm = [](VolumeObject&, comms::cMeshConatainer* mesh, const comms::cMat4&, int mode,
                                        bool, bool, int, int) {
        Merges::meshes.push_back(mesh);
        Merges::modes.push_back(mode);
    };
    SplineBox box;
    Curve(box, {V(0), V(10)});
    Curve(box, {V(0, 5), V(10, 5)});
    box.Update();
    EXPECT_TRUE(box.CoarseSweep);
    ASSERT_NE(box.Curves[0].Tube, nullptr);
    // Update sweeps at the coarse density: four rings of three vertices.
    EXPECT_EQ(box.Curves[0].Tube->Positions.Count(), 4 * 3);
    EXPECT_FALSE(box.Curves[0].Changed);
    VolumeObject volume;
    // Merging needs the full density, so ToBody sweeps the coarse tubes again first. The box keeps
    // the meshes, and the hook only sees pointers to them.
    box.ToBody(&volume, true);
    ASSERT_EQ(Merges::meshes.size(), 2u);
    EXPECT_EQ(Merges::meshes[0], box.Curves[0].Tube.get());
    EXPECT_EQ(box.Curves[0].Tube->Positions.Count(), 4 * 6) << "rebuilt at full density";
    // One call for each curve, with the mode following ToBody's second argument: 1 for true here,
    // 0 for false below.
    EXPECT_EQ(Merges::modes, (std::vector<int>{1, 1}));
    const comms::cMeshConatainer* built = box.Curves[0].Tube.get();
    box.ToBody(&volume, false);
    EXPECT_EQ(box.Curves[0].Tube.get(), built) << "a second merge does not rebuild";
    EXPECT_EQ(Merges::modes.back(), 0);
    // The hook is static too and has to be cleared, or later tests would go on recording here.
    SplineBoxHooks::MergeModelSymm = nullptr;
    Merges::meshes.clear();
    Merges::modes.clear();
}

}  // namespace
