/*
 * Packs small hand-made islands into a grid of cells and checks where they end up. Rect builds an
 * island, a test puts its pointers in Wrapper::islands and sets the grid size, and Wrap then
 * reorders or drops islands and writes each vertex's placed position. Placement draws on the
 * shared random generator, so tests that depend on a layout seed it just before Wrap. DisableVHash
 * and InvalidClusterID are globals that outlive a Wrapper, so a test that changes a switch has to
 * put it back.
 */
#include "ABF/unwrap/Wrapper.h"

#include "framework/core/cMath.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

namespace {

// A rectangle island of two triangles at (u0, v0) with the given extent, counter-clockwise.
OneCluster* Rect(float u0, float v0, float du, float dv, bool active = true) {
    // Corner i is vertex i, and the two triangles share the diagonal 0 - 2. The winding is
    // counter-clockwise only while du and dv are both positive.
    auto* c = new OneCluster;
    const float corners[4][2] = {{u0, v0}, {u0 + du, v0}, {u0 + du, v0 + dv}, {u0, v0 + dv}};
    for (int i = 0; i < 4; ++i) {
        WrapVertex v;
        v.sourceUv = i;
        v.sourceVertex = i;
        // All three positions start out equal, so an island that Wrap leaves alone still has
        // placed equal to startUv.
        for (int k = 0; k < 2; ++k) v.uv[k] = v.startUv[k] = v.placed[k] = corners[i][k];
        c->AddVertex(v);
    }
    WrapTriangle t1, t2;
    t1.index[0] = 0, t1.index[1] = 1, t1.index[2] = 2;
    t2.index[0] = 0, t2.index[1] = 2, t2.index[2] = 3;
    c->AddTriangle(t1);
    c->AddTriangle(t2);
    c->inActiveSet = active;
    return c;
}

float SignedArea(const OneCluster* c, bool placed) {
    float sum = 0;
    for (const WrapTriangle& t : c->triangles) {
        const float* A = placed ? c->vertices[t.index[0]].placed : c->vertices[t.index[0]].uv;
        const float* B = placed ? c->vertices[t.index[1]].placed : c->vertices[t.index[1]].uv;
        const float* C = placed ? c->vertices[t.index[2]].placed : c->vertices[t.index[2]].uv;
        sum += (B[0] - A[0]) * (C[1] - A[1]) - (B[1] - A[1]) * (C[0] - A[0]);
    }
    return sum * 0.5f;
}

// Every placed island inside the grid, and no grid cell claimed by two islands.
void ExpectDisjointInGrid(const Wrapper& w) {
    // One set serves all islands, so a second insert of the same cell fails whichever island
    // claimed it first. Islands that are not placeable have no valid cells and are skipped.
    std::set<std::pair<int, int>> cells;
    for (const OneCluster* c : w.islands) {
        if (!c->placeable) continue;
        for (const WrapPoint& p : c->points) {
            EXPECT_GE(p.placedX, 0);
            EXPECT_GE(p.placedY, 0);
            EXPECT_LT(p.placedX, w.width);
            EXPECT_LT(p.placedY, w.height);
            EXPECT_TRUE(cells.insert({p.placedX, p.placedY}).second) << "a cell taken twice";
        }
        for (const WrapVertex& v : c->vertices) {
            // Vertices are not rounded to cells, so they may reach one cell past the grid where
            // the points may not.
            EXPECT_GE(v.placed[0], -1.0f);
            EXPECT_LE(v.placed[0], w.width + 1.0f);
        }
    }
}

TEST(Wrapper, EmptyWrapperEndsAndChangesNothing) {
    Wrapper w;
    w.width = w.height = 64;
    w.Wrap(true);
    EXPECT_TRUE(w.islands.empty());
    EXPECT_EQ(n_cmat, 4);
}

TEST(Wrapper, LargestFirstWithStableTies) {
    comms::cMath::Randomize(7);
    Wrapper w;
    w.width = w.height = 256;
    OneCluster* A = Rect(0.0f, 0.0f, 0.05f, 0.05f);
    OneCluster* B = Rect(0.5f, 0.0f, 0.1f, 0.1f);
    OneCluster* C = Rect(0.0f, 0.5f, 0.1f, 0.1f);
    // The areas are 0.0025, 0.01 and 0.01. A goes in first but must come out last, and B stays
    // ahead of C because equal islands keep their input order.
    w.islands = {A, B, C};
    w.Wrap(false);
    ASSERT_EQ(w.islands.size(), 3u);
    EXPECT_EQ(w.islands[0], B);
    EXPECT_EQ(w.islands[1], C);
    EXPECT_EQ(w.islands[2], A);
    // B goes first, into the innermost shell: its anchor is nearest the corner.
    EXPECT_LE(B->anchorX * B->anchorX + B->anchorY * B->anchorY, C->anchorX * C->anchorX + C->anchorY * C->anchorY);
    ExpectDisjointInGrid(w);
}

TEST(Wrapper, WindingWithAndWithoutRotation) {
    for (bool rotate : {false, true}) {
        SCOPED_TRACE(rotate);
        comms::cMath::Randomize(3);
        Wrapper w;
        w.width = w.height = 128;
        OneCluster* ccw = Rect(0.0f, 0.0f, 0.3f, 0.1f);
        OneCluster* cw = Rect(0.5f, 0.5f, 0.2f, 0.2f);
        // Swapping two corners of a triangle reverses its winding while the outline stays the
        // same.
        for (WrapTriangle& t : cw->triangles) std::swap(t.index[1], t.index[2]);
        w.islands = {ccw, cw};
        w.Wrap(rotate);
        ExpectDisjointInGrid(w);
        // With rotation allowed both islands come out clockwise, whatever they were before;
        // without it each keeps its own winding.
        if (rotate) {
            EXPECT_LT(SignedArea(ccw, true), 0.0f);
            EXPECT_LT(SignedArea(cw, true), 0.0f);
        } else {
            EXPECT_GT(SignedArea(ccw, true), 0.0f);
            EXPECT_LT(SignedArea(cw, true), 0.0f);
        }
        // The common scale grows until the layout is reasonably full.
        float area = 0;
        for (const OneCluster* c : w.islands) area += std::fabs(SignedArea(c, true));
        // The islands cover 0.03 + 0.04 = 0.07 of the unit square, so keeping their size would
        // fall short of the 0.1 asked for; the scale has to grow.
        EXPECT_GT(area, 0.1f * w.width * w.height);
    }
}

TEST(Wrapper, ExactCopyFollowsItsMaster) {
    comms::cMath::Randomize(11);
    Wrapper w;
    w.width = w.height = 128;
    OneCluster* master = Rect(0.2f, 0.2f, 0.2f, 0.1f);
    OneCluster* copy = Rect(0.2f, 0.2f, 0.2f, 0.1f);
    std::swap(copy->vertices[0], copy->vertices[2]);  // same UVs, other vertex order
    copy->triangles[0].index[0] = 2, copy->triangles[0].index[2] = 0;
    copy->triangles[1].index[0] = 2;
    // The same size as the master but at other UVs, so it must not count as a copy: position
    // matters, not only shape.
    OneCluster* other = Rect(0.6f, 0.6f, 0.2f, 0.1f);
    w.islands = {master, copy, other};
    w.Wrap(true);
    EXPECT_EQ(copy->master, master);
    EXPECT_TRUE(copy->placeable);
    EXPECT_EQ(other->master, nullptr);
    for (const WrapVertex& v : copy->vertices) {
        // Copies are matched vertex by vertex through masterIndex, since equal vertices can have
        // different indices: vertex 0 of the copy corresponds to vertex 2 of the master.
        const WrapVertex& m = master->vertices[v.masterIndex];
        EXPECT_EQ(v.placed[0], m.placed[0]);
        EXPECT_EQ(v.placed[1], m.placed[1]);
        EXPECT_EQ(v.uv[0], m.uv[0]);
        EXPECT_EQ(v.startUv[1], m.startUv[1]);
    }
    EXPECT_EQ(copy->vertices[0].masterIndex, 2);

    // With matching switched off, two identical islands must take separate cells. The switch is
    // global and goes back to false right after Wrap, or later tests would run without matching.
    DisableVHash = true;
    Wrapper apart;
    apart.width = apart.height = 128;
    OneCluster* a = Rect(0.2f, 0.2f, 0.2f, 0.1f);
    OneCluster* b = Rect(0.2f, 0.2f, 0.2f, 0.1f);
    apart.islands = {a, b};
    apart.Wrap(true);
    DisableVHash = false;
    EXPECT_EQ(b->master, nullptr);
    ExpectDisjointInGrid(apart);
}

TEST(Wrapper, SeededRunsGiveTheSameLayout) {
    std::vector<float> layouts[2];
    for (auto& layout : layouts) {
        comms::cMath::Randomize(42);
        Wrapper w;
        w.width = w.height = 128;
        w.islands = {Rect(0, 0, 0.3f, 0.2f), Rect(0.5f, 0, 0.1f, 0.4f), Rect(0, 0.5f, 0.2f, 0.2f)};
        w.Wrap(true);
        // Positions are collected in the order Wrap left the islands, so a different order shows
        // up as well. The floats are compared exactly.
        for (const OneCluster* c : w.islands)
            for (const WrapVertex& v : c->vertices) layout.insert(layout.end(), {v.placed[0], v.placed[1]});
    }
    EXPECT_EQ(layouts[0], layouts[1]);
}

TEST(Wrapper, IslandsWithoutTrianglesAreDroppedAndOversizedOnesShrink) {
    comms::cMath::Randomize(5);
    Wrapper w;
    w.width = w.height = 2048;  // one unit of UV is 2048 cells: beyond the 1024-cell raster limit
    OneCluster* big = Rect(0, 0, 1.0f, 1.0f);
    auto* empty = new OneCluster;
    WrapVertex lone;
    empty->AddVertex(lone);
    w.islands = {empty, big};
    w.Wrap(false);
    ASSERT_EQ(w.islands.size(), 1u);
    EXPECT_EQ(w.islands[0], big);
    // Unscaled, the square would be 2048 cells wide, twice the limit, so it has to shrink to half
    // or less without vanishing.
    EXPECT_LE(big->rasterWidth, 1024);
    EXPECT_GT(big->rasterWidth, 0);
    ExpectDisjointInGrid(w);
}

TEST(Wrapper, NoFitAtAnyScaleKeepsTheIslandsAsTheyWere) {
    // Each island's margin alone needs 5 x 5 cells: three never fit a 4 x 4 grid.
    Wrapper w;
    w.width = w.height = 4;
    w.islands = {Rect(0, 0, 0.1f, 0.1f), Rect(0.3f, 0.3f, 0.1f, 0.1f), Rect(0.6f, 0.6f, 0.1f, 0.1f)};
    // Set to a value that can't be an index, so the check at the end shows that the failed Wrap
    // wrote it.
    InvalidClusterID = -1;
    w.Wrap(false);
    ASSERT_EQ(w.islands.size(), 3u);
    for (const OneCluster* c : w.islands)
        for (const WrapVertex& v : c->vertices) {
            // Attempts at smaller and smaller scales must leave no trace: placed goes back to the
            // starting UVs exactly.
            EXPECT_EQ(v.placed[0], v.startUv[0]);
            EXPECT_EQ(v.placed[1], v.startUv[1]);
        }
    EXPECT_GE(InvalidClusterID, 0);
}

} // namespace
