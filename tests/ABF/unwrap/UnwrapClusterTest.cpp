/*
 * Checks the unwrapping of a single island, from linking its half-edges to the UVs it ends with.
 * Build turns plain points and triangles into an UnwrapCluster; a test then calls a solving or
 * moving method and reads the public vertices, edges and faces. UVAngles and GeoAngles list corner
 * angles face by face in the same order, so a layout can be compared with the 3D shape, or with
 * abfAngles, index by index. The busy flag is not tied to one island: while a test holds it,
 * Unwrap waits on other threads too, so it has to be released again.
 */
#include "ABF/unwrap/AbfData.h"
#include "ABF/unwrap/UnwrapCluster.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

using comms::cVec3;

namespace {

constexpr float kPi = 3.14159265f;

struct Tri {
    int a, b, c;
};

// The counts go in first, then vertices and triangles by index, and FinalizeCreation comes last
// because it needs the complete mesh: twins, interior flags and pins are read by the tests
// straight after this call. Source indices start at 100 and the source face is 7, so they can't be
// mistaken for local indices.
void Build(UnwrapCluster& island, const std::vector<cVec3>& points, const std::vector<Tri>& tris) {
    island.SetCounts(static_cast<int>(points.size()), static_cast<int>(tris.size()));
    for (std::size_t i = 0; i < points.size(); ++i) island.SetVertex(static_cast<int>(i), points[i], 100 + static_cast<int>(i), 0, 0);
    for (std::size_t f = 0; f < tris.size(); ++f) island.SetTriangle(static_cast<int>(f), tris[f].a, tris[f].b, tris[f].c, 7);
    island.FinalizeCreation();
}

cVec3 UV3(const UnwVertex& v) { return cVec3(v.uv[0], v.uv[1], 0); }

// The planar angles of every triangle, from the UVs.
std::vector<float> UVAngles(const UnwrapCluster& island) {
    // Three entries per face, starting at the corner of f.edge and following next, so corner k of
    // face f is at 3 * f + k.
    std::vector<float> out;
    for (const UnwFace& f : island.faces) {
        float a[3];
        GetTriangleAngles(UV3(*f.edge->vertex), UV3(*f.edge->next->vertex), UV3(*f.edge->next->next->vertex), a[0], a[1], a[2]);
        out.insert(out.end(), a, a + 3);
    }
    return out;
}

// The same layout as UVAngles, but measured on the 3D positions; the tests rely on both lists
// having equal length and order.
std::vector<float> GeoAngles(const UnwrapCluster& island) {
    std::vector<float> out;
    for (const UnwFace& f : island.faces) {
        float a[3];
        GetFaceAngles(&f, a[0], a[1], a[2]);
        out.insert(out.end(), a, a + 3);
    }
    return out;
}

// A flat n x n grid of squares, each cut into two triangles, lifted onto a gentle dome.
void Grid(UnwrapCluster& island, int n, float dome) {
    std::vector<cVec3> p;
    for (int y = 0; y <= n; ++y)
        for (int x = 0; x <= n; ++x) {
            // Offsets from the grid's centre, where the dome is highest at z = 0. With n = 6 and
            // dome = 0.02 a corner has dx = dy = -3 and sinks to -0.02 * 18 = -0.36.
            const float dx = x - n / 2.0f, dy = y - n / 2.0f;
            p.emplace_back(float(x), float(y), dome * -(dx * dx + dy * dy));
        }
    std::vector<Tri> t;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // A row holds n + 1 points, so the square's opposite corner is i + n + 2. For n = 6, x
            // = 0, y = 1 the square is 7, 8, 15, 14, cut along 7 - 15; its two triangles run that
            // diagonal in opposite directions, which is what lets the half-edges become twins.
            const int i = y * (n + 1) + x;
            t.push_back({i, i + 1, i + n + 2});
            t.push_back({i, i + n + 2, i + n + 1});
        }
    Build(island, p, t);
}

// A pentagonal pyramid with equilateral sides: the apex's five 60 degree angles sum to 300.
void Pyramid(UnwrapCluster& island) {
    // R is the radius of the circle through a regular pentagon's corners, about 0.851 for side 1.
    // Putting the apex at height sqrt(1 - R * R), about 0.526, makes the slanted edges 1 long as
    // well.
    const float side = 1.0f, R = side / (2.0f * std::sin(kPi / 5.0f));
    std::vector<cVec3> p{cVec3(0, 0, std::sqrt(side * side - R * R))};
    for (int k = 0; k < 5; ++k) p.emplace_back(R * std::cos(2 * kPi * k / 5), R * std::sin(2 * kPi * k / 5), 0.0f);
    std::vector<Tri> t;
    // The apex is the first corner of each triangle, so its angles are found at 3 * f. The modulo
    // closes the fan: the last triangle is (0, 5, 1).
    for (int k = 0; k < 5; ++k) t.push_back({0, 1 + k, 1 + (k + 1) % 5});
    Build(island, p, t);
}

TEST(UnwrapCluster, SingleTrianglePinnedAndKeepsItsShape) {
    UnwrapCluster island;
    Build(island, {cVec3(0, 0, 0), cVec3(3, 0.5f, 0), cVec3(1, 2, 0.5f)}, {{0, 1, 2}});
    for (const UnwVertex& v : island.verts) EXPECT_FALSE(v.interior);
    // The extents are 3 in x, 2 in y and 0.5 in z, so the pins are the vertices with the lowest
    // and highest x.
    ASSERT_EQ(island.pinA, &island.verts[0]);  // x is the longest axis
    ASSERT_EQ(island.pinB, &island.verts[1]);
    // The pins must land on (0, 0) and (1, 0) exactly, in both modes. The edge between them is
    // about 3.04 long in 3D, so the size is not kept and only the angles can be compared.
    for (bool abf : {false, true}) {
        SCOPED_TRACE(abf);
        ASSERT_TRUE(island.Unwrap(abf));
        EXPECT_EQ(island.verts[0].uv[0], 0.0f);
        EXPECT_EQ(island.verts[0].uv[1], 0.0f);
        EXPECT_EQ(island.verts[1].uv[0], 1.0f);
        EXPECT_EQ(island.verts[1].uv[1], 0.0f);
        const std::vector<float> uv = UVAngles(island), geo = GeoAngles(island);
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(uv[k], geo[k], 1e-4f) << k;
    }
    EXPECT_EQ(island.verts[2].sourceIndex, 102);
    EXPECT_EQ(island.faces[0].sourceFace, 7);
}

TEST(UnwrapCluster, TwinsOnlyForOppositeDirections) {
    const std::vector<cVec3> square{cVec3(0, 0, 0), cVec3(1, 0, 0), cVec3(1, 1, 0), cVec3(0, 1, 0)};
    struct Case {
        const char* name;
        Tri second;  // the first triangle (0, 1, 2) runs 2 -> 0
        int twins;
        int boundary;
    };
    // The first triangle has the half-edge 2 -> 0. Paired with 0 -> 2, both halves point at each
    // other and the count is 2, not 1. A second 2 -> 0 must stay unlinked, which leaves both
    // triangles with open borders only.
    const Case cases[] = {
        {"0 -> 2 opposite", {0, 2, 3}, 2, 4},
        {"2 -> 0 the same way", {2, 0, 3}, 0, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UnwrapCluster island;
        Build(island, square, {{0, 1, 2}, c.second});
        int twins = 0, boundary = 0;
        for (const UnwEdge& e : island.edges) twins += e.twin != nullptr;
        for (const UnwVertex& v : island.verts) boundary += !v.interior;
        EXPECT_EQ(twins, c.twins);
        EXPECT_EQ(boundary, c.boundary);
        for (const UnwVertex& v : island.verts) {
            if (!v.interior) {
                // Vertices 0 and 2 touch the shared diagonal as well as outer edges. In the first
                // case they could end up holding a twinned half-edge, so the stored one has to be
                // chosen, not just the last one set.
                EXPECT_EQ(v.edge->twin, nullptr) << "a boundary vertex keeps its boundary half-edge";
            }
        }
    }
}

// With no extent along any axis there are no two distinct points to pin. The result of Unwrap is
// left open here; what counts is that the UVs stay finite.
TEST(UnwrapCluster, CoincidingVerticesGetNoPins) {
    UnwrapCluster island;
    Build(island, {cVec3(2, 2, 2), cVec3(2, 2, 2), cVec3(2, 2, 2)}, {{0, 1, 2}});
    EXPECT_EQ(island.pinA, nullptr);
    EXPECT_EQ(island.pinB, nullptr);
    for (const UnwVertex& v : island.verts) EXPECT_FALSE(v.locked);
    island.Unwrap(false);
    for (const UnwVertex& v : island.verts) {
        EXPECT_TRUE(std::isfinite(v.uv[0]));
        EXPECT_TRUE(std::isfinite(v.uv[1]));
    }
}

TEST(UnwrapCluster, ConformalGridStaysSquareWithOrWithoutFlattening) {
    for (bool abf : {false, true}) {
        SCOPED_TRACE(abf);
        UnwrapCluster island;
        Grid(island, 6, 0.02f);
        ASSERT_TRUE(island.Unwrap(abf));
        const std::vector<float> uv = UVAngles(island), geo = GeoAngles(island);
        double err = 0;
        for (std::size_t i = 0; i < uv.size(); ++i) err = std::fmax(err, std::fabs(uv[i] - geo[i]));
        // The limit is in radians, about 4.6 degrees for the worst single corner.
        EXPECT_LT(err, 0.08) << "a nearly flat dome keeps its angles";
        // No triangle folds over: all keep one orientation.
        int positive = 0;
        for (const UnwFace& f : island.faces) {
            const cVec3 A = UV3(*f.edge->vertex), B = UV3(*f.edge->next->vertex), C = UV3(*f.edge->next->next->vertex);
            // The sign of z tells which way round a triangle lies in UV space. All positive or
            // none positive passes, so a layout mirrored as a whole is accepted, but a mixture
            // means a fold.
            positive += cVec3::Cross(B - A, C - A).z > 0;
        }
        EXPECT_TRUE(positive == 0 || positive == static_cast<int>(island.faces.size()));
    }
}

TEST(UnwrapCluster, PlanarSquareMapsToMinusXMinusY) {
    UnwrapCluster island;
    Build(island, {cVec3(0, 0, 0), cVec3(2, 0, 0), cVec3(2, 3, 0), cVec3(0, 3, 0)}, {{0, 1, 2}, {0, 2, 3}});
    // The planar map keeps the 3D size: the 2 x 3 square covers 2 x 3 in UV, with both axes
    // negated.
    island.UnwrapPlanar();
    for (const UnwVertex& v : island.verts) {
        EXPECT_FLOAT_EQ(v.uv[0], -v.pos.x);
        EXPECT_FLOAT_EQ(v.uv[1], -v.pos.y);
    }
    UnwrapCluster flat;
    Build(flat, {cVec3(0, 0, 0), cVec3(1, 0, 0), cVec3(2, 0, 0)}, {{0, 1, 2}});
    // The three points lie on one line, so there is no normal to project along. The 5 is a marker
    // that any write to this vertex would replace.
    flat.verts[2].uv[0] = 5.0f;
    flat.UnwrapPlanar();
    EXPECT_EQ(flat.verts[2].uv[0], 5.0f) << "a zero-area island is left as it was";
}

TEST(UnwrapCluster, OptimizeRotationMirrorsAndMinimisesTheBox) {
    struct Case {
        const char* name;
        float angle;  // the layout is turned by this before the call
    };
    // A 4 x 1 rectangle has its smallest box, area 4, when it lies along the axes. Turned by 30
    // degrees its box is about 3.96 x 2.87 = 11.4, so the second case passes only if the turn is
    // undone.
    for (const Case& c : {Case{"axis aligned", 0.0f}, Case{"turned 30 degrees", kPi / 6}}) {
        SCOPED_TRACE(c.name);
        UnwrapCluster island;
        Build(island, {cVec3(0, 0, 0), cVec3(4, 0, 0), cVec3(4, 1, 0), cVec3(0, 1, 0)}, {{0, 1, 2}, {0, 2, 3}});
        for (UnwVertex& v : island.verts) {
            v.uv[0] = v.pos.x * std::cos(c.angle) - v.pos.y * std::sin(c.angle);
            v.uv[1] = v.pos.x * std::sin(c.angle) + v.pos.y * std::cos(c.angle);
        }
        const float before = island.GetUVSquare();
        island.OptimizeRotation();
        float lo[2] = {1e9f, 1e9f}, hi[2] = {-1e9f, -1e9f};
        for (const UnwVertex& v : island.verts)
            for (int k = 0; k < 2; ++k) lo[k] = std::fmin(lo[k], v.uv[k]), hi[k] = std::fmax(hi[k], v.uv[k]);
        EXPECT_NEAR((hi[0] - lo[0]) * (hi[1] - lo[1]), 4.0f, 1e-4f);
        // An unchanged UV area shows that the smaller box comes from turning and mirroring, not
        // from scaling.
        EXPECT_NEAR(island.GetUVSquare(), before, 1e-4f);
        const UnwFace& f = island.faces[0];
        const cVec3 A = UV3(*f.edge->vertex), B = UV3(*f.edge->next->vertex), C = UV3(*f.edge->next->next->vertex);
        // The layout went in counter-clockwise, as turning it doesn't change its winding, so a
        // negative cross product can only come from a mirroring.
        EXPECT_LT(cVec3::Cross(B - A, C - A).z, 0.0f) << "the map is a reflection";
    }
}

TEST(UnwrapCluster, AreasMovesAndCentre) {
    UnwrapCluster island;
    Build(island, {cVec3(0, 0, 0), cVec3(2, 0, 0), cVec3(2, 2, 0), cVec3(0, 2, 0)}, {{0, 1, 2}, {0, 2, 3}});
    EXPECT_FLOAT_EQ(island.GetGeoSquare(), 4.0f);
    for (UnwVertex& v : island.verts) v.uv[0] = v.uv[1] = 0.25f;
    EXPECT_EQ(island.GetUVSquare(), 0.0f) << "all UVs equal";
    // Collapsed onto a line far from the origin: the guard value (S2 / 2000) * 50.
    const float line[4] = {0, 1, 2, 3};
    for (int i = 0; i < 4; ++i) island.verts[i].uv[0] = 1000.0f + line[i], island.verts[i].uv[1] = 0.0f;
    // S2 is 3000 here, so the expected guard value is 3000 / 2000 * 50 = 75 although the triangles
    // cover no area.
    const float S2 = 1000.0f * 1.0f + 1000.0f * 2.0f;
    EXPECT_NEAR(island.GetUVSquare(), S2 / 2000.0f * 50.0f, 1e-3f);
    // The order of the three moves matters for the numbers below: u runs 0 to 3 after the shift, 0
    // to 6 after scaling and 1 to 7 after the move, with its centre at 4.
    island.UVToOrigin();
    EXPECT_EQ(island.verts[0].uv[0], 0.0f);
    island.ScaleUV(2.0f);
    island.Move(comms::cVec2(1, 1));
    EXPECT_EQ(island.verts[3].uv[0], 7.0f);
    EXPECT_EQ(island.verts[3].uv[1], 1.0f);
    EXPECT_FLOAT_EQ(island.GetCenter().x, 4.0f);
    UnwrapCluster empty;
    EXPECT_EQ(empty.GetCenter().x, 0.0f);
    EXPECT_EQ(empty.GetUVSquare(), 0.0f);
}

TEST(UnwrapCluster, BusyFlagMakesASecondUnwrapWait) {
    ASSERT_TRUE(TakeUnwrapBusyFlag());
    // The flag is not re-entrant: even the thread that holds it is refused.
    EXPECT_FALSE(TakeUnwrapBusyFlag(60)) << "held: the wait gives up after its limit";
    UnwrapCluster island;
    Build(island, {cVec3(0, 0, 0), cVec3(1, 0, 0), cVec3(0, 1, 0)}, {{0, 1, 2}});
    island.verts[2].uv[0] = 9.0f;
    // Plain bools are enough because they are read only after join, which orders the worker's
    // writes before the reads.
    bool done = false, ok = false;
    std::thread worker([&] {
        ok = island.Unwrap(false);
        done = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // This read has to come before the release; from then on the worker may write the UVs.
    EXPECT_EQ(island.verts[2].uv[0], 9.0f) << "nothing is touched while waiting";
    ReleaseUnwrapBusyFlag();
    worker.join();
    EXPECT_TRUE(done);
    EXPECT_TRUE(ok);
    // The x and y extents tie at 1. The expected v of 1 needs the pins along x, with vertices 0
    // and 1 on (0, 0) and (1, 0).
    EXPECT_NEAR(island.verts[2].uv[1], 1.0f, 1e-4f);
}

TEST(AngleBasedFlattening, NoInteriorVertexKeepsClampedAngles) {
    // A sliver with a 1 degree corner: no interior vertex, so no Newton step.
    UnwrapCluster island;
    const float t = std::tan(1.0f * kPi / 180.0f);
    Build(island, {cVec3(0, 0, 0), cVec3(10, 0, 0), cVec3(10, 10 * t, 0)}, {{0, 1, 2}});
    ASSERT_TRUE(island.SolveAbf());
    ASSERT_EQ(island.abfAngles.size(), 3u);
    // The corners measure 1, 90 and 89 degrees. Only the first is raised, to 5, and the others are
    // not reduced to make up for it, so the sum stays at 184.
    EXPECT_NEAR(island.abfAngles[0], 5.0f * kPi / 180.0f, 1e-6f);
    EXPECT_NEAR(island.abfAngles[1], 90.0f * kPi / 180.0f, 1e-4f) << "already between 5 and 175";
    EXPECT_NEAR(island.abfAngles[2], 89.0f * kPi / 180.0f, 1e-4f);
    AbfData abf;
    abf.Prepare(&island);
    EXPECT_FLOAT_EQ(abf.weight[0], 2.0f / (abf.minAngle * abf.minAngle));
    EXPECT_EQ(abf.interiorCount, 0);
}

TEST(AngleBasedFlattening, ApexOfThreeHundredDegreesIsScaledToAFullTurnAndSolved) {
    UnwrapCluster island;
    Pyramid(island);
    ASSERT_TRUE(island.verts[0].interior);
    AbfData abf;
    abf.Prepare(&island);
    ASSERT_EQ(abf.interiorCount, 1);
    for (int f = 0; f < 5; ++f) {
        // The five 60 degree angles are scaled by 360 / 300 = 1.2 to 72 degrees each, while the
        // weight is still 2 / angle squared for 60 degrees, about 1.82.
        EXPECT_NEAR(abf.optimalAngle[3 * f], 2 * kPi / 5, 1e-5f);
        EXPECT_NEAR(abf.weight[3 * f], 2.0f / ((kPi / 3) * (kPi / 3)), 1e-4f) << "weights keep the 3D angle";
    }
    ASSERT_TRUE(island.SolveAbf());
    float apex = 0.0f;
    for (int f = 0; f < 5; ++f) {
        apex += island.abfAngles[3 * f];
        // Solving has to meet both conditions at once: each triangle sums to 180 degrees and the
        // apex to 360. Only then do the triangles close up in the plane.
        EXPECT_NEAR(island.abfAngles[3 * f] + island.abfAngles[3 * f + 1] + island.abfAngles[3 * f + 2], kPi, 0.02f);
    }
    EXPECT_NEAR(apex, 2 * kPi, 0.02f);
    ASSERT_TRUE(island.Unwrap(true));
    const std::vector<float> uv = UVAngles(island);
    // Angles that meet those conditions describe a real flat layout, so the UVs can reproduce them
    // corner by corner.
    for (std::size_t i = 0; i < uv.size(); ++i) EXPECT_NEAR(uv[i], island.abfAngles[i], 0.02f) << i;
}

TEST(AngleBasedFlattening, NoConvergenceKeepsThePreviousAnglesAndUVsStayFinite) {
    UnwrapCluster island;
    Pyramid(island);
    island.abfAngles = {1.0f, 2.0f};  // a marker: a failed flattening must leave it
    // A position that is not a number: the residual never falls below the tolerance.
    island.verts[3].pos = cVec3(std::nanf(""), 0, 0);
    EXPECT_FALSE(island.SolveAbf());
    ASSERT_EQ(island.abfAngles.size(), 2u);
    EXPECT_EQ(island.abfAngles[0], 1.0f);
    // The two-entry marker doesn't match the 15 corners of this island, so it is removed before
    // Unwrap runs.
    island.abfAngles.clear();
    island.Unwrap(true);
    for (const UnwVertex& v : island.verts) {
        EXPECT_TRUE(std::isfinite(v.uv[0]));
        EXPECT_TRUE(std::isfinite(v.uv[1]));
    }
}

} // namespace

