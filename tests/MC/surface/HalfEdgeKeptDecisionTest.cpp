// The evaluation on index arrays takes again what it decided for a fan that no collapse changed:
// a collapse beyond the fan that folds the kept winner makes the vertex choose again, as the
// records (which evaluate every time) do.
#include "MC/surface/HalfEdgeCollapseSteps.h"
#include "MC/surface/HalfEdgeMesh.h"
#include "MC/surface/HalfEdgeMeshFlat.h"
#include "MC/surface/TriangulationContext.h"

#include <gtest/gtest.h>

namespace {

// A flat fan of six triangles around vertex 0 (ring 1 .. 6), whose nearest ring vertex 1 is its
// cheapest collapse; vertex 7 lies across the ring sides 6-1 and 5-6, and 8 and 9 close the fan
// of 1, so that 0, 1 and 6 are inside and the rest on the border.
void AddFanWithOuterVertex(TriangulationContext& ctx) {
    const comms::cVec3 points[] = {{0, 0, 0},         {0.6f, 0, 0},     {0.5f, 0.87f, 0}, {-0.5f, 0.87f, 0},
                                   {-1, 0, 0},        {-0.5f, -0.87f, 0}, {0.5f, -0.87f, 0}, {1, -1.4f, 0},
                                   {1.6f, 0, 0},      {1.2f, 1, 0}};
    for (const comms::cVec3& p : points) ctx.Verts.Add(p);
    const int faces[] = {0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 5, 0, 5, 6, 0, 6, 1,
                         1, 6, 7, 6, 5, 7, 1, 7, 8, 1, 8, 9, 1, 9, 2};
    for (const int f : faces) ctx.Faces.Add(f);
}

int FlatEdge(const FlatHalfEdgeMesh& m, int from, int to, int corners) {
    for (int e = 0; e < corners; ++e)
        if (m.Origin(e) == from && m.Origin(FlatHalfEdgeMesh::Next(e)) == to) return e;
    return -1;
}

TEST(HalfEdgeKeptDecision, ACollapseBeyondTheFanThatFoldsTheKeptWinnerMakesTheVertexChooseAgain) {
    TriangulationContext ctx;
    AddFanWithOuterVertex(ctx);
    const int corners = ctx.Faces.NValues;

    HalfEdgeMesh records;
    records.CreateFromTC(&ctx);
    FlatHalfEdgeMesh flat;
    flat.Load(records);
    hecollapse::CalcVBest(flat, 0);
    ASSERT_EQ(flat.Origin(FlatHalfEdgeMesh::Next(flat.Best(0))), 1);

    // 7 collapses into 1: the triangle 6-5-7 becomes 6-5-1, so 1 lies across the ring side 5-6
    // of vertex 0, whose own triangles stay as they were.
    const int outer = FlatEdge(flat, 7, 1, corners);
    ASSERT_GE(outer, 0);
    hecollapse::CollapseEdge(flat, outer);
    hecollapse::CalcVBest(flat, 0);

    records.CollapseEdge(records.Find(7, 1));
    records.CalcVBest(&records.vertices[0]);
    ASSERT_NE(records.vertices[0].bestEdge, nullptr);
    const int expected = static_cast<int>(records.vertices[0].bestEdge->next->vertex->index);

    ASSERT_GE(flat.Best(0), 0);
    EXPECT_NE(expected, 1);
    EXPECT_EQ(flat.Origin(FlatHalfEdgeMesh::Next(flat.Best(0))), expected);
    EXPECT_EQ(flat.Cost(0), records.vertices[0].cost);
}

} // namespace
