// The box shape function, the sphere union and the STL name test.
#include "MC/picking/EngineServices.h"
#include "MC/volume/VolumeObject.h"

#include <gtest/gtest.h>

namespace {

using comms::cSphere;
using comms::cVec3;

TEST(IfSTL, FindsTheExtensionAnywhereIgnoringCase) {
    struct Case {
        const char* name;
        bool stl;
    } cases[] = {{"model.stl", true}, {"MODEL.STL", true}, {"a.StL.bak", true}, {"model.obj", false},
                 {"stl", false},      {".st", false},      {"", false}};
    for (const Case& c : cases) EXPECT_EQ(IfSTL(c.name), c.stl) << c.name;
    EXPECT_FALSE(IfSTL(nullptr));
}

TEST(UnifySp, EnclosesBoth) {
    struct Case {
        cSphere a, b, want;
    } cases[] = {
        {{cVec3(0, 0, 0), 5}, {cVec3(1, 0, 0), 1}, {cVec3(0, 0, 0), 5}},    // a holds b
        {{cVec3(1, 0, 0), 1}, {cVec3(0, 0, 0), 5}, {cVec3(0, 0, 0), 5}},    // b holds a
        {{cVec3(0, 0, 0), 1}, {cVec3(4, 0, 0), 1}, {cVec3(2, 0, 0), 3}},    // midpoint, (1 + 4 + 1) / 2
        {{cVec3(0, 0, 0), 1}, {cVec3(9, 9, 9), 0}, {cVec3(9, 9, 9), 0}},    // b of radius 0 replaces a
    };
    for (const Case& c : cases) {
        cSphere a = c.a;
        UnifySp(&a, &c.b);
        EXPECT_EQ(a.center, c.want.center);
        EXPECT_FLOAT_EQ(a.radius, c.want.radius);
    }
}

TEST(GetGAABB, RisesByFourPerVoxelTowardTheMiddle) {
    VolumeObject v;
    comms::cMat4 m = comms::cMat4::Identity;
    m.m[12] = 100;  // voxel space is world shifted by -100 along x
    v.SetTransform(m);
    gVO = &v;
    gAABB = AABoundBox{cVec3(0, 0, 0), cVec3(10, 10, 10)};
    EXPECT_FLOAT_EQ(GetGAABB(cVec3(105, 5, 5)), 20.5f);
    EXPECT_FLOAT_EQ(GetGAABB(cVec3(101, 5, 5)), 4.5f);
    EXPECT_FLOAT_EQ(GetGAABB(cVec3(99, 5, 5)), -3.5f);
    gVO = nullptr;
}

} // namespace
