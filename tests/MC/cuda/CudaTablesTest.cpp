// The device tables and buffers: edge slots, packed corner pairs, per-case tables, boundary
// edge codes, and the sizes the set-up allocates.
#include "MC/cuda/CudaTables.h"
#include "MC/surface/MarchingCubesTables.h"
#include "tests/MC/cuda/CudaFixture.h"

#include <vector>

namespace {

TEST(CudaTables, EdgeSlotsAndPackedPairsOfTheTwelveCubeEdges) {
    const int slots[12] = {0, 4, 27, 1, 243, 247, 270, 244, 2, 5, 32, 29};
    const std::uint32_t pairs[12] = {8, 46745, 595, 46658, 5228, 51965, 5815, 51878, 93344, 93417, 94011, 93938};
    for (int e = 0; e < 12; ++e) {
        EXPECT_EQ(cuEdgesOffset[e], slots[e]) << e;
        EXPECT_EQ(PackedCornerPair(e), pairs[e]) << e;
        // The pair's offset names the same edge as the slot: 3 x grid index + axis.
        const std::uint32_t offset = PackedCornerPair(e) >> 6;
        EXPECT_EQ(3 * int(offset % 729) + int(offset / 729), slots[e]) << e;
    }
}

TEST(CudaTables, CaseTablesListTheVerticesOfEachTriangleEntry) {
    std::vector<std::uint32_t> slots(256 * 16);
    std::vector<Uint2> pairs(256 * 16);
    BuildCaseTables(slots.data(), pairs.data());
    EXPECT_EQ(slots[0], 0u);
    EXPECT_EQ(slots[255 * 16], 0u);
    for (int c = 0; c < 256; ++c) {
        const std::uint32_t n = slots[c * 16];
        EXPECT_EQ(n % 3, 0u) << c;
        EXPECT_EQ(pairs[c * 16].a, n) << c;
        for (std::uint32_t k = 0; k < 15; ++k) {
            const int e = a2iTriangleConnectionTable[c][k];
            if (k >= n) {
                EXPECT_EQ(slots[c * 16 + 1 + k], 0u);
                continue;
            }
            EXPECT_EQ(slots[c * 16 + 1 + k], std::uint32_t(cuEdgesOffset[e])) << c << " " << k;
            EXPECT_EQ(pairs[c * 16 + 1 + k].b, PackedCornerPair(e)) << c << " " << k;
        }
    }
    // Case 1: corner 0 alone below, one triangle on edges 0, 8, 3 (or an order of them).
    EXPECT_EQ(slots[16], 3u);
}

TEST(CudaTables, BoundaryEdgesKeepTheirCodeAndInnerEdgesAreMarked) {
    std::vector<std::uint32_t> t(3 * 729);
    BuildEdgeTable(t.data());
    const struct {
        int axis, x, y, z;
        bool boundary;
    } cases[] = {
        {0, 3, 4, 5, false}, {0, 8, 4, 5, true}, {0, 3, 0, 5, true}, {0, 0, 4, 5, false},  // x = 0 lies along an x-edge
        {1, 0, 4, 5, true},  {1, 3, 0, 5, false}, {2, 3, 4, 0, false}, {2, 3, 4, 8, true}, {2, 3, 0, 4, true},
    };
    for (const auto& c : cases) {
        const int j = c.axis * 729 + c.x + 9 * c.y + 81 * c.z;
        EXPECT_EQ(t[j], c.boundary ? std::uint32_t(j) : kCuInnerEdge) << c.axis << " " << c.x << c.y << c.z;
    }
}

using CudaSetUp = cudatest::Device;

TEST_F(CudaSetUp, BuffersHaveTheirFixedSizes) {
    EXPECT_EQ(kCuBatchBytes, 6062080u);
    EXPECT_EQ(kCuUsageBytes, 16400u);
    EXPECT_EQ(kCuHashBytes, 131072u);
    EXPECT_EQ(kCuEdgesBytes, 17956864u);
    EXPECT_EQ(kCuFacesBytes, 4194304u);
    // Work buffers, batches, usage, hash and the six tables; pen images come on top.
    const std::size_t tables = 1024 + 1024 + 16384 + 32768 + 32768 + 16384;
    EXPECT_GE(aspace, 2 * kCuEdgesBytes + 2 * kCuFacesBytes + 2 * kCuBatchBytes + kCuUsageBytes + kCuHashBytes + tables);
    EXPECT_NE(GetHostCells(), nullptr);
    EXPECT_TRUE(isinit);
}

} // namespace
