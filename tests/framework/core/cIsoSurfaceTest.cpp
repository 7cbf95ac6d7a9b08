/*
 * Exercises a grid-based iso-surface extractor through a small model type and checks both its grid
 * and the mesh it writes. A test calls Init to build points, edges and cells, then Update or
 * UpdateMetaballs to sample a field and fill m_Model.Meshes[0], and then reads those public
 * arrays. ClosedAndOriented judges the topology of a mesh, while Gradient gives a reference
 * direction for its normals. The metaball field reads its balls through the global pointer
 * cIsoSurface_MetaballsFPU, so tests that leave it set to a local list put it back to null at
 * their end.
 */
#include "framework/core/cIsoSurface.h"

#include "framework/core/CoreHooks.h"

#include "MathTestHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

using comms::cIsoSurface_FieldFPU;
using comms::cIsoSurface_Metaball;
using comms::cIsoSurface_MetaballsFPU;
using comms::cList;
using comms::cVec3;

namespace {

// The model layout the iso-surface writes: meshes of vertices (position, normal, then other
// attributes) and indices.
struct TestModel {
    struct Vertex {
        cVec3 Pos;
        cVec3 Normal;
        // PlaneThroughOneCell expects both coordinates to be 0 in the vertices the extractor
        // writes.
        float TexCoord[2];
    };
    struct Mesh {
        cList<Vertex> StaticVertices;
        cList<int> Indices;
    };
    cList<Mesh> Meshes;
};

using Iso = comms::cIsoSurface<TestModel>;

// Cell edges by their two corners; corner k sits at offset (k & 1, (k >> 1) & 1, (k >> 2) & 1).
constexpr int kEdgeCorners[12][2] = {{0, 1}, {1, 3}, {2, 3}, {0, 2}, {4, 5}, {5, 7},
                                     {6, 7}, {4, 6}, {0, 4}, {1, 5}, {3, 7}, {2, 6}};

// Collects the log while alive.
struct LogCapture {
    // Static because the hook lambda captures nothing and can reach only static storage. Two
    // captures alive at once would therefore share this text.
    static inline std::string text;
    // The member initialiser runs before the constructor body, so this holds the previous hook and
    // not the one installed below.
    comms::cCoreHooks::LogFn saved = comms::cCoreHooks::Log;
    LogCapture() {
        // Text left by an earlier capture would otherwise satisfy a later search.
        text.clear();
        comms::cCoreHooks::Log = [](const char* t) { text += t; };
    }
    ~LogCapture() { comms::cCoreHooks::Log = saved; }
};

// Every index names a vertex, and every edge between two vertices is shared by exactly two
// triangles that run along it in opposite directions: a closed, consistently wound surface.
::testing::AssertionResult ClosedAndOriented(const TestModel::Mesh& mesh) {
    const int n = mesh.StaticVertices.Count();
    if (mesh.Indices.Count() % 3 != 0) return ::testing::AssertionFailure() << "index count not a multiple of 3";
    // Counts each edge by direction: the triangle 0, 1, 2 adds 0-1, 1-2 and 2-0. A neighbour with
    // the same winding must then contribute, for example, 1-0.
    std::map<std::pair<int, int>, int> directed;
    for (int t = 0; t < mesh.Indices.Count(); t += 3) {
        for (int i = 0; i < 3; ++i) {
            const int a = mesh.Indices[t + i], b = mesh.Indices[t + (i + 1) % 3];
            // Only a is range checked, because each of the three indices takes its turn as a.
            if (a < 0 || a >= n) return ::testing::AssertionFailure() << "index " << a << " of " << n << " vertices";
            if (a == b) return ::testing::AssertionFailure() << "degenerate triangle " << t / 3;
            ++directed[{a, b}];
        }
    }
    // Looking at the count both ways catches holes (no way back), flipped neighbours (the same
    // direction twice) and edges shared by more than two triangles. An empty mesh has no edges and
    // passes, which is why MetaballSurfacesAreClosed first asserts that there are indices.
    for (const auto& [e, count] : directed) {
        const auto back = directed.find({e.second, e.first});
        if (count != 1 || back == directed.end() || back->second != 1)
            return ::testing::AssertionFailure() << "edge " << e.first << "-" << e.second << " used " << count
                                                 << " times this way, "
                                                 << (back == directed.end() ? 0 : back->second) << " the other";
    }
    return ::testing::AssertionSuccess();
}

// False for NaN as well as for either infinity.
bool Finite(const cVec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Central differences: each component is the change of the field across 2h along one axis, divided
// by 2h. The result points toward growing values, which for metaballs is into the ball, so callers
// negate it to get an outward direction.
cVec3 Gradient(float (*field)(const cVec3&), const cVec3& p) {
    const float h = 1e-3f;
    return cVec3(field(p + cVec3(h, 0, 0)) - field(p - cVec3(h, 0, 0)),
                 field(p + cVec3(0, h, 0)) - field(p - cVec3(0, h, 0)),
                 field(p + cVec3(0, 0, h)) - field(p - cVec3(0, 0, h))) /
           (2 * h);
}

TEST(IsoSurfaceGrid, InitBuildsSharedEdgesAndCells) {
    struct Size {
        int nx, ny, nz;
    };
    // The sizes cover the smallest grid, one with three different counts so that swapped axes show
    // up, and one that is a single cell thick in y.
    for (const Size s : {Size{1, 1, 1}, Size{2, 3, 4}, Size{4, 1, 2}}) {
        SCOPED_TRACE(testing::Message() << s.nx << " x " << s.ny << " x " << s.nz);
        Iso iso;
        // The extent is (4, 3, 2), different on each axis, and the box does not start at the
        // origin, so a mixed-up axis or a forgotten offset moves the points.
        const cVec3 lo(-1, 2, 0.5f), hi(3, 5, 2.5f), extent = hi - lo;
        ASSERT_TRUE(iso.Init(lo, hi, s.nx, s.ny, s.nz));
        EXPECT_EQ(iso.m_Model.Meshes.Count(), 1);

        ASSERT_EQ(iso.m_Points.Count(), (s.nx + 1) * (s.ny + 1) * (s.nz + 1));
        // Points are stored with x running fastest and z slowest; p follows that order.
        for (int k = 0, p = 0; k <= s.nz; ++k)
            for (int j = 0; j <= s.ny; ++j)
                for (int i = 0; i <= s.nx; ++i, ++p)
                    ASSERT_TRUE(Vec3Near(iso.m_Points[p].Pos, lo + cVec3(extent.x * i / s.nx, extent.y * j / s.ny,
                                                                        extent.z * k / s.nz)))
                        << i << " " << j << " " << k;

        // Edges along x number nx * (ny + 1) * (nz + 1), and likewise for y and z; this is the sum
        // multiplied out. A 1 x 1 x 1 grid gives 3 + 6 + 3 = 12, and 2 x 3 x 4 gives 72 + 52 + 9 =
        // 133.
        const int expectedEdges = 3 * s.nx * s.ny * s.nz + 2 * (s.nx * s.ny + s.nx * s.nz + s.ny * s.nz) + s.nx +
                                  s.ny + s.nz;
        ASSERT_EQ(iso.m_Edges.Count(), expectedEdges);
        std::set<std::pair<int, int>> distinct;
        for (int e = 0; e < iso.m_Edges.Count(); ++e)
            distinct.insert({iso.m_Edges[e].Points[0], iso.m_Edges[e].Points[1]});
        EXPECT_EQ(static_cast<int>(distinct.size()), expectedEdges) << "an edge is stored twice";

        ASSERT_EQ(iso.m_Cells.Count(), s.nx * s.ny * s.nz);
        const cVec3 cell(extent.x / s.nx, extent.y / s.ny, extent.z / s.nz);
        std::vector<int> uses(expectedEdges, 0);
        for (int c = 0; c < iso.m_Cells.Count(); ++c) {
            const Iso::Cell& cl = iso.m_Cells[c];
            const cVec3 origin = iso.m_Points[cl.Corners[0]].Pos;
            // The bits of k choose the offset: corner 5 is binary 101, so it lies one cell along x
            // and one along z from corner 0.
            for (int k = 0; k < 8; ++k)
                EXPECT_TRUE(Vec3Near(iso.m_Points[cl.Corners[k]].Pos,
                                     origin + cVec3((k & 1) * cell.x, ((k >> 1) & 1) * cell.y, ((k >> 2) & 1) * cell.z),
                                     1e-5f))
                    << "cell " << c << ", corner " << k;
            for (int e = 0; e < 12; ++e) {
                const Iso::Edge& edge = iso.m_Edges[cl.Edges[e]];
                // A set ignores which end is stored first, so the check does not depend on the
                // direction of an edge.
                const std::set<int> ends{edge.Points[0], edge.Points[1]};
                EXPECT_EQ(ends, (std::set<int>{cl.Corners[kEdgeCorners[e][0]], cl.Corners[kEdgeCorners[e][1]]}))
                    << "cell " << c << ", edge " << e;
                ++uses[cl.Edges[e]];
            }
        }
        // An edge belongs to one cell on an edge of the box, two on a face of the box and four
        // inside it. A count of 0 or 3 means some cell refers to the wrong edge.
        for (int e = 0; e < expectedEdges; ++e)
            EXPECT_TRUE(uses[e] == 1 || uses[e] == 2 || uses[e] == 4) << "edge " << e << " used by " << uses[e];

        // Each step is an eighth of a cell along its own axis: with an x extent of 4 and one cell,
        // it is 4 / 8 = 0.5.
        EXPECT_TRUE(Vec3Near(iso.m_Steps[0], cVec3(extent.x / (8 * s.nx), 0, 0)));
        EXPECT_TRUE(Vec3Near(iso.m_Steps[1], cVec3(0, extent.y / (8 * s.ny), 0)));
        EXPECT_TRUE(Vec3Near(iso.m_Steps[2], cVec3(0, 0, extent.z / (8 * s.nz))));
    }
}

TEST(IsoSurfaceGrid, InitLeavesTheModelExactlyOneEmptyMesh) {
    Iso iso;
    // Three filled meshes go in beforehand, so that surplus meshes and leftover contents would
    // both be noticed.
    for (int m = 0; m < 3; ++m) {
        TestModel::Mesh mesh;
        mesh.StaticVertices.Add(TestModel::Vertex{cVec3(1, 2, 3), cVec3(0, 0, 1), {0, 0}});
        mesh.Indices.Add(0, 3);
        iso.m_Model.Meshes.Add(mesh);
    }
    ASSERT_TRUE(iso.Init(cVec3(0, 0, 0), cVec3(1, 1, 1), 2, 2, 2));
    ASSERT_EQ(iso.m_Model.Meshes.Count(), 1);
    EXPECT_EQ(iso.m_Model.Meshes[0].StaticVertices.Count(), 0);
    EXPECT_EQ(iso.m_Model.Meshes[0].Indices.Count(), 0);
}

TEST(IsoSurfaceGrid, BadSizesAreRefusedAndUpdateDoesNothing) {
    struct Size {
        int nx, ny, nz;
    };
    const cList<cIsoSurface_Metaball> balls = [] {
        cList<cIsoSurface_Metaball> b;
        b.Add({cVec3(0.5f, 0.5f, 0.5f), 0.3f});
        return b;
    }();
    // Three of the sizes have a count that is zero or negative. The last has positive counts, but
    // 3000 * 3000 * 3000 is 27,000,000,000 cells, far more than a 32-bit int can hold.
    for (const Size s : {Size{0, 1, 1}, Size{1, -2, 1}, Size{1, 1, 0}, Size{3000, 3000, 3000}}) {
        SCOPED_TRACE(testing::Message() << s.nx << " x " << s.ny << " x " << s.nz);
        LogCapture log;
        Iso iso;
        // A valid grid is built first, so the refused Init has to empty the arrays and cannot pass
        // just because they were never filled.
        ASSERT_TRUE(iso.Init(cVec3(0, 0, 0), cVec3(1, 1, 1), 2, 2, 2));
        EXPECT_FALSE(iso.Init(cVec3(0, 0, 0), cVec3(1, 1, 1), s.nx, s.ny, s.nz));
        // A refusal also has to leave a message in the log.
        EXPECT_NE(LogCapture::text.find("cIsoSurface"), std::string::npos) << LogCapture::text;
        EXPECT_EQ(iso.m_Points.Count(), 0);
        EXPECT_EQ(iso.m_Edges.Count(), 0);
        EXPECT_EQ(iso.m_Cells.Count(), 0);
        EXPECT_FALSE(iso.UpdateMetaballs(balls, false));
        // After a refused Init the model still has its one empty mesh, unlike the object below,
        // which never saw Init and has no mesh at all.
        ASSERT_EQ(iso.m_Model.Meshes.Count(), 1);
        EXPECT_EQ(iso.m_Model.Meshes[0].StaticVertices.Count(), 0);
    }
    Iso never;
    EXPECT_FALSE(never.UpdateMetaballs(balls, false));
    EXPECT_EQ(never.m_Model.Meshes.Count(), 0);
}

// Each ball adds radius squared over distance squared. For radius 2, a point 2 away gives 4 / 4 -
// 1 = 0, which is on the surface, and a point 4 away gives 4 / 16 - 1 = -0.75, which is outside.
TEST(IsoSurfaceMetaballs, FieldIsMinusOnePlusTheBallTerms) {
    // A null pointer and an empty list must both leave just the constant -1.
    cIsoSurface_MetaballsFPU = nullptr;
    EXPECT_FLOAT_EQ(cIsoSurface_FieldFPU(cVec3(1, 2, 3)), -1.0f);
    cList<cIsoSurface_Metaball> balls;
    cIsoSurface_MetaballsFPU = &balls;
    EXPECT_FLOAT_EQ(cIsoSurface_FieldFPU(cVec3(1, 2, 3)), -1.0f);

    balls.Add({cVec3(1, 0, 0), 2.0f});
    // The distance is zero here, so the term divides by zero and the field is +infinity, not NaN.
    const float atCentre = cIsoSurface_FieldFPU(cVec3(1, 0, 0));
    EXPECT_TRUE(std::isinf(atCentre) && atCentre > 0) << atCentre;
    EXPECT_NEAR(cIsoSurface_FieldFPU(cVec3(1, 2, 0)), 0.0f, 1e-6f);
    EXPECT_NEAR(cIsoSurface_FieldFPU(cVec3(1, 0, -4)), -0.75f, 1e-6f);

    balls.Add({cVec3(-3, 0, 0), 1.0f});
    // 4/4 from the first ball and 1/4 from the second.
    EXPECT_NEAR(cIsoSurface_FieldFPU(cVec3(-1, 0, 0)), 0.25f, 1e-6f);
    // The list is local, so the global pointer must not keep its address after the test.
    cIsoSurface_MetaballsFPU = nullptr;
}

TEST(IsoSurfaceMetaballs, EmptyListGivesEmptyMeshAfterASurface) {
    Iso iso;
    ASSERT_TRUE(iso.Init(cVec3(-1, -1, -1), cVec3(1, 1, 1), 6, 6, 6));
    cList<cIsoSurface_Metaball> balls;
    balls.Add({cVec3(0.05f, 0.02f, -0.03f), 0.6f});
    ASSERT_TRUE(iso.UpdateMetaballs(balls, false));
    // This reference is read again after later updates, so it relies on them refilling the same
    // mesh object.
    const TestModel::Mesh& mesh = iso.m_Model.Meshes[0];
    const int vertices = mesh.StaticVertices.Count(), indices = mesh.Indices.Count();
    ASSERT_GT(vertices, 0);
    ASSERT_GT(indices, 0);
    // Rebuilt, not appended to.
    ASSERT_TRUE(iso.UpdateMetaballs(balls, true));
    EXPECT_EQ(mesh.StaticVertices.Count(), vertices);
    EXPECT_EQ(mesh.Indices.Count(), indices);

    const cList<cIsoSurface_Metaball> none;
    ASSERT_TRUE(iso.UpdateMetaballs(none, false));
    // With no balls each sample is exactly -1. No grid edge then has a change of sign, so nothing
    // can be emitted.
    for (int p = 0; p < iso.m_Points.Count(); ++p) ASSERT_EQ(iso.m_Points[p].Value, -1.0f);
    EXPECT_EQ(mesh.StaticVertices.Count(), 0);
    EXPECT_EQ(mesh.Indices.Count(), 0);
    cIsoSurface_MetaballsFPU = nullptr;
}

// At the two ends of a unit cell the values are -0.25 and 0.75, so linear interpolation puts the
// crossing at 0.25 / (0.25 + 0.75) = 0.25. The field grows along +x, so normals must point along
// -x.
float PlaneField(const cVec3& p) { return p.x - 0.25f; }

// One cell cut by the plane x = 0.25: four vertices a quarter along the x edges, facing down
// the field, two triangles wound the same way.
TEST(IsoSurfaceUpdate, PlaneThroughOneCell) {
    Iso iso;
    ASSERT_TRUE(iso.Init(cVec3(0, 0, 0), cVec3(1, 1, 1), 1, 1, 1));
    ASSERT_TRUE(iso.Update(PlaneField));
    const TestModel::Mesh& mesh = iso.m_Model.Meshes[0];
    ASSERT_EQ(mesh.StaticVertices.Count(), 4);
    ASSERT_EQ(mesh.Indices.Count(), 6);
    std::set<std::pair<float, float>> corners;
    for (int v = 0; v < 4; ++v) {
        const TestModel::Vertex& vx = mesh.StaticVertices[v];
        EXPECT_NEAR(vx.Pos.x, 0.25f, 1e-6f);
        // Exact floats can serve as set keys here because y and z are those of the cell's corners,
        // 0 or 1, and are not interpolated.
        corners.insert({vx.Pos.y, vx.Pos.z});
        EXPECT_TRUE(Vec3Near(vx.Normal, cVec3(-1, 0, 0)));
        EXPECT_EQ(vx.TexCoord[0], 0.0f);
        EXPECT_EQ(vx.TexCoord[1], 0.0f);
    }
    EXPECT_EQ(corners, (std::set<std::pair<float, float>>{{0, 0}, {0, 1}, {1, 0}, {1, 1}}));
    // All four vertices have to be used; two triangles over the same three would leave part of the
    // square open.
    std::set<int> used(&mesh.Indices[0], &mesh.Indices[0] + 6);
    EXPECT_EQ(used.size(), 4u);
    for (int t = 0; t < 6; t += 3) {
        const cVec3& a = mesh.StaticVertices[mesh.Indices[t]].Pos;
        // The cross product of two sides gives the direction the winding faces, which must have a
        // negative x like the vertex normals.
        const cVec3 n = cVec3::Cross(mesh.StaticVertices[mesh.Indices[t + 1]].Pos - a,
                                     mesh.StaticVertices[mesh.Indices[t + 2]].Pos - a);
        EXPECT_LT(n.x, 0) << "triangle " << t / 3 << " faces up the field";
    }
}

struct BallCase {
    const char* name;
    std::vector<cIsoSurface_Metaball> balls;
    // The box has to leave room around the whole surface: one that reached the border would be cut
    // open there and could not be closed.
    cVec3 lo, hi;
    int nx, ny, nz;
};

// Metaball fields whose surface stays inside the box give one closed, consistently wound mesh
// with its vertices on the surface, their normals pointing out of the balls and each triangle
// wound to face the same way as its vertices.
TEST(IsoSurfaceUpdate, MetaballSurfacesAreClosed) {
    // The second case has cells of about 0.26 x 0.36 x 0.21. In the third the field between the
    // centres is positive, so the balls merge into one surface. In the fourth it is about -0.73
    // halfway between them, so two separate surfaces share one mesh.
    const std::vector<BallCase> cases = {
        {"one ball", {{cVec3(0.1f, -0.05f, 0.07f), 1.0f}}, cVec3(-1.6f, -1.6f, -1.6f), cVec3(1.6f, 1.6f, 1.6f), 12, 12,
         12},
        {"one ball, uneven cells", {{cVec3(0.1f, -0.05f, 0.07f), 1.0f}}, cVec3(-1.5f, -1.7f, -1.4f),
         cVec3(1.6f, 1.5f, 1.7f), 12, 9, 15},
        {"two blended balls",
         {{cVec3(-0.45f, 0.03f, 0.0f), 0.6f}, {cVec3(0.5f, -0.02f, 0.04f), 0.55f}},
         cVec3(-2, -1.5f, -1.5f), cVec3(2, 1.5f, 1.5f), 12, 12, 12},
        {"two apart", {{cVec3(-1.2f, 0.03f, 0.0f), 0.4f}, {cVec3(1.1f, -0.02f, 0.04f), 0.45f}}, cVec3(-2, -1, -1),
         cVec3(2, 1, 1), 16, 8, 8},
    };
    for (const BallCase& bc : cases) {
        SCOPED_TRACE(bc.name);
        cList<cIsoSurface_Metaball> balls;
        for (const cIsoSurface_Metaball& b : bc.balls) balls.Add(b);
        Iso iso;
        ASSERT_TRUE(iso.Init(bc.lo, bc.hi, bc.nx, bc.ny, bc.nz));
        ASSERT_TRUE(iso.UpdateMetaballs(balls, false));
        const TestModel::Mesh& mesh = iso.m_Model.Meshes[0];
        ASSERT_GT(mesh.Indices.Count(), 0);
        EXPECT_TRUE(ClosedAndOriented(mesh));

        const cVec3 extent = bc.hi - bc.lo;
        // Position tolerances scale with the longest cell side. For the first case that is 3.2 /
        // 12, about 0.27, so a vertex may be off by roughly 0.09.
        const float cell = std::max({extent.x / bc.nx, extent.y / bc.ny, extent.z / bc.nz});
        for (int v = 0; v < mesh.StaticVertices.Count(); ++v) {
            const TestModel::Vertex& vx = mesh.StaticVertices[v];
            // This samples the field through the global pointer, so it depends on UpdateMetaballs
            // having left the pointer set to balls. Dividing the value by the gradient's length
            // turns it into a distance: for radius 1 at distance 1.1 it is 0.174 / 1.503, about
            // 0.12, against a true 0.1.
            const cVec3 g = Gradient(cIsoSurface_FieldFPU, vx.Pos);
            // First-order distance to the zero surface; linear interpolation of this steep
            // field misses it by up to about a quarter of a cell on the smaller balls.
            EXPECT_LT(std::fabs(cIsoSurface_FieldFPU(vx.Pos)) / g.Length(), 0.35f * cell) << "vertex " << v;
            EXPECT_NEAR(vx.Normal.Length(), 1.0f, 1e-4f);
            // The limit of 0.95 allows about 18 degrees between the vertex normal and the outward
            // direction.
            EXPECT_GT(cVec3::Dot(vx.Normal, -g.ToNormal()), 0.95f) << "vertex " << v;
        }
        for (int t = 0; t < mesh.Indices.Count(); t += 3) {
            const TestModel::Vertex& a = mesh.StaticVertices[mesh.Indices[t]];
            const TestModel::Vertex& b = mesh.StaticVertices[mesh.Indices[t + 1]];
            const TestModel::Vertex& c = mesh.StaticVertices[mesh.Indices[t + 2]];
            const cVec3 n = cVec3::Cross(b.Pos - a.Pos, c.Pos - a.Pos);
            // The comparison is strict, so a triangle without area fails as well as one wound the
            // wrong way.
            EXPECT_GT(cVec3::Dot(n, a.Normal + b.Normal + c.Normal), 0) << "triangle " << t / 3;
        }
        // A lone ball has an exact answer: its term equals 1 where the distance equals the radius,
        // so the surface is a sphere of that radius.
        if (bc.balls.size() == 1) {
            const cIsoSurface_Metaball& ball = bc.balls[0];
            for (int v = 0; v < mesh.StaticVertices.Count(); ++v)
                EXPECT_NEAR(cVec3::Distance(mesh.StaticVertices[v].Pos, ball.center), ball.radius, 0.35f * cell);
        }
    }
    // The lists lived in the loop body, so the global pointer must not stay set beyond it.
    cIsoSurface_MetaballsFPU = nullptr;
}

// Signs scattered at random over the inner points of a 10^3 grid, inside a positive shell,
// cut many faces along a diagonal; the cells on both sides of such a face must cut it alike.
constexpr int kNoiseCells = 10;

float NoiseField(const cVec3& p) {
    // Grid points lie one unit apart at whole numbers, so rounding recovers their indices despite
    // small float errors.
    const int i = static_cast<int>(std::lround(p.x)), j = static_cast<int>(std::lround(p.y)),
              k = static_cast<int>(std::lround(p.z));
    // The positive shell keeps the surface off the border of the box, so that the mesh can close.
    if (i <= 0 || j <= 0 || k <= 0 || i >= kNoiseCells || j >= kNoiseCells || k >= kNoiseCells) return 1.0f;
    // The hash is unsigned, so its products wrap in a defined way and each run sees the same
    // pattern.
    unsigned h = static_cast<unsigned>(i) * 73856093u ^ static_cast<unsigned>(j) * 19349663u ^
                 static_cast<unsigned>(k) * 83492791u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    // Bit 0 gives the sign and bits 8 to 15 the size, which runs from 0.1 to about 1.096. No
    // sample is zero, so its sign is never in doubt.
    return (h & 1 ? 1.0f : -1.0f) * (0.1f + (h >> 8 & 255) / 256.0f);
}

TEST(IsoSurfaceUpdate, ScatteredSignsGiveAClosedMesh) {
    Iso iso;
    ASSERT_TRUE(iso.Init(cVec3(0, 0, 0), cVec3(kNoiseCells, kNoiseCells, kNoiseCells), kNoiseCells, kNoiseCells,
                         kNoiseCells));
    ASSERT_TRUE(iso.Update(NoiseField));
    int diagonalFaces = 0;
    for (int c = 0; c < iso.m_Cells.Count(); ++c) {
        const Iso::Cell& cl = iso.m_Cells[c];
        // The face at the cell's lower z: corners 0, 1, 2, 3.
        bool s[4];
        for (int k = 0; k < 4; ++k) s[k] = iso.m_Points[cl.Corners[k]].Value < 0;
        // Corners 0 and 3 are opposite each other, as are 1 and 2. When each pair agrees but the
        // pairs differ, all four sides of the face are crossed and the crossings can be joined in
        // two ways.
        diagonalFaces += s[0] == s[3] && s[1] == s[2] && s[0] != s[1];
    }
    ASSERT_GT(diagonalFaces, 10) << "the fixture no longer exercises diagonal faces";
    // If two neighbouring cells joined the crossings differently, their triangles would not meet
    // on the shared face and some edges would be found in one direction only.
    EXPECT_TRUE(ClosedAndOriented(iso.m_Model.Meshes[0]));
}

// A value of -0 has its sign bit set: the edge test and the cell case must both treat it as
// negative, or a cell asks for a vertex on an edge that has none.
float NegativeZeroField(const cVec3& p) {
    // The limits lie halfway between grid points, so the samples at x = 0, 1, 2 and 3 are -1, -0,
    // 1 and 1.
    if (p.x < 0.5f) return -1.0f;
    if (p.x < 1.5f) return -0.0f;
    return 1.0f;
}

TEST(IsoSurfaceUpdate, NegativeZeroCountsAsNegativeEverywhere) {
    Iso iso;
    ASSERT_TRUE(iso.Init(cVec3(0, 0, 0), cVec3(3, 1, 1), 3, 1, 1));
    ASSERT_TRUE(iso.Update(NegativeZeroField));
    const TestModel::Mesh& mesh = iso.m_Model.Meshes[0];
    ASSERT_EQ(mesh.StaticVertices.Count(), 4);
    ASSERT_EQ(mesh.Indices.Count(), 6);
    // An index out of range would show that a cell was cut across an edge that got no vertex.
    for (int i = 0; i < mesh.Indices.Count(); ++i) {
        EXPECT_GE(mesh.Indices[i], 0);
        EXPECT_LT(mesh.Indices[i], mesh.StaticVertices.Count());
    }
    // The crossing lies between x = 1 and x = 2. The value at its lower end is already zero, so
    // the interpolated vertex stays at x = 1.
    for (int v = 0; v < 4; ++v) EXPECT_NEAR(mesh.StaticVertices[v].Pos.x, 1.0f, 1e-6f);
}

// A ball smaller than a cell and centred on a grid point: the centre's value is +infinity,
// and the crossing on each of its edges lies at the finite end, not at infinity over infinity.
TEST(IsoSurfaceUpdate, BallCentredOnAGridPointGivesFiniteVertices) {
    cList<cIsoSurface_Metaball> balls;
    balls.Add({cVec3(0, 0, 0), 0.5f});
    Iso iso;
    // Four cells over a width of 4 put grid points at whole numbers, one of them exactly on the
    // centre of the ball.
    ASSERT_TRUE(iso.Init(cVec3(-2, -2, -2), cVec3(2, 2, 2), 4, 4, 4));
    ASSERT_TRUE(iso.UpdateMetaballs(balls, false));
    const TestModel::Mesh& mesh = iso.m_Model.Meshes[0];
    // Only the centre is positive: its six neighbours have 0.25 / 1 - 1 = -0.75. The six edges
    // between them carry one vertex each, which together form an octahedron.
    ASSERT_EQ(mesh.StaticVertices.Count(), 6);
    for (int v = 0; v < mesh.StaticVertices.Count(); ++v) {
        EXPECT_TRUE(Finite(mesh.StaticVertices[v].Pos)) << "vertex " << v;
        // The expected length is 1, the grid spacing, and not the ball's radius of 0.5.
        EXPECT_NEAR(mesh.StaticVertices[v].Pos.Length(), 1.0f, 1e-6f) << "vertex " << v;
        EXPECT_TRUE(Finite(mesh.StaticVertices[v].Normal)) << "vertex " << v;
    }
    EXPECT_TRUE(ClosedAndOriented(mesh));
    cIsoSurface_MetaballsFPU = nullptr;
}

} // namespace
