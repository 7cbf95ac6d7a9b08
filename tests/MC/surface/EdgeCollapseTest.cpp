// The context's edge collapse: the edge table and border marks, triangle quality, the two costs
// with their refusals (fold-over, link vertex, border-to-inner edge, fans longer than the lists),
// the collapse, the compaction and the edge flip.
#include "TestMeshes.h"

#include "MC/surface/TriangulationContext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace {

using surftest::AddGrid;
using surftest::AddTorus;

DWORDS2 Key(int u, int v) { return CollapseEdgeKey(u, v); }

EdgeForCollapse Costs(TriangulationContext& ctx, int u, int v) {
    EdgeForCollapse* e = ctx.Edges.get(Key(u, v), 0, false);
    EXPECT_NE(e, nullptr);
    if (e == nullptr) return {};
    ctx.CalcCollapseWeights(*e, Key(u, v));
    return *e;
}

int LiveFaces(const TriangulationContext& ctx) {
    int n = 0;
    for (int f = 0; f < ctx.Faces.NValues / 3; ++f) n += !ctx.DeadFaces.get(f);
    return n;
}

// Every live face's sides are in the table and name the face; every entry has two faces.
void ExpectClosedTable(TriangulationContext& ctx) {
    for (int f = 0; f < ctx.Faces.NValues / 3; ++f) {
        if (ctx.DeadFaces.get(f)) continue;
        for (int k = 0; k < 3; ++k) {
            const EdgeForCollapse* e = ctx.Edges.get(Key(ctx.Faces[3 * f + k], ctx.Faces[3 * f + (k + 1) % 3]), 0, false);
            ASSERT_NE(e, nullptr);
            EXPECT_TRUE(e->FaceA == f || e->FaceB == f);
            EXPECT_NE(e->FaceA, -1);
            EXPECT_NE(e->FaceB, -1);
        }
    }
}

// A planar fan of n triangles around vertex 0 over a ring of radius 1 (vertices 1..n).
void AddDisc(TriangulationContext& ctx, int n) {
    ctx.Verts.Add(comms::cVec3::Zero);
    for (int i = 0; i < n; ++i) {
        const float t = 6.2831853f * i / n;
        ctx.Verts.Add(comms::cVec3(std::cos(t), std::sin(t), 0));
    }
    for (int i = 0; i < n; ++i)
        for (int k : {0, 1 + i, 1 + (i + 1) % n}) ctx.Faces.Add(k);
}

} // namespace

TEST(EdgeCollapse, TableOfClosedAndOpenMeshes) {
    TriangulationContext torus;
    AddTorus(torus, 8, 6);
    torus.CreateCollaptor();
    EXPECT_EQ(torus.Edges.NBuckets, 96 + 10);
    ExpectClosedTable(torus);
    for (int v = 0; v < torus.Verts.NValues; ++v) EXPECT_FALSE(torus.BorderVerts.get(v));

    TriangulationContext grid;
    AddGrid(grid, 4);
    grid.CreateCollaptor();
    for (int v = 0; v < 16; ++v) {
        const int i = v % 4, j = v / 4;
        EXPECT_EQ(grid.BorderVerts.get(v), i == 0 || j == 0 || i == 3 || j == 3) << v;
    }
}

TEST(EdgeCollapse, TriangleQuality) {
    struct Case {
        comms::cVec3 p[3];
        int a, b;
        float quality;
    } cases[] = {
        {{{0, 0, 0}, {1, 0, 0}, {0.5f, std::sqrt(3.f) / 2, 0}}, -1, -1, 0.5f},
        {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, -1, -1, 1 - std::sqrt(0.5f)},
        {{{0, 0, 0}, {1, 0, 0}, {10, 0.01f, 0}}, -1, -1, 0.0f},
        {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, 0, 1, 1.0f},  // loses a corner
        {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, 2, 3, 0.5f},  // corner 2 taken as the equilateral apex 3
    };
    for (const Case& c : cases) {
        TriangulationContext ctx;
        for (const comms::cVec3& p : c.p) ctx.Verts.Add(p);
        ctx.Verts.Add(comms::cVec3(0.5f, std::sqrt(3.f) / 2, 0));
        for (int k : {0, 1, 2}) ctx.Faces.Add(k);
        EXPECT_NEAR(ctx.GetTriQuality(0, c.a, c.b), c.quality, 1e-3f);
    }
}

TEST(EdgeCollapse, RefusedAndBorderCosts) {
    // 5 x 5 grid: 12 is the centre, 13 its inner neighbour along x, 6 and 1 go to the border.
    TriangulationContext flat;
    AddGrid(flat, 5);
    flat.CreateCollaptor();
    const EdgeForCollapse inner = Costs(flat, 12, 13);
    EXPECT_GT(inner.WeightA, 0);
    EXPECT_LT(inner.WeightA, 1e-3f);
    const EdgeForCollapse border = Costs(flat, 1, 6);
    EXPECT_FLOAT_EQ(border.WeightA, 10000);
    EXPECT_FLOAT_EQ(border.WeightB, 10000);

    // Moving 13 across the column x = 1 makes the faces of 12 on that side turn over.
    TriangulationContext folded;
    AddGrid(folded, 5);
    folded.Verts[13] = comms::cVec3(0.5f, 2.2f, 0);
    folded.CreateCollaptor();
    EXPECT_EQ(Costs(folded, 12, 13).WeightA, 1000);

    // A thin tube of three-vertex rings: the ends of a ring edge share the third ring vertex.
    TriangulationContext tube;
    for (int r = 0; r < 4; ++r)
        for (int i = 0; i < 3; ++i)
            tube.Verts.Add(comms::cVec3(std::cos(2.0944f * i), std::sin(2.0944f * i), float(r)));
    for (int r = 0; r < 3; ++r)
        for (int i = 0; i < 3; ++i) {
            const int a = 3 * r + i, b = 3 * r + (i + 1) % 3, c = b + 3, d = a + 3;
            for (int k : {a, b, c, a, c, d}) tube.Faces.Add(k);
        }
    tube.CreateCollaptor();
    const EdgeForCollapse ring = Costs(tube, 3, 4);
    EXPECT_EQ(ring.WeightA, 1000);
    EXPECT_EQ(ring.WeightB, 1000);
}

TEST(EdgeCollapse, FansBeyondTheListsAreRefused) {
    for (const auto& c : {std::make_pair(12, false), std::make_pair(24, true)}) {
        TriangulationContext disc;
        AddDisc(disc, c.first);
        disc.CreateCollaptor();
        const EdgeForCollapse e = Costs(disc, 0, 1);
        EXPECT_EQ(e.WeightA == 1000, c.second) << c.first << " faces";
        if (!c.second) {
            EXPECT_FLOAT_EQ(e.WeightA, 10000);  // inner centre onto its border ring
        }
    }
}

TEST(EdgeCollapse, CollapseRemovesTwoFacesAndOneVertex) {
    TriangulationContext ctx;
    AddTorus(ctx, 8, 6);
    ctx.CreateCollaptor();
    const int a = 9, b = 10;
    ctx.CollapseEdge(*ctx.Edges.get(Key(a, b), 0, false), a, b);
    EXPECT_EQ(LiveFaces(ctx), 96 - 2);
    EXPECT_TRUE(ctx.DeadVerts.get(a));
    EXPECT_EQ(ctx.Edges.get(Key(a, b), 0, false), nullptr);
    ExpectClosedTable(ctx);
    for (int f = 0; f < 96; ++f) {
        if (ctx.DeadFaces.get(f)) continue;
        for (int k = 0; k < 3; ++k) EXPECT_NE(ctx.Faces[3 * f + k], a);
    }
    // The fan of the surviving vertex lists each of its faces once: the old 6 and 4 more of a.
    const EdgeForCollapse* any = nullptr;
    int other = -1;
    for (int f = 0; f < 96 && any == nullptr; ++f) {
        if (ctx.DeadFaces.get(f)) continue;
        for (int k = 0; k < 3; ++k)
            if (ctx.Faces[3 * f + k] == b) {
                other = ctx.Faces[3 * f + (k + 1) % 3];
                any = ctx.Edges.get(Key(b, other), 0, false);
            }
    }
    ASSERT_NE(any, nullptr);
    FaceFan fan;
    ctx.GetFacesAroundVertex(Key(b, other), b, fan);
    EXPECT_EQ(fan.Count, 8);
    std::set<int> unique(fan.Values, fan.Values + fan.Count);
    EXPECT_EQ(unique.size(), std::size_t(fan.Count));
}

TEST(EdgeCollapse, CompactionAfterCollapses) {
    TriangulationContext ctx;
    AddTorus(ctx, 16, 12);
    const int v0 = ctx.Verts.NValues, f0 = ctx.Faces.NValues / 3;
    ctx.CreateCollaptor();
    const int k = 40;
    for (int i = 0; i < k; ++i) ASSERT_TRUE(ctx.CollapseSomeEdge());
    ctx.RemoveDisabled();
    EXPECT_EQ(ctx.Verts.NValues, v0 - k);
    EXPECT_EQ(ctx.Faces.NValues / 3, f0 - 2 * k);
    for (int i = 0; i < ctx.Faces.NValues; ++i) EXPECT_LT(ctx.Faces[i], ctx.Verts.NValues);
    ctx.CreateCollaptor();  // still closed and manifold
    ExpectClosedTable(ctx);
    for (int v = 0; v < ctx.Verts.NValues; ++v) EXPECT_FALSE(ctx.BorderVerts.get(v));
}

TEST(EdgeCollapse, FlipOfTheLongerDiagonal) {
    for (bool crossed : {false, true}) {
        TriangulationContext ctx;
        // a b is the long diagonal of a flat rhombus; c d the short one.
        for (comms::cVec3 p : {comms::cVec3(0, 0, 0), comms::cVec3(2, 0, 0), comms::cVec3(1, 0.5f, 0), comms::cVec3(1, -0.5f, 0),
                               comms::cVec3(1, 0, 5)})
            ctx.Verts.Add(p);
        for (int k : {0, 1, 2, 1, 0, 3}) ctx.Faces.Add(k);
        if (crossed)
            for (int k : {2, 3, 4}) ctx.Faces.Add(k);  // c d already is an edge
        ctx.CreateCollaptor();
        ctx.OptimizeTriangulation();
        EXPECT_EQ(ctx.Edges.get(Key(0, 1), 0, false) == nullptr, !crossed);
        if (crossed) continue;
        const EdgeForCollapse* cd = ctx.Edges.get(Key(2, 3), 0, false);
        ASSERT_NE(cd, nullptr);
        EXPECT_EQ(cd->FaceA + cd->FaceB, 1);
        const int expect[6] = {3, 1, 2, 2, 0, 3};
        for (int i = 0; i < 6; ++i) EXPECT_EQ(ctx.Faces[i], expect[i]);
        EXPECT_GT(ctx.GetFNormal(3, 1, 2).z, 0.99f);
    }
}
