// The grid scan: the cube it lays, the cells boxes enter, and the cell walk along rays.
#include "tools/geometry/OcScan.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using comms::cVec3;

AABoundBox Box(float x0, float y0, float z0, float x1, float y1, float z1) {
    return AABoundBox{cVec3(x0, y0, z0), cVec3(x1, y1, z1)};
}

// Copies only the NValues entries in use, so a comparison covers both the content and the order of
// a result list.
std::vector<int> Items(const DynArray<int, 15>& a) { return std::vector<int>(a.Values, a.Values + a.NValues); }

// Every entry of the grid as (x, y, z, value), in node order.
std::vector<std::vector<int>> Entries(OcScan& scan) {
    std::vector<std::vector<int>> out;
    // Storage grows in blocks of 10000 slots, so the loop runs over every allocated slot and skips
    // those for which elem gives null.
    for (int i = 0; i < scan.Cells->Blocks.NValues * 10000; ++i) {
        if (const int* v = scan.Cells->elem(i)) {
            const tri_DWORD* k = scan.Cells->key(i);
            out.push_back({k->x, k->y, k->z, *v});
        }
    }
    return out;
}

// A grid of 10 cells of side 1 over 0 .. 10 (the box is chosen so the cube is exactly that).
void UnitGrid(OcScan& scan) {
    // Create adds five percent, so a side of 10 / 1.05 becomes 10. The cube is centred on the box,
    // which would put it at about -0.24 .. 9.76, so Bounds and CellSize are then set directly.
    // Cell n then covers n .. n + 1 on each axis, and the tests can read cell numbers off the
    // coordinates.
    AABoundBox box = Box(0, 0, 0, 10 / 1.05f, 10 / 1.05f, 10 / 1.05f);
    scan.Create(box, 10);
    scan.Bounds = Box(0, 0, 0, 10, 10, 10);
    scan.CellSize = 1;
}

TEST(OcScan, CreateLaysACubeFivePercentLargerThanTheLongestExtent) {
    OcScan scan;
    EXPECT_FALSE(scan.Valid());
    // The extents are 10, 4 and 2. The longest gives the side 10.5 on all axes, while the y and z
    // centres stay at (2 + 6) / 2 = 4 and (3 + 5) / 2 = 4.
    AABoundBox box = Box(1, 2, 3, 11, 6, 5);
    scan.Create(box, 256);
    EXPECT_TRUE(scan.Valid());
    EXPECT_FLOAT_EQ(scan.Bounds.Max.x - scan.Bounds.Min.x, 10.5f);
    EXPECT_FLOAT_EQ(scan.Bounds.Max.y - scan.Bounds.Min.y, 10.5f);
    EXPECT_FLOAT_EQ((scan.Bounds.Min.y + scan.Bounds.Max.y) / 2, 4);
    EXPECT_FLOAT_EQ((scan.Bounds.Min.z + scan.Bounds.Max.z) / 2, 4);
    EXPECT_FLOAT_EQ(scan.CellSize, 10.5f / 256);
    EXPECT_EQ(scan.CellsPerSide, 256.0f);
    EXPECT_EQ(scan.Cells->NBuckets, 100000);
    scan.Clear();
    EXPECT_FALSE(scan.Valid());
    EXPECT_EQ(scan.Cells, nullptr);
    // The scan was cleared just before, so Create itself must refuse the infinite extent and leave
    // the grid invalid.
    AABoundBox wild = Box(0, 0, 0, INFINITY, 1, 1);
    scan.Create(wild, 8);
    EXPECT_FALSE(scan.Valid()) << "an infinite cell size";
}

TEST(OcScan, BoxesEnterEveryOverlappedCellZMajorAndClampedToTheGrid) {
    struct Case {
        AABoundBox box;
        std::vector<std::vector<int>> entries;
    };
    // In the second case x 2.5 .. 3.5 touches cells 2 and 3, y 3.5 .. 5.5 touches 3 to 5 and z
    // stays in 4: six entries, with x changing fastest. In the third, x -5 .. 50 is cut to cells 0
    // .. 9.
    const Case cases[] = {
        {Box(2.2f, 3.1f, 4.4f, 2.7f, 3.9f, 4.5f), {{2, 3, 4, 7}}},
        {Box(2.5f, 3.5f, 4.5f, 3.5f, 5.5f, 4.6f),
         {{2, 3, 4, 7}, {3, 3, 4, 7}, {2, 4, 4, 7}, {3, 4, 4, 7}, {2, 5, 4, 7}, {3, 5, 4, 7}}},
        {Box(-5, 9.5f, 9.2f, 50, 9.6f, 9.3f),
         {{0, 9, 9, 7}, {1, 9, 9, 7}, {2, 9, 9, 7}, {3, 9, 9, 7}, {4, 9, 9, 7},
          {5, 9, 9, 7}, {6, 9, 9, 7}, {7, 9, 9, 7}, {8, 9, 9, 7}, {9, 9, 9, 7}}},
    };
    for (const Case& c : cases) {
        OcScan scan;
        UnitGrid(scan);
        AABoundBox b = c.box;
        scan.AddAABB(b, 7);
        EXPECT_EQ(Entries(scan), c.entries);
    }
}

TEST(OcScan, ScanWalksTheCellsAlongTheRayAndCollectsEachValueOnce) {
    OcScan scan;
    UnitGrid(scan);
    DynArray<int, 15> out;
    // The 99 is a marker that survives only if a scan of an empty grid returns before it resets
    // the list.
    out.Add(99);
    scan.Scan(cVec3(5.5f, 5.5f, 5.5f), cVec3(1, 0, 0), 0, 3, out, 100);
    EXPECT_EQ(Items(out), std::vector<int>{99}) << "a grid without entries leaves the list alone";

    AABoundBox first3 = Box(0.2f, 5.2f, 5.2f, 2.5f, 5.3f, 5.3f);  // the first three cells of the ray
    AABoundBox mid = Box(4.2f, 5.2f, 5.2f, 4.3f, 5.3f, 5.3f);
    AABoundBox far = Box(8.2f, 5.2f, 5.2f, 8.3f, 5.3f, 5.3f);
    AABoundBox aside = Box(4.2f, 1.2f, 5.2f, 4.3f, 1.3f, 5.3f);
    scan.AddAABB(far, 3);
    scan.AddAABB(mid, 2);
    scan.AddAABB(first3, 1);
    scan.AddAABB(aside, 4);
    scan.AddAABB(mid, 5);  // the latest entry of a cell comes first
    struct Case {
        cVec3 origin, dir;
        float back, length;
        int max;
        std::vector<int> expect;
    };
    // The distance back moves the start but does not use up the length: from 4.5, 4 back and 1
    // ahead covers x 0.5 .. 5.5, which reaches values 1, 5 and 2 but not 3 in cell 8. Value 1
    // fills three cells and is still expected once.
    const Case cases[] = {
        {cVec3(0.5f, 5.5f, 5.5f), cVec3(1, 0, 0), 0, 10, 100, {1, 5, 2, 3}},
        {cVec3(4.5f, 5.5f, 5.5f), cVec3(1, 0, 0), 4, 1, 100, {1, 5, 2}},   // starts 4 behind
        {cVec3(9.5f, 5.5f, 5.5f), cVec3(-1, 0, 0), 0, 10, 100, {3, 5, 2, 1}},
        {cVec3(0.5f, 5.5f, 5.5f), cVec3(1, 0, 0), 0, 3, 100, {1}},          // ends 3 cells on
        {cVec3(0.5f, 5.5f, 5.5f), cVec3(1, 0, 0), 0, 10, 1, {1}},
        {cVec3(4.5f, 5.5f, 5.5f), cVec3(0, 0, 0), 0, 10, 100, {5, 2}},     // the start cell only
        {cVec3(4.5f, 9.5f, 5.5f), cVec3(0, -1, 0), 0, 10, 100, {5, 2, 4}},
        {cVec3(-1000, 5.5f, 5.5f), cVec3(1, 0, 0), 0, 2000, 100, {1, 5, 2, 3}},
    };
    for (const Case& c : cases) {
        // The list is shared by all cases without being cleared here, so each scan must replace
        // what the one before left.
        scan.Scan(c.origin, c.dir, c.back, c.length, out, c.max);
        EXPECT_EQ(Items(out), c.expect) << c.origin.x << " " << c.dir.x << " " << c.length;
    }
}

TEST(OcScan, ARayThroughACellEdgeStepsInYWhenFallingAndInXWhenRising) {
    OcScan scan;
    UnitGrid(scan);
    // Marker boxes in the cells beside (5, 5, 5): which one the second step reaches tells the
    // axis of the first step.
    struct Marker {
        int x, y, value;
    };
    // Each marker is 0.2 wide in the middle of its cell, so it enters that cell alone. The start
    // cell (5, 5) and the diagonal cells hold none, so a scan can report just the cell of its
    // first step.
    for (const Marker& m : {Marker{4, 5, 1}, Marker{5, 4, 2}, Marker{6, 5, 3}, Marker{5, 6, 4}}) {
        AABoundBox b = Box(m.x + 0.4f, m.y + 0.4f, 5.4f, m.x + 0.6f, m.y + 0.6f, 5.6f);
        scan.AddAABB(b, m.value);
    }
    DynArray<int, 15> out;
    scan.Scan(cVec3(5.5f, 5.5f, 5.5f), cVec3(-1, -1, 0), 0, 1.2f, out, 10);
    EXPECT_EQ(Items(out), std::vector<int>{2});
    scan.Scan(cVec3(5.5f, 5.5f, 5.5f), cVec3(1, 1, 0), 0, 1.2f, out, 10);
    EXPECT_EQ(Items(out), std::vector<int>{3});
}

TEST(OcScan, DuplicatesAreSkippedOnlyWhileThirtyOrFewerAreCollected) {
    struct Case {
        int boxes;
        int expect;
    };
    // Each value lies in two cells. With 20 boxes the list never passes 30, so the second cell
    // adds nothing. With 40 the first cell already fills it past 30, the check stops, and the
    // second cell adds all 40 again: 80.
    for (const Case& c : {Case{20, 20}, Case{40, 80}}) {
        OcScan scan;
        UnitGrid(scan);
        for (int i = 0; i < c.boxes; ++i) {
            AABoundBox two = Box(0.1f, 5, 5, 1.5f, 5.1f, 5.1f);  // cells 0 and 1 of the line
            scan.AddAABB(two, i);
        }
        DynArray<int, 15> out;
        scan.Scan(cVec3(0.5f, 5.05f, 5.05f), cVec3(1, 0, 0), 0, 10, out, 1000);
        EXPECT_EQ(out.NValues, c.expect) << c.boxes;
    }
}

TEST(OcScan, HostileRaysEndWithoutHanging) {
    OcScan scan;
    UnitGrid(scan);
    AABoundBox b = Box(4.2f, 5.2f, 5.2f, 4.3f, 5.3f, 5.3f);
    scan.AddAABB(b, 1);
    DynArray<int, 15> out;
    scan.Scan(cVec3(0.5f, 5.5f, 5.5f), cVec3(1, 0, 0), 0, INFINITY, out, 10);
    EXPECT_EQ(Items(out), std::vector<int>{1}) << "the walk ends once it leaves the grid";
    // The list still holds the value from the scan above, so a count of 0 also shows that it is
    // emptied when the ray has no usable start.
    scan.Scan(cVec3(NAN, 5.5f, 5.5f), cVec3(1, 0, 0), 0, 10, out, 10);
    EXPECT_EQ(out.NValues, 0);
    scan.Scan(cVec3(0.5f, 5.5f, 5.5f), cVec3(NAN, 0, 0), 0, 10, out, 10);
    EXPECT_EQ(out.NValues, 0);
    scan.Scan(cVec3(0.5f, 5.5f, 5.5f), cVec3(1, 0, 0), NAN, 10, out, 10);
    EXPECT_EQ(out.NValues, 0) << "no start point";
}

} // namespace
