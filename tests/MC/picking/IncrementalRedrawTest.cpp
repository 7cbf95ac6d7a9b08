// Incremental redraw: once the camera has been still for 300 ms, the update widens the dirty
// area by the old and the new screen rectangles of the changed cells only.
#include "MC/picking/PickingInstall.h"
#include "MC/picking/ScreenRects.h"
#include "MC/surface/SurfaceHooks.h"
#include "tests/MC/surface/SphereVolume.h"

#include <gtest/gtest.h>

namespace {

using comms::cVec3;

struct Redraw : ::testing::Test {
    static inline double Now = 0;
    void SetUp() override {
        InstallPickingHooks();
        PickingHooks::WorldToScreenSpace = [](cVec3& p) { p = cVec3(p.x * 4, p.y * 4, 0); };
        SurfaceHooks::TimeMs = [] { return Now; };
        SurfaceHooks::IncrementalAllowed = [] { return true; };
    }
    void TearDown() override {
        PickingHooks::WorldToScreenSpace = nullptr;
        SurfaceHooks::TimeMs = nullptr;
        SurfaceHooks::IncrementalAllowed = nullptr;
    }
};

TEST_F(Redraw, StillCameraRepaintsOnlyTheChangedCells) {
    VolumeObject v;
    surftest::MakeSphere(v, 12, 9, 0, 2);
    Now = 0;
    v.UpdateMesh(false);
    // 299 ms after the last change the camera still counts as moving.
    Now = 299;
    v.UpdateMesh(false);
    EXPECT_FALSE(VolumeObject::Incremental);
    Now = 300;
    v.UpdateMesh(false);
    EXPECT_TRUE(VolumeObject::Incremental);
    // The settings stayed, so the next frame needs no full redraw.
    VolumeObject::WholeDirty = false;
    VolumeObject::DirtRect = Rct{10000, 10000, -20000, -20000};  // the empty area
    Now = 400;
    v.UpdateMesh(false);
    EXPECT_TRUE(VolumeObject::Incremental);
    EXPECT_FALSE(VolumeObject::WholeDirty);
    EXPECT_LT(VolumeObject::DirtRect.width, 0);
    // Cell (2, 1, 1) spans voxels 16..24 along x: its surface projects to about x 64..84.
    v.MarkDirtyCell(2, 1, 1, false);
    Now = 500;
    v.UpdateMesh(false);
    const Rct& d = VolumeObject::DirtRect;
    EXPECT_GE(d.x, 60);
    EXPECT_LE(d.x + d.width, 92);
    EXPECT_GT(d.width, 10);
}

} // namespace
