// The weight tables of the resolution doubling and the doubled field they give.
#include "SculptFixture.h"

#include "MC/volume/AvTypes.h"
#include "tests/MC/volume/LayerTreeFixture.h"
#include "framework/platform/Main.h"

#include <cstring>

using namespace sculpttest;

// Each entry takes four ints after the count with its weight last, so entry e has its weight at 4
// + 4 * e. In table 0, six weights of 8 and twelve of 4 make 96; the one entry left of the 19 must
// hold 12 to reach 108.
TEST(AvTypes, EightTablesOfDistanceWeights) {
    SetupAvTypes();
    const int counts[8] = {19, 20, 20, 20, 20, 20, 20, 32};
    for (int t = 0; t < 8; ++t) EXPECT_EQ(AvTypes[t][0], counts[t]) << t;
    int sum = 0, eights = 0, fours = 0;
    for (int e = 0; e < AvTypes[0][0]; ++e) {
        const int w = AvTypes[0][4 + 4 * e];
        sum += w;
        eights += w == 8;
        fours += w == 4;
    }
    EXPECT_EQ(sum, 108);
    EXPECT_EQ(eights, 6);
    EXPECT_EQ(fours, 12);
    int copy[8][257];
    std::memcpy(copy, AvTypes, sizeof(copy));
    SetupAvTypes();
    EXPECT_EQ(std::memcmp(copy, AvTypes, sizeof(copy)), 0) << "a second call changes nothing";
}

class GrowDensity : public VoxelScene {
protected:
    void SetUp() override {
        VoxelScene::SetUp();
        StartVolumeUndo();
        v = NewVolume("Vol");
        NewLayer(&RootVTree, v);
        CurVObj = v;
    }
    VolumeObject* v = nullptr;
};

TEST_F(GrowDensity, AFullBlockGivesEightFullCells) {
    FillCells(*v, 0, 0, [](int, int, int) { return 65535; });
    VolumeCell* c = v->GetCell(0, 0, 0, false, false, false);
    // The block holds equal samples, so the null Vox expected below means the doubling gives back
    // plain uniform cells even when its source has a block.
    c->Explicit(3, false);  // full, but with a block
    v->GrowDencity();
    for (int n = 0; n < 8; ++n) {
        // The bits of n are the child's x, y and z: n = 5 is cell (1, 0, 1).
        const VolumeCell* child = v->FindCell(n & 1, (n >> 1) & 1, n >> 2);
        ASSERT_NE(child, nullptr);
        EXPECT_EQ(child->Vox, nullptr);
        EXPECT_EQ(child->Uniform, 65535);
    }
}

TEST_F(GrowDensity, AHalfSpaceKeepsItsSurfaceAtTwiceTheHeight) {
    // Density falls linearly through 32768 at z = 4.5 over four voxels.
    FillCells(*v, -1, 1, [](int, int, int z) {
        return static_cast<int>(std::clamp(32768.0 - (z - 4.5) * 8192.0, 0.0, 65535.0));
    });
    v->GrowDencity();
    for (int x : {-5, 0, 3, 7}) {
        // The crossing of 32768 between fine z and z + 1, linearly interpolated.
        float crossing = -1;
        for (int z = 0; z < 16; ++z) {
            const float a = v->GetPreciseValue(x, 2, z, nullptr), b = v->GetPreciseValue(x, 2, z + 1, nullptr);
            if (a >= 32768 && b < 32768) crossing = z + (a - 32768) / (a - b);
        }
        // The coarse samples 36864 at z = 4 and 28672 at z = 5 cross at 4.5, hence 9 after
        // doubling, give or take half a fine voxel.
        EXPECT_NEAR(crossing, 9, 0.5) << x;
    }
}

TEST(GrowDensityMidpoint, CoarseVoxelsWeighTheirNeighboursOthersAverage) {
    VolumeObject v;
    FillCells(v, 0, 0, [](int x, int y, int z) { return 20000 + 1000 * x + 100 * y + 10 * z; });
    // The source goes to the backup before the eight target cells are made, since cell (0, 0, 0)
    // is both the source and one of the targets.
    v.MoveToBackup(0, 0, 0);
    for (int c = 0; c < 8; ++c) v.GetCell(c & 1, (c >> 1) & 1, c >> 2, true, true, false);
    ASSERT_EQ(v.GrowDensityInCell(0, 0, 0), v.FindCell(0, 0, 0));
    // Doubles the distance from 32768, which itself stays put: 21110 becomes 9452 and 22110
    // becomes 11452.
    auto contrast = [](int value) { return std::clamp(2 * value - 32768, 0, 65535); };
    // The field is linear, so a symmetric weighting of neighbours returns the centre value, here
    // 21110.
    const int coarse = 20000 + 1000 + 100 + 10;  // coarse (1, 1, 1)
    EXPECT_EQ(v.GetPreciseValue(2, 2, 2, nullptr), contrast(coarse));
    // An odd fine coordinate lies between two coarse voxels: x = 3 averages coarse 1 and 2, (9452
    // + 11452) / 2 = 10452. With two odd coordinates four voxels are averaged, giving 10552 below.
    EXPECT_EQ(v.GetPreciseValue(3, 2, 2, nullptr), (contrast(coarse) + contrast(coarse + 1000)) / 2);
    EXPECT_EQ(v.GetPreciseValue(3, 3, 2, nullptr),
              (contrast(coarse) + contrast(coarse + 1000) + contrast(coarse + 100) + contrast(coarse + 1100)) / 4);
}
