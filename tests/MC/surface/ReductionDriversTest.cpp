// Choosing and driving the context's collapses: cost levels, the queue, the sampling choosers and
// their worker threads, the percentage targets, and the ends of a reduction that runs out of
// collapses below the cost limit.
#include "TestMeshes.h"

#include "MC/surface/ReduxThread.h"
#include "MC/surface/TriangulationContext.h"
#include "framework/core/cMath.h"
#include "ui/tools/OptionsState.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using surftest::AddTorus;

DWORDS2 Key(int u, int v) { return CollapseEdgeKey(u, v); }

struct Processors {
    explicit Processors(int n) : saved(AppOptionsFrameState::NumProcessors) { AppOptionsFrameState::NumProcessors = n; }
    ~Processors() { AppOptionsFrameState::NumProcessors = saved; }
    int saved;
};

void ExpectManifold(TriangulationContext& ctx) {
    ctx.CreateCollaptor();
    for (int v = 0; v < ctx.Verts.NValues; ++v) ASSERT_FALSE(ctx.BorderVerts.get(v)) << v;
    hash_context scan;
    ctx.Edges.start_scan(scan);
    while (const EdgeForCollapse* e = ctx.Edges.next(scan)) ASSERT_NE(e->FaceB, -1);
}

} // namespace

TEST(ReductionDrivers, CostLevels) {
    const std::pair<float, int> cases[] = {{1, 0}, {2, 69}, {10, 230}, {0.5f, -69}, {1000, 690}};
    for (const auto& c : cases) EXPECT_EQ(CollaptQueue::GetIByCost(c.first), c.second) << c.first;
}

TEST(ReductionDrivers, QueueOrderAndStaleEntries) {
    TriangulationContext ctx;
    AddTorus(ctx, 12, 8);
    ctx.CreateCollaptor();
    EdgeForCollapse zero;
    ctx.AddToQueue(zero, Key(0, 1));
    zero.WeightA = 1;
    zero.WeightB = -1;
    ctx.AddToQueue(zero, Key(0, 1));
    hash_context scan;
    ctx.Queue.start_scan(scan);
    EXPECT_EQ(ctx.Queue.next(scan), nullptr);

    // A queued cost that is no longer the edge's: re-queued under its true level, then taken.
    ctx.AddToQueue(0, 1, 1e-6f);
    EXPECT_EQ(ctx.QueueLevel, CollaptQueue::GetIByCost(1e-6f));
    ASSERT_TRUE(ctx.GetFromQueue());
    const EdgeForCollapse* gone = ctx.Edges.get(Key(0, 1), 0, false);
    EXPECT_EQ(gone, nullptr);
    EXPECT_TRUE(ctx.DeadVerts.get(0));
    EXPECT_FALSE(ctx.GetFromQueue());  // the queue is empty now

    // Draining a fully estimated queue removes two faces per collapse and ends by itself.
    TriangulationContext full;
    AddTorus(full, 12, 8);
    full.CreateCollaptor();
    full.InitialEstimation();
    int collapses = 0;
    while (full.GetFromQueue()) ++collapses;
    EXPECT_GT(collapses, 0);
    int live = 0;
    for (int f = 0; f < full.Faces.NValues / 3; ++f) live += !full.DeadFaces.get(f);
    EXPECT_EQ(live, 192 - 2 * collapses);
    full.RemoveDisabled();
    ExpectManifold(full);
}

TEST(ReductionDrivers, ChoosersEndWithoutACollapse) {
    Processors four(4);
    // A torus of 3 x 3 vertices: the ends of every edge share a vertex besides its wings, so
    // every collapse is refused.
    TriangulationContext knot;
    AddTorus(knot, 3, 3);
    knot.CreateCollaptor();
    knot.InitialEstimation();
    int from = -1, to = -1;
    EXPECT_FALSE(knot.GetFromQueue());
    EXPECT_FALSE(knot.FindEdgeToCollapse(from, to, 10));
    EXPECT_FALSE(knot.CollapseSomeEdge());
    knot.StartThreads();
    EXPECT_FALSE(knot.CollapseSomeEdgeMT());
    knot.EndThreads();

    TriangulationContext dead;
    AddTorus(dead, 6, 4);
    dead.CreateCollaptor();
    for (int f = 0; f < 48; ++f) dead.DeadFaces.set(f, true);
    EXPECT_FALSE(dead.FindEdgeToCollapse(from, to, 10));
    EXPECT_FALSE(dead.FindEdgeToCollapse(from, to, 0));
    dead.StartThreads();
    EXPECT_FALSE(dead.CollapseSomeEdgeMT());
    dead.EndThreads();
}

TEST(ReductionDrivers, FoundCollapseIsValidAndCheapest) {
    TriangulationContext ctx;
    AddTorus(ctx, 12, 8);
    ctx.CreateCollaptor();
    comms::cMath::Randomize(5);
    int from = -1, to = -1;
    ASSERT_TRUE(ctx.FindEdgeToCollapse(from, to, 1000));
    const EdgeForCollapse* e = ctx.Edges.get(Key(from, to), 0, false);
    ASSERT_NE(e, nullptr);
    const float chosen = from < to ? e->WeightA : e->WeightB;
    EXPECT_LT(chosen, 1000);
    // With this many samples every edge has been seen: none is cheaper.
    hash_context scan;
    ctx.Edges.start_scan(scan);
    while (const EdgeForCollapse* x = ctx.Edges.next(scan)) {
        if (x->WeightA != 0) {
            EXPECT_GE(x->WeightA, chosen);
        }
        if (x->WeightB != 0) {
            EXPECT_GE(x->WeightB, chosen);
        }
    }
}

TEST(ReductionDrivers, WorkerCount) {
    for (const auto& c : {std::make_pair(40, 32), std::make_pair(1, 1), std::make_pair(3, 3)}) {
        Processors n(c.first);
        TriangulationContext ctx;
        AddTorus(ctx, 12, 8);
        ctx.CreateCollaptor();
        ctx.StartThreads();
        EXPECT_EQ(ReduxThread::NThreads, c.second);
        int workers = 0;
        for (int k = 1; k < ReduxThread::NThreads; ++k) workers += RTH[k].Handle != 0;
        EXPECT_EQ(workers, c.second - 1);
        EXPECT_TRUE(ctx.CollapseSomeEdgeMT());
        ctx.EndThreads();
        for (int k = 1; k < ReduxThread::NThreads; ++k) EXPECT_EQ(RTH[k].Handle, 0u);
    }
}

TEST(ReductionDrivers, PercentOfAClosedMesh) {
    // 250 x 200 torus: 100,000 faces; 10 % asks for int(50,000 x 0.1) = 5,000 collapses.
    struct Case {
        int processors, nu, nv, collapses;
    } cases[] = {{1, 250, 200, 5000}, {4, 60, 40, 240}};
    for (const Case& c : cases) {
        Processors n(c.processors);
        TriangulationContext ctx;
        AddTorus(ctx, c.nu, c.nv);
        EXPECT_FLOAT_EQ(ctx.CollapsePercent2(10, false), 10);
        EXPECT_EQ(ctx.Faces.NValues / 3, 2 * c.nu * c.nv - 2 * c.collapses) << c.processors;
        EXPECT_EQ(ctx.Verts.NValues, c.nu * c.nv - c.collapses) << c.processors;
        ExpectManifold(ctx);
    }
    TriangulationContext none;
    AddTorus(none, 12, 8);
    EXPECT_EQ(none.CollapsePercent2(0, false), 0);
    EXPECT_EQ(none.Faces.NValues, 576);
}

TEST(ReductionDrivers, OneThreadIsReproducible) {
    Processors one(1);
    std::vector<int> faces[2];
    for (std::vector<int>& out : faces) {
        TriangulationContext ctx;
        AddTorus(ctx, 40, 30);
        ctx.CollapsePercent2(30, false);
        out.assign(&ctx.Faces[0], &ctx.Faces[0] + ctx.Faces.NValues);
    }
    EXPECT_EQ(faces[0], faces[1]);
}

TEST(ReductionDrivers, PercentThroughHalfEdges) {
    TriangulationContext ctx;
    AddTorus(ctx, 40, 30);
    EXPECT_FLOAT_EQ(ctx.CollapsePercent(20, false), 20);
    // c = 7200 / 6 = 1200, 240 steps asked for, each at most one collapse removing two faces.
    EXPECT_LT(ctx.Faces.NValues / 3, 2400);
    EXPECT_GE(ctx.Faces.NValues / 3, 2400 - 2 * 240);
    ExpectManifold(ctx);
}
