// The grid scan: validity, registration of boxes and the walk along a line.
#include "tools/geometry/OcScan.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

AABoundBox Box(float x0, float y0, float z0, float x1, float y1, float z1) {
    return AABoundBox{comms::cVec3(x0, y0, z0), comms::cVec3(x1, y1, z1)};
}

std::vector<int> Items(const DynArray<int, 15>& a) { return std::vector<int>(a.Values, a.Values + a.NValues); }

TEST(OcScan, ValidOnlyWithAFiniteCellSize) {
    OcScan scan;
    EXPECT_FALSE(scan.Valid());
    AABoundBox flat = Box(0, 0, 0, 0, 0, 0);
    scan.Create(flat, 8);
    EXPECT_FALSE(scan.Valid());
    AABoundBox wild = Box(0, 0, 0, INFINITY, 1, 1);
    scan.Create(wild, 8);
    EXPECT_FALSE(scan.Valid());
    AABoundBox unit = Box(0, 0, 0, 1, 1, 1);
    scan.Create(unit, 8);
    EXPECT_TRUE(scan.Valid());
    scan.Clear();
    EXPECT_FALSE(scan.Valid());
}

TEST(OcScan, ScanGathersTheBoxesAlongTheLineInWalkingOrder) {
    OcScan scan;
    AABoundBox all = Box(0, 0, 0, 10, 10, 10);
    scan.Create(all, 10);
    AABoundBox near = Box(1, 4.5f, 4.5f, 1.2f, 5.5f, 5.5f), far = Box(8, 4.5f, 4.5f, 8.2f, 5.5f, 5.5f);
    AABoundBox off = Box(5, 0, 0, 5.2f, 1, 1), wide = Box(0.5f, 4.5f, 4.5f, 9.5f, 5.5f, 5.5f);
    scan.AddAABB(far, 2);
    scan.AddAABB(near, 1);
    scan.AddAABB(off, 3);
    scan.AddAABB(wide, 4);
    DynArray<int, 15> out;
    out.Add(99);
    scan.Scan(comms::cVec3(5, 5, 5), comms::cVec3(1, 0, 0), 5, 5, out, 100);
    // From x = 0 onwards: the wide box from the first cell on, each index once.
    EXPECT_EQ(Items(out), (std::vector<int>{4, 1, 2}));
    scan.Scan(comms::cVec3(5, 5, 5), comms::cVec3(-1, 0, 0), 0, 5, out, 100);
    EXPECT_EQ(Items(out), (std::vector<int>{4, 1}));
    scan.Scan(comms::cVec3(5, 5, 5), comms::cVec3(1, 0, 0), 5, 5, out, 2);
    EXPECT_EQ(out.NValues, 2);
    // A line that starts far outside still walks the grid it crosses.
    scan.Scan(comms::cVec3(-1000, 5, 5), comms::cVec3(1, 0, 0), 0, 2000, out, 100);
    EXPECT_EQ(Items(out), (std::vector<int>{4, 1, 2}));
}

TEST(OcScan, DuplicatesAreSkippedOnlyWhileThirtyOrFewerAreCollected) {
    OcScan scan;
    AABoundBox all = Box(0, 0, 0, 10, 10, 10);
    struct Case {
        int boxes;
        int expect;
    };
    for (const Case& c : {Case{20, 20}, Case{40, 80}}) {
        scan.Create(all, 10);
        for (int i = 0; i < c.boxes; ++i) {
            AABoundBox two = Box(0.1f, 5, 5, 1.5f, 5.1f, 5.1f);  // cells 0 and 1 of the line
            scan.AddAABB(two, i);
        }
        DynArray<int, 15> out;
        scan.Scan(comms::cVec3(0, 5.05f, 5.05f), comms::cVec3(1, 0, 0), 0, 10, out, 1000);
        EXPECT_EQ(out.NValues, c.expect) << c.boxes;
    }
}

} // namespace
