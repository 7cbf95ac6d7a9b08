// Coarsening to the control mesh of the limit surface: the stencil rows of the system, planar
// input, the cube's valence-3 stencil given back, and the vertices that keep their positions.
#include "LimitMeshes.h"

#include "framework/meshes/cMeshConatainer.h"
#include "retopo/polysculpt/limit/LimitStencils.h"
#include "retopo/polysculpt/limit/MeshCoarsing.h"
#include "retopo/quad/solver/SparseMartixD.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace {

using namespace limit_test;

std::unique_ptr<comms::cMeshConatainer> Container(const std::vector<comms::cVec3>& positions, const std::vector<Polygon>& polygons,
                                                  bool withNormals = true) {
    auto m = std::make_unique<comms::cMeshConatainer>();
    for (const comms::cVec3& p : positions) m->Positions.Add(p);
    for (const Polygon& f : polygons) {
        m->Raw.Add(comms::cVec<int, 3>(static_cast<int>(f.size()), 0, 0));
        for (int v : f) m->Raw.Add(comms::cVec<int, 3>(v, -1, withNormals ? v : -1));
    }
    return m;
}

// Equation j of the system: variable -> coefficient.
std::map<int, double> Row(SparseMartixD& s, int j) {
    std::map<int, double> row;
    s.ForEachInEquation(j, [&](const ELD& t) { row[t.index] += t.c; });
    return row;
}

TEST(MeshCoarsing, PlanarInputStaysInItsPlane) {
    auto p = GridPositions(6, 5);
    for (std::size_t v = 0; v < p.size(); ++v) {
        const float u = p[v].x + 0.3f * std::sin(float(v)), w = p[v].y + 0.2f * std::cos(3.0f * float(v));
        p[v] = comms::cVec3(u, w, 0.5f * u - 0.25f * w + 2.0f);
    }
    auto m = Container(p, GridQuads(6, 5));
    PerformCoarsing(*m);
    double moved = 0;
    for (int v = 0; v < m->Positions.Count(); ++v) {
        const comms::cVec3& q = m->Positions[v];
        EXPECT_NEAR(q.z, 0.5f * q.x - 0.25f * q.y + 2.0f, 1e-4) << v;
        moved += comms::cVec3::Distance(q, p[v]);
    }
    EXPECT_GT(moved, 0.1);
}

TEST(MeshCoarsing, CubeControlPointsGiveTheInputBackThroughTheStencil) {
    auto input = CubeCorners();
    for (std::size_t v = 0; v < input.size(); ++v) input[v] = input[v] * (1.0f + 0.05f * float(v));
    auto m = Container(input, CubeFaces());
    PerformCoarsing(*m);
    const std::vector<Polygon> faces = CubeFaces();
    const float* r = SubWS[1];
    for (int v = 0; v < 8; ++v) {
        std::map<int, int> ring;  // 1 edge neighbour, 2 diagonal
        for (const Polygon& f : faces)
            for (int c = 0; c < 4; ++c)
                if (f[c] == v) {
                    ring[f[(c + 1) % 4]] = 1;
                    ring[f[(c + 3) % 4]] = 1;
                    ring[f[(c + 2) % 4]] = 2;
                }
        comms::cVec3 limit = m->Positions[v] * r[0];
        for (const auto& [other, kind] : ring) limit += m->Positions[other] * r[kind];
        limit /= r[0] + 3 * r[1] + 3 * r[2];
        for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(limit[axis], input[v][axis], 1e-5) << v;
        EXPECT_GT(std::fabs(m->Positions[v].x), std::fabs(input[v].x));  // control points lie outside
    }
}

TEST(MeshCoarsing, VerticesOutsideTheStencilValencesKeepTheirPositions) {
    std::vector<comms::cVec3> p;
    std::vector<Polygon> f;
    Fan(32, 1.0f, p, f);
    p.emplace_back(7.0f, 7.0f, 7.0f);  // used by no polygon
    auto m = Container(p, f);
    PerformCoarsing(*m);
    EXPECT_EQ(m->Positions[0], p[0]);
    EXPECT_EQ(m->Positions[static_cast<int>(p.size()) - 1], p.back());
    EXPECT_NE(m->Positions[1], p[1]);
}

TEST(MeshCoarsing, TriangleNeighboursTakeHalfTheDiagonalWeightToo) {
    // A closed tetrahedron: every neighbour is also an extra of each triangle.
    auto m = Container({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {{0, 2, 1}, {0, 1, 3}, {0, 3, 2}, {1, 2, 3}});
    SparseMartixD s;
    BuildCoarsingSystem(*m, s);
    const float* r = SubWS[1];
    const float sum = r[0] + 3 * (r[1] + r[2] / 2.0f);
    const std::map<int, double> row = Row(s, 0);
    ASSERT_EQ(row.size(), 4u);
    EXPECT_NEAR(row.at(0), r[0] / sum, 1e-7);
    for (int v : {1, 2, 3}) EXPECT_NEAR(row.at(v), r[1] / sum + r[2] / 2.0f / sum, 1e-7) << v;
}

TEST(MeshCoarsing, CornersWithoutNormalsMatchEdgesByVertices) {
    const struct {
        bool normals;
        std::size_t insideTerms;
    } cases[] = {{false, 9}, {true, 9}};
    for (const auto& c : cases) {
        auto m = Container(GridPositions(3, 3), GridQuads(3, 3), c.normals);
        SparseMartixD s;
        BuildCoarsingSystem(*m, s);
        EXPECT_EQ(Row(s, 5).size(), c.insideTerms);   // an inside vertex: full valence-4 ring
        EXPECT_EQ(Row(s, 1).size(), 3u);              // a border vertex: the curve rule
        EXPECT_EQ(Row(s, 0).size(), 3u);              // a corner: the curve rule along both borders
    }
    // Separate normal slots on every quad corner make every edge hard.
    auto hard = Container(GridPositions(3, 3), GridQuads(3, 3));
    for (int at = 0, k = 0; at < hard->Raw.Count(); at += 5)
        for (int c = 1; c <= 4; ++c) hard->Raw[at + c][2] = k++;
    SparseMartixD s;
    BuildCoarsingSystem(*hard, s);
    EXPECT_EQ(Row(s, 5), (std::map<int, double>{{5, 1.0}}));
}

TEST(MeshCoarsing, PaintMeshFormWritesControlPositionsIntoTheTargets) {
    auto mesh = MakePaintMesh(CubeCorners(), CubeFaces());
    std::vector<comms::cVec3> targets = CubeCorners();
    PerformCoarsing(mesh.get(), targets.data(), 0);
    // The cube's rows are symmetric, so the upper triangle stands for the whole system.
    auto container = Container(CubeCorners(), CubeFaces());
    PerformCoarsing(*container);
    for (int v = 0; v < 8; ++v)
        for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(targets[v][axis], container->Positions[v][axis], 1e-4) << v;
    EXPECT_EQ(PositionOf(*mesh, 7), comms::cVec3(1, 1, 1));
}

TEST(MeshCoarsing, EmptyContainerIsLeftAlone) {
    comms::cMeshConatainer empty;
    PerformCoarsing(empty);
    EXPECT_EQ(empty.Positions.Count(), 0);
}

} // namespace
