// The cut graph of a cross field: spanning tree, pruning, shortest paths and singular seams.
#include "CrossFieldMeshes.h"

#include <gtest/gtest.h>

using namespace cftest;

namespace {

void ExpectSearchArraysReset(CrossField& cf) {
    ASSERT_EQ(cf.vertDist.Count(), cf.VertCount());
    ASSERT_EQ(cf.vertPrev.Count(), cf.VertCount());
    for (int v = 0; v < cf.VertCount(); ++v) {
        EXPECT_EQ(cf.vertDist[v], 3.4028235e38f) << v;
        EXPECT_EQ(cf.vertPrev[v], -1) << v;
    }
}

int VertexAt(CrossField& cf, const comms::cVec3& p) {
    for (int v = 0; v < cf.VertCount(); ++v)
        if (comms::cVec3::DistanceSq(cf.mesh.vertices[v].pos, p) < 1e-8f) return v;
    return -1;
}

}  // namespace

TEST(CutGraph, ClosedSpherePiecesKeepOneCutEdgeEach) {
    struct Case {
        int pieces;
        int n;
    } cases[] = {{1, 1}, {1, 4}, {2, 3}};
    for (const Case& c : cases) {
        Mesh m = CubeSurface(c.n, 1, false);
        for (int p = 1; p < c.pieces; ++p) {
            Mesh other = CubeSurface(c.n, 1, false);
            for (comms::cVec3& v : other.verts) v.x += 10 * p;
            m.Append(other);
        }
        auto cf = Field(m);
        cf->CreateCollapsedSpanningTree();
        EXPECT_EQ(InnerCutEdges(*cf), c.pieces) << c.n;
        for (int f = 0; f < cf->FaceCount(); ++f) EXPECT_TRUE(cf->faceCutFlags[f] & 8) << f;
    }
}

TEST(CutGraph, OpenDiscKeepsItsWholeBoundaryAndNoInnerEdge) {
    auto cf = Field(Grid(5, 4, 1));
    cf->CreateCollapsedSpanningTree();
    EXPECT_EQ(InnerCutEdges(*cf), 0);
    for (int f = 0; f < cf->FaceCount(); ++f)
        for (int k = 0; k < 3; ++k)
            if (cf->FaceEdge(f, k)->twin == nullptr) {
                EXPECT_FALSE(cf->faceCutFlags[f] & (1 << k));
            }
    // Boundary vertices count the boundary as a span; inner ones are off the cut.
    EXPECT_TRUE(cf->CheckOnEdge(VertexAt(*cf, {0, 0, 0})));
    EXPECT_FALSE(cf->CheckOnEdge(VertexAt(*cf, {2, 2, 0})));
}

TEST(CutGraph, FacesOfEveryPieceAreReachedFromItsOwnRoot) {
    Mesh m = Grid(2, 2, 1);
    Mesh other = Grid(3, 1, 1);
    for (comms::cVec3& v : other.verts) v.z += 5;
    m.Append(other);
    auto cf = Field(m);
    cf->CreateCollapsedSpanningTree();
    for (int f = 0; f < cf->FaceCount(); ++f) EXPECT_TRUE(cf->faceCutFlags[f] & 8) << f;
    EXPECT_EQ(InnerCutEdges(*cf), 0);
}

TEST(CutGraph, ShortestPathRunsToTheBoundaryAndLeavesTheArraysReset) {
    auto cf = Field(Grid(6, 6, 1));
    cf->CreateCollapsedSpanningTree();
    const int start = VertexAt(*cf, {3, 1, 0});
    comms::cList<int> path;
    const float d = cf->Djakstra(start, path, true);
    // The first border vertex taken from the queue is a neighbour on y = 0, straight down or
    // diagonal: the path runs from it back to the start.
    ASSERT_EQ(path.Count(), 2);
    EXPECT_EQ(path[1], start);
    const comms::cVec3 end = cf->mesh.vertices[path[0]].pos;
    EXPECT_EQ(end.y, 0.0f);
    EXPECT_FLOAT_EQ(d, comms::cVec3::Distance(end, cf->mesh.vertices[start].pos));
    ExpectSearchArraysReset(*cf);

    // Without the path flag the list stays empty; a start on the cut gives 0 and itself.
    EXPECT_FLOAT_EQ(cf->Djakstra(start, path, false), d);
    EXPECT_EQ(path.Count(), 0);
    EXPECT_FLOAT_EQ(cf->Djakstra(VertexAt(*cf, {0, 3, 0}), path, true), 0.0f);
    EXPECT_EQ(path.Count(), 1);
    ExpectSearchArraysReset(*cf);
}

TEST(CutGraph, SearchWithoutAnyCutVertexReturnsZeroAndAnEmptyPath) {
    auto cf = Field(CubeSurface(2, 1, false));
    // Every edge open: nothing lies on the cut.
    cf->faceCutFlags.Add(0x0F, cf->FaceCount());
    comms::cList<int> path;
    path.Add(7);
    EXPECT_EQ(cf->Djakstra(0, path, true), 0.0f);
    EXPECT_EQ(path.Count(), 0);
    ExpectSearchArraysReset(*cf);
}

TEST(CutGraph, SingularVerticesAreJoinedToTheCut) {
    auto cf = Field(Grid(8, 8, 1));
    const int centre = VertexAt(*cf, {4, 4, 0}), nearBorder = VertexAt(*cf, {1, 6, 0});
    const int onBorder = VertexAt(*cf, {0, 2, 0});
    cf->singularVerts.Add(centre);
    cf->singularVerts.Add(-1);
    cf->singularVerts.Add(nearBorder);
    cf->singularVerts.Add(onBorder);
    cf->CreateCollapsedSpanningTree();
    EXPECT_TRUE(cf->CheckOnEdge(centre));
    EXPECT_TRUE(cf->CheckOnEdge(nearBorder));
    // The centre needs four unit steps to the border, the other one a single step; the vertex
    // on the border adds nothing.
    EXPECT_EQ(InnerCutEdges(*cf), 5);
    ExpectSearchArraysReset(*cf);
}

TEST(CutGraph, RemoveSpanOpensBothSidesOfEveryEdgeAroundAVertex) {
    auto cf = Field(Grid(2, 2, 1));
    cf->faceCutFlags.Add(0, cf->FaceCount());
    const int centre = VertexAt(*cf, {1, 1, 0});
    EXPECT_EQ(cf->GetVertSpans(centre).count, 6);
    cf->RemoveSpan(centre);
    EXPECT_EQ(cf->GetVertSpans(centre).count, 0);
    for (int f = 0; f < cf->FaceCount(); ++f)
        for (int k = 0; k < 3; ++k) {
            heEdge* e = cf->FaceEdge(f, k);
            if (e->twin == nullptr) continue;
            const bool a = cf->faceCutFlags[f] & (1 << k);
            const bool b = cf->faceCutFlags[e->twin->face->index] & (1 << CrossField::EdgeIndex(e->twin));
            EXPECT_EQ(a, b);
        }
}
