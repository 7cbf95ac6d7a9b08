// Limit positions by the stencil table and limit normals from the tangent masks.
#include "LimitMeshes.h"

#include "retopo/polysculpt/limit/LimitStencils.h"
#include "retopo/polysculpt/limit/LimitSurface.h"

#include <gtest/gtest.h>
#include <tbb/global_control.h>

#include <cstring>
#include <functional>

namespace {

using namespace limit_test;

// Compares limit positions and limit normals of small paint meshes with values worked out from the
// stencil rows, the curve rule (4p + a + b) / 6 or the mesh's own normals. PerformLimitSubdivision
// moves the vertices in place, so expected positions are taken from the mesh before the call.
// CalcLimitNormals works from the current positions and therefore runs first where a test uses
// both. The last test repeats the two steps on one thread and compares raw bytes.
void ExpectNear(const comms::cVec3& a, const comms::cVec3& b, float tolerance, const std::string& what) {
    for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(a[axis], b[axis], tolerance) << what << " axis " << axis;
}

TEST(LimitSubdivision, FlatGridKeepsItsInsideAndSmoothsItsBorder) {
    auto m = MakePaintMesh(GridPositions(4, 4), GridQuads(4, 4));
    PerformLimitSubdivision(m.get());
    for (int j = 0; j <= 4; ++j)
        for (int i = 0; i <= 4; ++i) {
            const comms::cVec3 p = PositionOf(*m, j * 5 + i);
            const bool border = i == 0 || j == 0 || i == 4 || j == 4, corner = (i == 0 || i == 4) && (j == 0 || j == 4);
            if (!border) ExpectNear(p, comms::cVec3(float(i), float(j), 0), 1e-6f, "inside");
            if (border && !corner) {
                // Points of a straight border stay on it, and move along it by (4p + a + b) / 6 = p.
                ExpectNear(p, comms::cVec3(float(i), float(j), 0), 1e-6f, "border");
            }
        }
    // The corner's border neighbours are (1, 0) and (0, 1), so the curve rule gives (4 * (0, 0) +
    // (1, 0) + (0, 1)) / 6 = (1/6, 1/6).
    ExpectNear(PositionOf(*m, 0), comms::cVec3(1.0f / 6.0f, 1.0f / 6.0f, 0), 1e-6f, "grid corner");
}

// A 2 x 2 grid whose right column uses normal slots of its own along x = 1, with one vertex
// raised.
std::unique_ptr<PolyMesh> HardColumn(int raised) {
    auto p = GridPositions(2, 2);
    // The height makes the rule in use visible: vertex 4 between the flat vertices 1 and 7 drops
    // to 4 * 0.5 / 6 = 1/3, while vertex 1, where the hard line meets the border, has to stay at
    // 0.5.
    p[raised].z = 0.5f;
    std::vector<Polygon> normals = GridQuads(2, 2);
    // Quads 1 and 3 form the right column. They use slots 10, 13 and 16 at vertices 1, 4 and 7,
    // where the left column uses 1, 4 and 7, so the two sides of edges 1-4 and 4-7 share no slot.
    // The 20 slots cover the highest index, 16.
    normals[1] = {1 + 9, 2, 5, 4 + 9};
    normals[3] = {4 + 9, 5, 8, 7 + 9};
    return MakePaintMesh(p, GridQuads(2, 2), normals, 20);
}

TEST(LimitSubdivision, RingsOfSpecialVertices) {
    const struct {
        const char* name;
        std::function<std::unique_ptr<PolyMesh>()> make;
        int vertex;
        std::function<comms::cVec3(PolyMesh&)> expected;  // from the positions before
    } cases[] = {
        {"cube corner, valence-3 row",
         [] { return MakePaintMesh(CubeCorners(), CubeFaces()); }, 7,
         [](PolyMesh& m) {
             // The row index is the valence minus 2, and a row holds the centre, edge and diagonal
             // weights. Edge neighbours of corner 7 differ from it in one index bit (3, 5, 6),
             // diagonals in two (1, 2, 4). Dividing by the weights of the whole ring normalises
             // the result.
             const float* r = SubWS[1];
             const comms::cVec3 ring = PositionOf(m, 3) + PositionOf(m, 5) + PositionOf(m, 6);
             const comms::cVec3 diag = PositionOf(m, 1) + PositionOf(m, 2) + PositionOf(m, 4);
             return (PositionOf(m, 7) * r[0] + ring * r[1] + diag * r[2]) / (r[0] + 3 * r[1] + 3 * r[2]);
         }},
        {"corner of a triangle among quads",
         [] {
             auto p = GridPositions(3, 3);
             p[5].z = 0.3f;
             auto f = GridQuads(3, 3);
             // Quad 4 is split along 5-10 into two triangles. The expected position takes vertices
             // 6 and 9, the far ends of the edges where triangles meet quads; vertex 10, across
             // the split, has no part in it.
             f[4] = {5, 6, 10};
             f.push_back({5, 10, 9});
             return MakePaintMesh(p, f);
         },
         5, [](PolyMesh& m) { return (PositionOf(m, 5) * 4 + PositionOf(m, 6) + PositionOf(m, 9)) / 6; }},
        {"vertex on a hard edge", [] { return HardColumn(4); }, 4,
         [](PolyMesh& m) { return (PositionOf(m, 4) * 4 + PositionOf(m, 1) + PositionOf(m, 7)) / 6; }},
        {"border vertex on a hard edge keeps its place", [] { return HardColumn(1); }, 1,
         [](PolyMesh& m) { return PositionOf(m, 1); }},
        {"valence 31 moves",
         [] {
             std::vector<comms::cVec3> p;
             std::vector<Polygon> f;
             Fan(31, 1.0f, p, f);
             return MakePaintMesh(p, f);
         },
         0,
         [](PolyMesh& m) {
             // Valence 31 reads row 31 - 2 = 29. One vertex more, in the next case, and the centre
             // keeps its position.
             const float* r = SubWS[29];
             comms::cVec3 ring(0, 0, 0), diag(0, 0, 0);
             for (int i = 0; i < 31; ++i) {
                 ring += PositionOf(m, 1 + 2 * i);
                 diag += PositionOf(m, 2 + 2 * i);
             }
             return (PositionOf(m, 0) * r[0] + ring * r[1] + diag * r[2]) / (r[0] + 31 * r[1] + 31 * r[2]);
         }},
        {"valence 32 stays",
         [] {
             std::vector<comms::cVec3> p;
             std::vector<Polygon> f;
             Fan(32, 1.0f, p, f);
             return MakePaintMesh(p, f);
         },
         0, [](PolyMesh& m) { return PositionOf(m, 0); }},
    };
    for (const auto& c : cases) {
        auto m = c.make();
        const comms::cVec3 expected = c.expected(*m);
        PerformLimitSubdivision(m.get());
        ExpectNear(PositionOf(*m, c.vertex), expected, 1e-6f, c.name);
    }
}

TEST(LimitNormals, FollowTheSurfaceOutwards) {
    // A flat grid keeps the orientation of its face normals; a cube's corners point along the
    // diagonals, and every normal of a closed box points out.
    auto grid = MakePaintMesh(GridPositions(3, 3), GridQuads(3, 3));
    CalcLimitNormals(grid.get());
    for (int s = 0; s < grid->Normals.NValues; ++s) ExpectNear(grid->Normals[s], comms::cVec3(0, 0, 1), 1e-5f, "grid");

    auto cube = MakePaintMesh(CubeCorners(), CubeFaces());
    CalcLimitNormals(cube.get());
    // MakePaintMesh gives each position its own slot when no normals are passed, so slot v belongs
    // to corner v. Corner 7 expects (1, 1, 1) / sqrt(3).
    for (int v = 0; v < 8; ++v) {
        comms::cVec3 diagonal = PositionOf(*cube, v);
        diagonal.Normalize();
        ExpectNear(cube->Normals[v], diagonal, 1e-5f, "cube corner " + std::to_string(v));
    }
}

TEST(LimitNormals, KeepTheRecomputedNormalsWhereTheRingIsOpen) {
    // A single quad: no half-edge has a neighbour around its vertex with a twin, so the
    // normals are those the mesh computes itself.
    auto m = MakePaintMesh({{0, 0, 0}, {1, 0, 0}, {1, 1, 0.2f}, {0, 1, 0}}, {{0, 1, 2, 3}});
    auto reference = MakePaintMesh({{0, 0, 0}, {1, 0, 0}, {1, 1, 0.2f}, {0, 1, 0}}, {{0, 1, 2, 3}});
    CalcLimitNormals(m.get());
    reference->CalcNormals();
    for (int s = 0; s < 4; ++s) EXPECT_EQ(m->Normals[s], reference->Normals[s]) << s;
}

TEST(LimitSurface, ResultsDoNotDependOnTheThreadCount) {
    auto p = GridPositions(60, 60);
    // Uneven heights make the sums sensitive to the order of additions, so a result that depended
    // on how the work is split could show in the last bits.
    for (std::size_t v = 0; v < p.size(); ++v) p[v].z = std::sin(0.21f * float(v));
    auto a = MakePaintMesh(p, GridQuads(60, 60)), b = MakePaintMesh(p, GridQuads(60, 60));
    CalcLimitNormals(a.get());
    PerformLimitSubdivision(a.get());
    {
        // The limit holds as long as this object lives; mesh a was finished before it, with the
        // default thread count.
        tbb::global_control one(tbb::global_control::max_allowed_parallelism, 1);
        CalcLimitNormals(b.get());
        PerformLimitSubdivision(b.get());
    }
    EXPECT_EQ(std::memcmp(a->Verts.Values, b->Verts.Values, sizeof(VertexPos) * a->Verts.NValues), 0);
    EXPECT_EQ(std::memcmp(a->Normals.Values, b->Normals.Values, sizeof(comms::cVec3) * a->Normals.NValues), 0);
}

} // namespace
