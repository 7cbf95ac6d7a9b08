// The triangle mesh: ids, edges and adjacency, removal and collapse, checks, normals, hard edges,
// smoothing, transforms and the double vector.
#include "tests/tools/geometry/MeshFixtures.h"
#include "tools/geometry/BasicMesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace meshtest;

// Collects all values stored under one key. The scan keeps its position in ctx and ends with a
// null pointer. Values come out in scan order, and the tests compare whole vectors, so they depend
// on that order as well.
std::vector<unsigned int> Of(BasicMesh::IdMap& map, unsigned int key) {
    std::vector<unsigned int> out;
    hash_context ctx;
    map.start_scan(key, ctx);
    while (const unsigned int* v = map.next(ctx)) out.push_back(*v);
    return out;
}

TEST(dVector, SumsTakeTheLargerDimAndFormatShowsOnlyThoseCoordinates) {
    // The Dims are 2 and 1, so the sum has Dim 2. Z comes out as 0 although the arguments hold 9
    // and 5 there.
    const dVector a(1, 2, 9, 2), b(3, 4, 5, 1);
    const dVector s = a + b;
    EXPECT_EQ(s.Dim, 2);
    EXPECT_EQ(s.Z, 0) << "beyond Dim the coordinates are 0";
    EXPECT_EQ((b - b).Dim, 1);
    EXPECT_EQ((b - b).Y, 0);
    EXPECT_EQ((a * 2).Dim, 2);
    comms::cStr text;
    text << dVector(1, 2, 0, 2);
    EXPECT_STREQ(text.ToCharPtr(), "[1.000000, 2.000000]");
    // A length of 1e-7 is too small to divide by: the vector becomes zero and keeps its Dim. The
    // next one has length 5, so its Z becomes 4 / 5.
    dVector tiny(1e-7, 0, 0, 2);
    tiny.Normalize();
    EXPECT_EQ(tiny.Dim, 2);
    EXPECT_EQ(tiny.X, 0);
    dVector v(3, 0, 4);
    v.Normalize();
    EXPECT_DOUBLE_EQ(v.Z, 0.8);
    // The most negative double, not the smallest positive one.
    EXPECT_EQ(dVector::MinValue.X, -1.7976931348623157e308);
}

TEST(BasicMesh, AutomaticIdsAreSlotsAndFreedSlotsComeBackFirst) {
    BasicMesh m;
    EXPECT_EQ(Add(m, 0, 0, 0), 0u);
    EXPECT_EQ(Add(m, 1, 0, 0), 1u);
    EXPECT_EQ(Add(m, 2, 0, 0), 2u);
    // Asks for id 2, which is taken: the call returns 2 and drops the new position (7, 7, 7).
    EXPECT_EQ(m.AddVertex(dVector(7, 7, 7), 2, 5, 0, 0), 2u);
    EXPECT_EQ(m.Vertex(2)->Pos.X, 2) << "an existing id keeps its vertex";
    m.RemoveVertex(1);
    EXPECT_EQ(m.Vertex(1), nullptr);
    // The freed slot 1 is used before a new slot 3, so an id kept from before a removal may later
    // mean another vertex.
    EXPECT_EQ(Add(m, 3, 0, 0), 1u);
    m.reset();
    EXPECT_EQ(Add(m, 0, 0, 0), 0u);
    EXPECT_EQ(m.NextTriId, 0);
}

// Both orders of the ends find the same edge, but A and B are rewritten by each registration. Code
// that reads the direction gets the latest one, here 2 to 5.
TEST(BasicMesh, EdgesAreSharedAndTakeTheDirectionOfTheLatestRegistration) {
    BasicMesh m;
    const int e = m.AddEdge(5, 2);
    EXPECT_EQ(m.AddEdge(2, 5), e);
    const BasicEdge* edge = m.Edges.elem(e);
    EXPECT_EQ(edge->A, 2);
    EXPECT_EQ(edge->B, 5);
}

TEST(BasicMesh, TrianglesAcrossAnEdgeBecomeNeighboursOnlyForTheFirstTwo) {
    BasicMesh m;
    for (int i = 0; i < 5; ++i) Add(m, i % 2, i / 2, i == 4 ? 1 : 0);
    // All three triangles contain the edge 1-2. The third is listed under that edge in EdgeTris
    // but gets no entry in TriTris, so the two maps disagree where more than two triangles meet.
    const unsigned int t0 = m.AddTriangle(0, 1, 2, 0), t1 = m.AddTriangle(2, 1, 3, 0), t2 = m.AddTriangle(1, 2, 4, 0);
    EXPECT_EQ(Of(m.TriTris, t0), std::vector<unsigned int>{t1});
    EXPECT_EQ(Of(m.TriTris, t1), std::vector<unsigned int>{t0});
    EXPECT_TRUE(Of(m.TriTris, t2).empty());
    const int shared = m.Edges.get_i(DWORDS2{1, 2}, 0, false);
    EXPECT_EQ(Of(m.EdgeTris, shared), (std::vector<unsigned int>{t0, t1, t2}));
    EXPECT_EQ(Of(m.VertVerts, 0), (std::vector<unsigned int>{1, 2}));
    EXPECT_EQ(Of(m.TriEdges, t0).size(), 3u);
    EXPECT_NEAR(m.Tris[t0]->N.Z, 1, 1e-12);
}

TEST(BasicMesh, ClosedFansAndOrientationChecks) {
    BasicMesh m;
    Tetra(m);
    EXPECT_TRUE(m.CheckMesh());
    for (unsigned int v = 0; v < 4; ++v) EXPECT_TRUE(m.CheckIfVertexIsInside(v));
    // kForbidden is returned in place of a cost, both for an edge that must not collapse and for a
    // pair without an edge.
    EXPECT_EQ(m.check_collapse(0, 1), BasicMesh::kForbidden) << "both ends have three neighbours";
    EXPECT_EQ(m.check_collapse(0, 7), BasicMesh::kForbidden) << "no such edge";
    // Removal leaves a null in the triangle's slot and the other ids in place. It opens the ring
    // around its three corners; the fourth vertex doesn't touch it and still counts as inside.
    m.RemoveTriangle(3);
    const BasicTriangle* gone = m.Tris[3];
    EXPECT_EQ(gone, nullptr);
    int outside = 0;
    for (unsigned int v = 0; v < 4; ++v) outside += m.CheckIfVertexIsInside(v) ? 0 : 1;
    EXPECT_EQ(outside, 3);
    BasicMesh twice;
    Tetra(twice);
    const BasicTriangle copy = *twice.Tris[0];
    // Adding a triangle twice puts a third triangle on each of its edges, which a sound surface
    // can't have.
    twice.AddTriangle(copy.V0, copy.V1, copy.V2, 0);
    EXPECT_FALSE(twice.CheckMesh());
}

TEST(BasicMesh, CollapseMovesOneEndOntoTheOtherAndKeepsTheSurfaceClosed) {
    BasicMesh m;
    Grid(m, 4);
    // An interior edge of the grid, between (1, 1) and (2, 1).
    const unsigned int a = 1 + 5 * 1, b = 2 + 5 * 1;
    const double cost = m.check_collapse(a, b);
    EXPECT_LT(cost, BasicMesh::kForbidden);
    EXPECT_GE(cost, 0);
    EXPECT_EQ(m.collapse(a, 24), 0) << "no edge between them";
    const int before = TriCount(m);
    EXPECT_EQ(m.collapse(a, b), 1);
    // The two triangles on the collapsed edge vanish, the others around a now use b, and a itself
    // is gone.
    EXPECT_EQ(TriCount(m), before - 2);
    EXPECT_EQ(m.Vertex(a), nullptr);
    EXPECT_TRUE(m.CheckMesh());
    EXPECT_TRUE(m.CheckIfVertexIsInside(b));
}

TEST(BasicMesh, CollapseThatFlipsATriangleIsForbidden) {
    BasicMesh m;
    // Moving 0 onto 3 carries it across the line 1-2, turning triangle (0, 1, 2) over.
    Add(m, 0, 0, 0), Add(m, 1, 0, 0), Add(m, 0, 1, 0), Add(m, -1, 3, 0);
    m.AddTriangle(0, 1, 2, 0);
    m.AddTriangle(0, 2, 3, 0);
    // With its first corner moved to (-1, 3), the Z of the triangle's cross product goes from 1 to
    // -1.
    EXPECT_EQ(m.check_collapse(0, 3), BasicMesh::kForbidden);
}

TEST(BasicMesh, SizeScaleShiftAndJitter) {
    BasicMesh m;
    // An empty mesh has a negative size, which tells it apart from a single vertex, whose size is
    // 0.
    EXPECT_EQ(m.size().X, -2e30);
    Add(m, 1, 2, 3);
    EXPECT_EQ(m.size().X, 0);
    BasicMesh cube;
    Cube(cube);
    // A scale of 1 and a shift range of 0 must leave the vertices exactly where they are.
    cube.scale(1);
    cube.randshift(0);
    EXPECT_EQ(P(cube, 7).X, 1);
    cube.scale(2);
    cube.shift(dVector(1, 0, 0));
    // Scaling works about the origin and comes before the shift: 1 * 2 + 1 = 3. The shift doesn't
    // change maxsize.
    EXPECT_EQ(P(cube, 7).X, 3);
    EXPECT_EQ(cube.maxsize(), 2);
    std::vector<dVector> before;
    for (unsigned int v = 0; v < 8; ++v) before.push_back(P(cube, v));
    cube.randshift(0.25);
    bool moved = false;
    for (unsigned int v = 0; v < 8; ++v) {
        const dVector d = P(cube, v) - before[v];
        for (double c : {d.X, d.Y, d.Z}) EXPECT_LE(std::fabs(c), 0.25);
        moved |= d.Length() > 0;
    }
    EXPECT_TRUE(moved);
    const unsigned int v0 = cube.Tris[0]->V0, v1 = cube.Tris[0]->V1;
    const double nz = cube.Tris[0]->N.Z;
    // The first two corners swap places, which reverses the winding, and the stored normal changes
    // sign with it.
    cube.invertNormals();
    EXPECT_EQ(cube.Tris[0]->V0, v1);
    EXPECT_EQ(cube.Tris[0]->V1, v0);
    EXPECT_EQ(cube.Tris[0]->N.Z, -nz);
}

TEST(BasicMesh, NormalsHardEdgesAndQuality) {
    BasicMesh cube;
    Cube(cube);
    cube.CalcVertNormals();
    const dVector n = cube.Vertex(7)->Normal;
    // Vertex 7 is the corner (1, 1, 1). An even blend would give about 0.577 on each axis; the
    // bound is lower because the faces' diagonals can give one face two triangles at a corner and
    // another face one.
    EXPECT_GT(n.X, 0.3);
    EXPECT_GT(n.Y, 0.3);
    EXPECT_GT(n.Z, 0.3);
    EXPECT_NEAR(n.Length(), 1, 1e-12);
    // Normals across a cube edge have a dot product of 0, across a face diagonal 1, so a limit of
    // 0.5 separates the 12 edges from the 6 diagonals.
    cube.select_hard_edges(0.5f);
    int hard = 0;
    hash_context ctx;
    cube.HardEdges.start_scan(ctx);
    while (cube.HardEdges.next(ctx) != nullptr) ++hard;
    EXPECT_EQ(hard, 12) << "the cube's edges, not the face diagonals";
    const BasicTriangle& t = *cube.Tris[0];
    // Half a square has angles of 45, 45 and 90 degrees. The smallest angle has the largest
    // cosine, which gives about 0.2929.
    EXPECT_NEAR(t.getQ(cube, -1, -1), 1.00001 - std::cos(M_PI / 4), 1e-9);
}

TEST(BasicMesh, SmoothingKeepsAFlatRegularPatchAndPullsAJitteredVertexBack) {
    BasicMesh m;
    Grid(m, 4);
    std::vector<dVector> before;
    for (unsigned int v = 0; v < 25; ++v) before.push_back(P(m, v));
    // In an even flat grid the inner vertices already lie at the mean of their neighbours, so
    // three passes move nothing.
    m.smart_smooth(3, 0.5, 0.9);
    for (unsigned int v = 0; v < 25; ++v) {
        EXPECT_NEAR((P(m, v) - before[v]).Length(), 0, 1e-9) << v;
    }
    const unsigned int centre = 2 + 5 * 2;
    m.Vertex(centre)->Pos.X += 0.3;
    m.Vertex(centre)->Pos.Y += 0.2;
    m.smart_smooth(1, 0.5, 0.9);
    const dVector c = P(m, centre);
    EXPECT_NEAR(c.Z, 0, 1e-12) << "moves within the tangent plane";
    // One pass gathers the neighbour sums once: halfway from (2.3, 2.2) to their mean (2, 2).
    EXPECT_NEAR(c.X, 2.15, 1e-12);
    EXPECT_NEAR(c.Y, 2.1, 1e-12);
    BasicMesh cube;
    Cube(cube);
    // At full strength a corner would go all the way to the mean of its neighbours if the creases
    // didn't hold it.
    cube.smart_smooth(2, 1, 0.5);
    EXPECT_EQ(P(cube, 7).X, 1) << "corners at creases stay";
}

TEST(BasicMesh, NeighboursInOneUnitCubeArePushedApart) {
    BasicMesh m;
    Add(m, 0.5, 0.5, 0.5), Add(m, 0.6, 0.5, 0.5), Add(m, 5, 5, 5);
    // The triangle makes vertices 0 and 1 neighbours. They are 0.1 apart in the same unit cube and
    // end at distance 1; the third vertex lies far off.
    m.AddTriangle(0, 1, 2, 0);
    m.resolve_dist_threshold();
    EXPECT_NEAR((P(m, 1) - P(m, 0)).Length(), 1, 1e-9);
    BasicMesh close;
    Add(close, 0.2, 0.2, 0.2), Add(close, 0.205, 0.2, 0.2), Add(close, 5, 5, 5);
    close.AddTriangle(0, 1, 2, 0);
    close.resolve_dist_threshold();
    EXPECT_EQ(P(close, 1).X, 0.205) << "pairs closer than 0.01 stay";
}

TEST(BasicMesh, CopiesOffsetIdsAndCompactingCopiesAreDense) {
    BasicMesh a;
    Tetra(a);
    BasicMesh both;
    a.CopyTo(both, 0);
    // The tetrahedron uses ids 0 to 3, so an offset of 4 keeps the second copy clear of the first.
    // Its triangles land in slots 4 to 7 with their corners offset too.
    a.CopyTo(both, 4);
    EXPECT_EQ(Count(both), 8);
    EXPECT_EQ(TriCount(both), 8);
    EXPECT_EQ(both.Tris[4]->V0, a.Tris[0]->V0 + 4);
    EXPECT_TRUE(both.CheckMesh());
    // Takes the three triangles at vertex 0 along and leaves one with corners 1, 2 and 3. The
    // compacting copy renumbers them to fit three vertices.
    a.RemoveVertex(0);
    BasicMesh dense;
    a.RemoveDeadVerts(dense);
    EXPECT_EQ(Count(dense), 3);
    EXPECT_EQ(TriCount(dense), 1);
    ASSERT_NE(dense.Tris[0], nullptr);
    for (unsigned int v : {dense.Tris[0]->V0, dense.Tris[0]->V1, dense.Tris[0]->V2}) EXPECT_LT(v, 3u);
    EXPECT_EQ(getNmtl(&dense), 0);
}

} // namespace
