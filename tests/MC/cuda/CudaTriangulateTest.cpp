// Marching cubes on the emulated device against the processor's on the same staged cells, the
// cube and normal edge cases, and the fall-back of a batch the device cannot finish.
#include "MC/cuda/CudaInstall.h"
#include "MC/surface/DeviceTriangulation.h"
#include "framework/platform/cLog.h"
#include "tests/MC/cuda/CudaFixture.h"
#include "tests/MC/cuda/TriangleSets.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

using cudatest::Device;
using cudatest::Stage;
using cudatest::Uniform;

// Each cell's triangles.
std::vector<std::vector<cudatest::Triangle>> Triangles(const OutTrangles& r) {
    std::vector<std::vector<cudatest::Triangle>> out(r.VertexCounts.size());
    std::size_t v0 = 0, i0 = 0;
    for (std::size_t c = 0; c < out.size(); ++c) {
        for (int t = 0; t + 2 < r.IndexCounts[c]; t += 3) {
            const MCVertex* v = r.Vertices.data() + v0;
            out[c].push_back(cudatest::Corners(v[r.Indices[i0 + t]], v[r.Indices[i0 + t + 1]], v[r.Indices[i0 + t + 2]]));
        }
        v0 += std::size_t(r.VertexCounts[c]);
        i0 += std::size_t(r.IndexCounts[c]);
    }
    return out;
}

// Whether two batch results hold the same triangles cell by cell.
bool SameCells(const OutTrangles& a, const OutTrangles& b) {
    const auto ta = Triangles(a), tb = Triangles(b);
    if (ta.size() != tb.size()) return false;
    for (std::size_t c = 0; c < ta.size(); ++c)
        if (!cudatest::SameTriangles(ta[c], tb[c])) return false;
    return true;
}

unsigned short Ball(int x, int y, int z) {
    const float d = 9.3f - std::sqrt(float((x - 12) * (x - 12) + (y - 11) * (y - 11) + (z - 13) * (z - 13)));
    return static_cast<unsigned short>(std::clamp(32768.f + d * 8192.f, 0.f, 65535.f));
}

// Stages the 27 cells 0..2 of a ball; returns the count.
int StageBall() {
    int n = 0;
    for (int z = 0; z < 3; ++z)
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 3; ++x) Stage(n++, x, y, z, Ball);
    return n;
}

OutTrangles OnDevice(int count) {
    EXPECT_TRUE(UploadCells(count, false));
    EXPECT_TRUE(CalcCellsStatus());
    OutTrangles* r = cuTriangulate();
    EXPECT_NE(r, nullptr);
    return r != nullptr ? *r : OutTrangles();
}

TEST_F(Device, TrianglesOfEachCellMatchTheProcessor) {
    const int n = StageBall();
    const OutTrangles device = OnDevice(n);
    const OutTrangles cpu = *CpuTriangulateBatch(n);
    ASSERT_EQ(device.VertexCounts, cpu.VertexCounts);
    ASSERT_EQ(device.IndexCounts, cpu.IndexCounts);
    EXPECT_GT(device.Indices.size(), 300u);
    EXPECT_TRUE(SameCells(device, cpu));
}

TEST_F(Device, VerticesCarryBoundaryEdgeCodesAndUnitOrZeroNormals) {
    const int n = StageBall();
    const OutTrangles r = OnDevice(n);
    int zero = 0, unit = 0;
    std::size_t v0 = 0;
    for (int c = 0; c < n; ++c) {
        const HostCellRecord& rec = GetHostCells()[c];
        for (int k = 0; k < r.VertexCounts[c]; ++k) {
            const MCVertex& v = r.Vertices[v0 + std::size_t(k)];
            const float l = v.N.LengthSq();
            if (l == 0) ++zero;
            else {
                EXPECT_NEAR(l, 1, 1e-4);
                // Normals point to higher density: towards the ball's centre.
                EXPECT_LT(comms::cVec3::Dot(v.N, v.Pos - comms::cVec3(12, 11, 13)), 0);
                ++unit;
            }
            const unsigned code = v.Extra & 0xFFFF;
            EXPECT_EQ(v.Extra >> 16, 0u);
            // A boundary code names an edge of the cell's faces: its low end lies on a face.
            const comms::cVec3 local = v.Pos - comms::cVec3(float(8 * rec.x), float(8 * rec.y), float(8 * rec.z));
            const bool onFace = std::min({local.x, local.y, local.z}) < 1e-3f ||
                                std::max({local.x, local.y, local.z}) > 8 - 1e-3f;
            if (code != 65535) {
                const int axis = int(code) / 729, g = int(code) % 729;
                const int low[3] = {g % 9, (g / 9) % 9, g / 81};
                for (int a = 0; a < 3; ++a) {
                    if (a != axis) {
                        EXPECT_NEAR(local[a], float(low[a]), 1e-3);
                    }
                }
            } else {
                EXPECT_FALSE(onFace);
            }
        }
        v0 += std::size_t(r.VertexCounts[c]);
    }
    // The ball lies well inside the batch, so every gradient is found.
    EXPECT_GT(unit, 0);
    EXPECT_EQ(zero, 0);
}

TEST_F(Device, AVertexWhoseGradientLeavesTheBatchGetsNoNormal) {
    // A wall across x: at x = 3.5 the gradient stays in the cell, at 7.5 it needs x = 9 of a
    // cell that is not in the batch.
    for (int wall : {3, 7}) {
        Stage(0, 0, 0, 0, [wall](int x, int, int) { return x <= wall ? 65535 : 0; });
        const OutTrangles r = OnDevice(1);
        ASSERT_GT(r.Vertices.size(), 0u);
        for (const MCVertex& v : r.Vertices) {
            EXPECT_FLOAT_EQ(v.Pos.x, float(wall) + 0.5f);
            // On the cell's top faces the step to y + 1 or z + 1 leaves the batch too.
            const bool inside = wall == 3 && v.Pos.y < 8 && v.Pos.z < 8;
            EXPECT_EQ(v.N, inside ? comms::cVec3(-1, 0, 0) : comms::cVec3(0, 0, 0)) << wall;
        }
    }
}

TEST_F(Device, OnlyCubesThatStraddleTheLevelMakeVertices) {
    // One inside corner at (8, 8, 8): the one cube there gives one triangle.
    Stage(0, 0, 0, 0, [](int x, int y, int z) { return x == 8 && y == 8 && z == 8 ? 40000 : 32767; });
    // All corners below the level: no surface cell, nothing.
    Uniform(1, 1, 0, 0, 32767);
    const OutTrangles r = OnDevice(2);
    EXPECT_EQ(r.VertexCounts, (std::vector<int>{3, 0}));
    EXPECT_EQ(r.IndexCounts, (std::vector<int>{3, 0}));
    // A batch with no surface cell at all.
    Uniform(0, 0, 0, 0, 65535);
    const OutTrangles none = OnDevice(1);
    EXPECT_TRUE(none.Vertices.empty());
    EXPECT_TRUE(none.Indices.empty());
    EXPECT_EQ(none.VertexCounts, (std::vector<int>{0}));
}


TEST_F(Device, AFailedBatchIsTriangulatedByTheProcessorWithOneLogLine) {
    const int n = StageBall();
    const OutTrangles cpu = *CpuTriangulateBatch(n);
    for (int failAt : {0, 3, 6}) {
        const int before = cudatest::LogLines("graphics device failed");
        devrt::Emulation::FailLaunch(failAt);
        const OutTrangles* r = DeviceTriangulateBatch(n);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->VertexCounts, cpu.VertexCounts) << failAt;
        EXPECT_TRUE(SameCells(*r, cpu)) << failAt;
        EXPECT_EQ(cudatest::LogLines("graphics device failed"), before + 1) << failAt;
        devrt::Emulation::Reset();
    }
}

TEST_F(Device, OutputBeyondItsBufferGoesToTheProcessor) {
    // 400 cells of a checkerboard: every lattice edge is cut, more vertices than the buffer holds.
    const int n = 400;
    for (int i = 0; i < n; ++i)
        Stage(i, i % 16, (i / 16) % 16, i / 256, [](int x, int y, int z) { return (x + y + z) % 2 ? 40000 : 20000; });
    ASSERT_TRUE(UploadCells(n, false));
    ASSERT_TRUE(CalcCellsStatus());
    EXPECT_EQ(cuTriangulate(), nullptr);
    const OutTrangles* r = DeviceTriangulateBatch(n);
    ASSERT_NE(r, nullptr);
    ASSERT_EQ(r->VertexCounts.size(), std::size_t(n));
    EXPECT_GT(r->Vertices.size() * 28, kCuEdgesBytes);
}

} // namespace

namespace {

// Ending the device and starting it again gives working buffers, not the freed ones.
TEST_F(Device, ASecondSetUpAfterTheEndMakesTheBuffersAgain) {
    exit_cuda();
    EXPECT_EQ(GetHostCells(), nullptr);
    ASSERT_TRUE(init_cuda());
    EXPECT_NE(GetHostCells(), nullptr);
}

} // namespace
