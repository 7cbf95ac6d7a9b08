// The polygon half-edge mesh: twins and navigation on a closed quad mesh, open boundaries,
// creases from normal indices (with and without merging equal normals), and the cap on the
// outgoing edges counted around a vertex.
#include "MC/surface/HalfEdgeMesh2.h"
#include "tests/support/LinearTime.h"
#include "framework/meshes/cMeshConatainer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

namespace {

using Record = comms::cVec<int, 3>;

// Appends a polygon of the given positions, with normal indices `normals` (one per corner).
void AddPolygon(comms::cMeshConatainer& mesh, const std::vector<int>& corners, const std::vector<int>& normals) {
    mesh.Raw.Add(Record(static_cast<int>(corners.size()), 0, 0));
    for (std::size_t i = 0; i < corners.size(); ++i) mesh.Raw.Add(Record(corners[i], -1, normals[i]));
}

// nu x nv quads on a torus grid, wrapping both ways, all corners with normal index 0.
void QuadTorus(comms::cMeshConatainer& mesh, int nu, int nv) {
    for (int j = 0; j < nv; ++j)
        for (int i = 0; i < nu; ++i) mesh.Positions.Add(comms::cVec3(float(i), float(j), 0));
    const auto at = [&](int i, int j) { return (i % nu) + nu * (j % nv); };
    for (int j = 0; j < nv; ++j)
        for (int i = 0; i < nu; ++i) AddPolygon(mesh, {at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1)}, {0, 0, 0, 0});
}

// Two unit quads side by side sharing the edge 1-4 (positions 0..5).
void TwoQuads(comms::cMeshConatainer& mesh, const std::vector<int>& left, const std::vector<int>& right) {
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 3; ++i) mesh.Positions.Add(comms::cVec3(float(i), float(j), 0));
    for (int n = 0; n < 8; ++n) mesh.Normals.Add(comms::cVec3(0, 0, 1));
    mesh.Normals[5] = comms::cVec3(1, 0, 0);
    AddPolygon(mesh, {0, 1, 4, 3}, left);
    AddPolygon(mesh, {1, 2, 5, 4}, right);
}

heEdge2* Edge(HalfEdgeMesh2& he, int from, int to) {
    for (int i = 0; i < he.edges.Count(); ++i)
        if (he.edges[i].vertex->index == from && he.edges[i].next->vertex->index == to) return &he.edges[i];
    return nullptr;
}

} // namespace

TEST(PolygonHalfEdges, ClosedQuadMesh) {
    comms::cMeshConatainer mesh;
    QuadTorus(mesh, 6, 4);
    HalfEdgeMesh2 he;
    he.AddPolyRawMesh(&mesh, false);
    ASSERT_EQ(he.faces.Count(), 24);
    ASSERT_EQ(he.edges.Count(), 96);
    for (int i = 0; i < he.edges.Count(); ++i) {
        heEdge2& e = he.edges[i];
        ASSERT_NE(e.twin, nullptr);
        EXPECT_EQ(e.twin->twin, &e);
        EXPECT_EQ(e.twin->vertex, e.next->vertex);
        EXPECT_EQ(e.PrevEdge()->next, &e);
        ASSERT_NE(e.InvNext(), nullptr);
        EXPECT_EQ(e.InvNext()->vertex, e.vertex);
        EXPECT_EQ(e.InvNext()->twin->next, &e);
        EXPECT_FALSE(e.crease);
    }
    for (int v = 0; v < he.vertices.Count(); ++v) {
        EXPECT_EQ(he.vertices[v].border, 0);
        EXPECT_EQ(he.vertices[v].edgeCount, 4);
    }
}

TEST(PolygonHalfEdges, OpenPolygonIsAllBorder) {
    comms::cMeshConatainer mesh;
    for (int i = 0; i < 5; ++i) mesh.Positions.Add(comms::cVec3(float(i), float(i * i), 0));
    AddPolygon(mesh, {0, 1, 2, 3, 4}, {0, 0, 0, 0, 0});
    mesh.Raw.Add(Record(4, 0, 0));  // a polygon running past the end is not read
    mesh.Raw.Add(Record(9, -1, 0));
    HalfEdgeMesh2 he;
    he.AddPolyRawMesh(&mesh, false);
    ASSERT_EQ(he.edges.Count(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(he.edges[i].crease);
        EXPECT_EQ(he.edges[i].twin, nullptr);
        EXPECT_EQ(he.edges[i].InvNext(), nullptr);
        EXPECT_EQ(he.vertices[i].border, 1);
        EXPECT_EQ(he.vertices[i].edgeCount, 1);
        EXPECT_EQ(he.vertices[i].outEdge->vertex, &he.vertices[i]);
    }
}

TEST(PolygonHalfEdges, CreasesFromNormalIndices) {
    struct Case {
        std::vector<int> left, right;
        bool merge, crease;
        int shared4;  // normal index at vertex 4 on both sides afterwards, -1: not checked
    } cases[] = {
        {{0, 1, 2, 3}, {4, 0, 0, 5}, false, true, -1},   // differ at both ends of 1-4
        {{0, 1, 2, 3}, {1, 0, 0, 2}, false, false, -1},  // the same at 1 and at 4
        {{0, 1, 2, 3}, {4, 0, 0, 2}, false, false, -1},  // differ at 1 only
        {{0, 1, 2, 3}, {4, 0, 0, 6}, true, false, 2},    // equal vectors at 4 merged: no crease
        {{0, 1, 2, 3}, {4, 0, 0, 5}, true, true, 5},     // 5 is another vector: still a crease
    };
    for (const Case& c : cases) {
        comms::cMeshConatainer mesh;
        TwoQuads(mesh, c.left, c.right);
        HalfEdgeMesh2 he;
        he.AddPolyRawMesh(&mesh, c.merge);
        heEdge2* a = Edge(he, 1, 4);
        heEdge2* b = Edge(he, 4, 1);
        ASSERT_NE(a, nullptr);
        ASSERT_EQ(a->twin, b);
        EXPECT_EQ(bool(a->crease), c.crease);
        EXPECT_EQ(bool(b->crease), c.crease);
        if (c.shared4 >= 0) {
            EXPECT_EQ(int(b->normalIndex), c.shared4);
            EXPECT_EQ(int(a->next->normalIndex), c.crease ? 2 : c.shared4);
        }
        EXPECT_EQ(he.vertices[1].border, 1);
    }
}

TEST(PolygonHalfEdges, OutgoingEdgesAreCountedUpTo32) {
    for (int n : {12, 40}) {
        comms::cMeshConatainer mesh;
        mesh.Positions.Add(comms::cVec3::Zero);
        for (int i = 0; i < n; ++i) mesh.Positions.Add(comms::cVec3(float(i), 1, 0));
        for (int i = 0; i < n; ++i) AddPolygon(mesh, {0, 1 + i, 1 + (i + 1) % n}, {0, 0, 0});
        HalfEdgeMesh2 he;
        he.AddPolyRawMesh(&mesh, false);
        EXPECT_EQ(he.vertices[0].border, 0);
        EXPECT_EQ(he.vertices[0].edgeCount, n < 32 ? n : 32) << n;
    }
}

// Where an edge is shared by more than two polygons, each half-edge pairs, in polygon order, with
// the earliest half-edge still unpaired that runs the other way (even within its own polygon);
// half-edges running the same way never pair, and one from a vertex to itself pairs with the
// next one like it.
TEST(PolygonHalfEdges, SharedEdgesPairInPolygonOrder) {
    comms::cMeshConatainer mesh;
    for (int i = 0; i < 7; ++i) mesh.Positions.Add(comms::cVec3(float(i), float(i * i), 0));
    AddPolygon(mesh, {0, 1, 2}, {0, 0, 0});     // edges 0..2
    AddPolygon(mesh, {0, 1, 3}, {0, 0, 0});     // 3..5: 0-1 runs the same way as edge 0
    AddPolygon(mesh, {1, 0, 4}, {0, 0, 0});     // 6..8: 1-0 takes edge 0, the earliest
    AddPolygon(mesh, {1, 0, 5}, {0, 0, 0});     // 9..11: 1-0 takes edge 3
    AddPolygon(mesh, {1, 0, 6}, {0, 0, 0});     // 12..14: nothing left to take
    AddPolygon(mesh, {2, 2, 6}, {0, 0, 0});     // 15..17: 2-2 stays open, 6-2 takes 2-6
    AddPolygon(mesh, {2, 2, 5}, {0, 0, 0});     // 18..20: 2-2 takes edge 15
    HalfEdgeMesh2 he;
    he.AddPolyRawMesh(&mesh, false);
    ASSERT_EQ(he.edges.Count(), 21);
    const struct {
        int edge, twin;  // -1: open
    } cases[] = {{0, 6}, {3, 9}, {12, -1}, {15, 18}, {16, 17}, {19, 20}, {1, -1}};
    for (const auto& c : cases) {
        heEdge2* twin = he.edges[c.edge].twin;
        EXPECT_EQ(twin != nullptr ? twin->index : -1, c.twin) << "edge " << c.edge;
        if (twin != nullptr) {
            EXPECT_EQ(twin->twin, &he.edges[c.edge]) << "edge " << c.edge;
        }
    }
}

// A preset may hold one polygon of 60,000 corners, or 60,000 copies of one triangle: building
// the half-edges takes linear time in both, where a walk per corner or per repeated edge took
// half a minute.
TEST(PolygonHalfEdges, HugePolygonsAndRepeatedTrianglesBuildInLinearTime) {
    constexpr int kCorners = 60000;
    comms::cMeshConatainer ring, copies;
    std::vector<int> corners(kCorners), normals(kCorners, 0);
    for (int i = 0; i < kCorners; ++i) {
        ring.Positions.Add(comms::cVec3(float(i), 0, 0));
        corners[std::size_t(i)] = i;
    }
    AddPolygon(ring, corners, normals);
    for (int i = 0; i < 3; ++i) copies.Positions.Add(comms::cVec3(float(i), float(i & 1), 0));
    for (int t = 0; t < kCorners; ++t) AddPolygon(copies, {0, 1, 2}, {0, 0, 0});
    for (comms::cMeshConatainer* mesh : {&ring, &copies}) {
        const auto start = std::chrono::steady_clock::now();
        HalfEdgeMesh2 he;
        he.AddPolyRawMesh(mesh, true);
        for (int i = 0; i < he.edges.Count(); ++i) ASSERT_EQ(he.edges[i].PrevEdge()->next, &he.edges[i]);
        EXPECT_LT(testsupport::SecondsSince(start), testsupport::kLinearTimeBound);
        EXPECT_EQ(he.edges.Count(), mesh == &ring ? kCorners : 3 * kCorners);
        for (int i = 0; i < he.edges.Count(); ++i) ASSERT_EQ(he.edges[i].twin, nullptr) << "nothing runs the other way";
    }
}
