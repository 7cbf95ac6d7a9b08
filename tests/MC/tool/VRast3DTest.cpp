// The copying rasterizer: a voxel takes the density found at its shape parameters' offset
// back from it, read interpolated and truncated, and the cell it lands in is written.
#include "MC/tool/VRast3D.h"
#include "tests/MC/volume/LayerTreeFixture.h"

namespace {

using comms::cVec3;

class CopyingRasterizer : public VoxelScene {
protected:
    void SetUp() override {
        VoxelScene::SetUp();
        v = NewVolume("copy");
        BlockCell(*v, 1, 0, 0, 7);  // voxels 8 to 16 along x hold a pattern; the rest is empty
        r.Volume = v;
        r.ReadCache.Reset();
        r.WriteCache.Reset();
    }
    VolumeObject* v = nullptr;
    VRast3D r;
};

TEST_F(CopyingRasterizer, AVoxelTakesTheDensityAtItsOffsetBackFromIt) {
    const struct {
        cVec3 origin, axisU, axisV;
        float u, w;
        int x, y, z;
        cVec3 from;
    } cases[] = {
        {cVec3(10, 0, 0), cVec3::Zero, cVec3::Zero, 0, 0, 20, 2, 3, cVec3(10, 2, 3)},
        {cVec3(8, 0, 0), cVec3(4, 0, 0), cVec3(0, 4, 0), 0.5f, 0.25f, 20, 2, 3, cVec3(10, 1, 3)},
        {cVec3(8, 0, 0), cVec3(3, 0, 0), cVec3::Zero, 0.5f, 0, 20, 2, 3, cVec3(10.5f, 2, 3)},  // between voxels
        {cVec3::Zero, cVec3(0, 0, 2), cVec3(-11, 0, 0), 1, 1, 1, 4, 6, cVec3(12, 4, 4)},
    };
    for (const auto& c : cases) {
        r.Origin = c.origin;
        r.AxisU = c.axisU;
        r.AxisV = c.axisV;
        const float expected = v->GetInterpValue(c.from, false);
        ASSERT_GT(expected, 0) << "the source lies in the patterned cell";
        r.OnPoint(c.x, c.y, c.z, c.u, c.w, 0.75f);
        EXPECT_EQ(v->GetPreciseValue(c.x, c.y, c.z, nullptr), static_cast<unsigned short>(static_cast<int>(expected)))
            << c.x << " " << c.y << " " << c.z;
    }
}

TEST_F(CopyingRasterizer, AnEmptySourceClearsTheVoxelAndNoVolumeDoesNothing) {
    v->SetPreciseValue(20, 2, 3, 40000, nullptr);
    r.Origin = cVec3(-40, 0, 0);  // reads (60, 2, 3): no cell there
    r.OnPoint(20, 2, 3, 0, 0, 0);
    EXPECT_EQ(v->GetPreciseValue(20, 2, 3, nullptr), 0);
    v->SetPreciseValue(20, 2, 3, 40000, nullptr);
    r.Volume = nullptr;
    r.OnPoint(20, 2, 3, 0, 0, 0);
    EXPECT_EQ(v->GetPreciseValue(20, 2, 3, nullptr), 40000);
}

} // namespace
