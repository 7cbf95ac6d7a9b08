// The moving-triangle rasterizer: slices of a motion, the times of their samples, and the end of
// sweeps whose corners move apart.
#include "tools/geometry/Raster3D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <tuple>
#include <vector>

namespace {

using comms::cVec3;

struct Sample {
    int x, y, z;
    float u, v, t;
};

struct Recorder : Rasterizator3D {
    std::vector<Sample> samples;
    void OnPoint(int x, int y, int z, float u, float v, float t) override { samples.push_back({x, y, z, u, v, t}); }
    using Rasterizator3D::OnPoint;
};

// A right triangle of legs 6 in the plane across `axis` at height h, corners in the other two
// axes' order, moved by d along the axis.
void Moved(int axis, float h, float d, cVec3 (&a)[3], cVec3 (&b)[3]) {
    const float plane[3][2] = {{0.5f, 0.5f}, {6.5f, 0.5f}, {0.5f, 6.5f}};
    for (int k = 0; k < 3; ++k) {
        float p[3];
        p[axis] = h;
        p[axis == 0 ? 1 : 0] = plane[k][0];
        p[axis == 2 ? 1 : 2] = plane[k][1];
        a[k] = cVec3(p[0], p[1], p[2]);
        b[k] = a[k];
        (axis == 0 ? b[k].x : axis == 1 ? b[k].y : b[k].z) += d;
    }
}

TEST(Rasterizator3D, AMotionOfThreeAlongTheNormalGivesFourSlicesInThirds) {
    for (int axis = 0; axis < 3; ++axis) {
        for (float d : {3.0f, -3.0f}) {
            cVec3 a[3], b[3];
            Moved(axis, 10, d, a, b);
            Recorder r;
            r.Rasterize(a, b);
            EXPECT_EQ(r.MainAxis, axis);
            std::map<int, std::set<float>> timesBySlice;
            std::set<std::tuple<int, int>> plane;
            for (const Sample& s : r.samples) {
                const int along = axis == 0 ? s.x : axis == 1 ? s.y : s.z;
                timesBySlice[along].insert(s.t);
                plane.insert({axis == 0 ? s.y : s.x, axis == 2 ? s.y : s.z});
            }
            const int dir = d > 0 ? 1 : -1;
            ASSERT_EQ(timesBySlice.size(), 4u) << axis << " " << d;
            for (int i = 0; i < 4; ++i) {
                ASSERT_EQ(timesBySlice.count(10 + dir * i), 1u);
                ASSERT_EQ(timesBySlice[10 + dir * i].size(), 1u);
                EXPECT_NEAR(*timesBySlice[10 + dir * i].begin(), i / 3.0f, 1e-6f);
            }
            // The lattice points strictly inside the projection: x, y >= 1, x + y <= 6.
            EXPECT_EQ(plane.size(), 15u);
            EXPECT_EQ(r.samples.size(), 4 * plane.size());
        }
    }
}

TEST(Rasterizator3D, StillOrSidewaysCornersGiveNothing) {
    cVec3 a[3], b[3];
    Moved(2, 4, 0, a, b);
    Recorder still;
    still.Rasterize(a, b);
    EXPECT_TRUE(still.samples.empty());
    b[1].z += 2;  // two corners do not move along the axis
    Recorder partly;
    partly.Rasterize(a, b);
    EXPECT_TRUE(partly.samples.empty());
}

TEST(Rasterizator3D, CornersMovingApartEndOnceEveryCornerPassedItsEnd) {
    cVec3 a[3], b[3];
    Moved(2, 0, 4, a, b);
    b[2].z = -2;  // one corner goes down, two go up
    Recorder r;
    r.Rasterize(a, b);
    ASSERT_FALSE(r.samples.empty());
    int top = -100;
    for (const Sample& s : r.samples) {
        EXPECT_GE(s.t, 0);
        EXPECT_LE(s.t, 1);
        top = std::max(top, s.z);
    }
    EXPECT_EQ(top, 4);
}

TEST(Rasterizator3D, SamplesBeyondTheirEndAreDropped) {
    cVec3 a[3], b[3];
    Moved(2, 0, 4, a, b);
    b[1].z = 1;  // this corner ends after one voxel, the others after four
    Recorder r;
    r.Rasterize(a, b);
    for (const Sample& s : r.samples) {
        EXPECT_GE(s.t, 0);
        EXPECT_LE(s.t, 1);
    }
    // Slice 2 keeps only the samples whose interpolated time is still within the motion.
    int slice2 = 0, slice0 = 0;
    for (const Sample& s : r.samples) slice2 += s.z == 2, slice0 += s.z == 0;
    EXPECT_GT(slice2, 0);
    EXPECT_LT(slice2, slice0);
}

TEST(Rasterizator3D, Rasterize2SlicesTheBoxAtIntegerCoordinates) {
    cVec3 a[3], b[3];
    Moved(1, 0.5f, 3, a, b);  // from y = 0.5 to y = 3.5: slices 1, 2, 3
    Recorder r;
    r.Rasterize2(a, b);
    EXPECT_EQ(r.MainAxis, 1);
    EXPECT_EQ(r.SliceIndex, 3);
    std::set<int> slices;
    for (const Sample& s : r.samples) slices.insert(s.y);
    EXPECT_EQ(slices, (std::set<int>{1, 2, 3}));
    Recorder still;
    Moved(1, 0.5f, 0.001f, a, b);
    still.Rasterize2(a, b);
    EXPECT_TRUE(still.samples.empty());
}

} // namespace
