// The emulated kernels on staged batches: the sphere edit, status bits, warps and smoothing
// beside missing cells, the carve with an empty pen, and the symmetric vertex transform.
#include "MC/cuda/CudaKernels.h"
#include "framework/core/cMat4.h"
#include "tests/MC/cuda/CudaFixture.h"

#include <cstring>

namespace {

using cudatest::Device;
using cudatest::Sample;
using cudatest::Stage;
using cudatest::Uniform;

TEST_F(Device, SphereGives32768OnItsSurfaceAndCombinesWithTheOldDensity) {
    Uniform(0, 0, 0, 0, 20000);
    ASSERT_TRUE(UploadCells(1, false));
    SetSphereParams(0, 0, 0, 4);
    ASSERT_TRUE(ApplySphere(false));
    EXPECT_EQ(Sample(0, 4, 0, 0), 32768);  // on the sphere
    EXPECT_EQ(Sample(0, 0, 0, 0), 65535);  // the centre, limited
    EXPECT_EQ(Sample(0, 8, 8, 8), 20000);  // far outside: the old density is larger
    // d^2 = 25: 32768 - 8192 (25 / 4 - 4) = 14336 below the old 20000.
    EXPECT_EQ(Sample(0, 5, 0, 0), 20000);
    ASSERT_TRUE(UploadCells(1, false));
    ASSERT_TRUE(ApplySphere(true));
    EXPECT_EQ(Sample(0, 4, 0, 0), 20000);  // 65535 - 32768 is above the old density
    EXPECT_EQ(Sample(0, 3, 0, 0), 65535 - 47104);
    EXPECT_EQ(Sample(0, 0, 0, 0), 0);
    EXPECT_EQ(Sample(0, 8, 8, 8), 20000);
}

TEST_F(Device, StatusMarksUniformAndSurfaceCells) {
    Uniform(0, 0, 0, 0, 1000);
    Uniform(1, 1, 0, 0, 40000);
    Stage(2, 2, 0, 0, [](int x, int, int) { return x < 20 ? 60000 : 100; });
    Stage(3, 3, 0, 0, [](int x, int y, int) { return 30000 + x + y; });
    ASSERT_TRUE(UploadCells(4, false));
    ASSERT_TRUE(CalcCellsStatus());
    const struct {
        unsigned short status, uniform;
        std::uint32_t surface;
    } expected[] = {{HCS_OUTSIDE | HCS_UNIFORM, 1000, 0},
                    {HCS_INSIDE | HCS_UNIFORM, 40000, 0},
                    {HCS_OUTSIDE | HCS_INSIDE, 60000, 1},
                    {HCS_OUTSIDE, 30000 + 24, 0}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(cuRawCells[i].Status, expected[i].status) << i;
        EXPECT_EQ(cuUsageTable[i], expected[i].surface) << i;
        if (i < 2) {
            EXPECT_EQ(cuRawCells[i].Uniform, expected[i].uniform) << i;
        }
    }
}

// Sets a segment from `start` along +x of the given length and radius, pen plane normal +z,
// with a constant depth factor.
void SetStraightSegment(float length, float radius, const comms::cVec3& start = comms::cVec3(0, 0, 0), float aspect = 1) {
    SetSegParams(start.x, start.y, start.z, radius, 1, 0, 0, length, radius);
    SetSegNormals(0, 0, 1, 0, 0, 1);
    SetSegTB(1, 0, 0, 0, 1, 0);
    SetSegAspect(aspect, aspect);
}

// Stages one cell of densities f as both the edited batch and the warp reference.
template <class F>
void StageWarpSource(F f) {
    Stage(0, 0, 0, 0, f);
    EXPECT_TRUE(UploadCells(1, false));
    EXPECT_TRUE(UploadCells(1, true));
    EXPECT_TRUE(SetupHashRef());
}

// Runs a warp of one cell whose density is 1000 x along a segment at (4, 4, 4) of radius 8 with
// the pen plane normal +z; returns the new density at local point (x, 4, 4).
unsigned short Warped(bool pinch, float shift, int x) {
    StageWarpSource([](int vx, int, int) { return 1000 * vx; });
    SetStraightSegment(0.001f, 8, comms::cVec3(4, 4, 4));
    cudatest::PenImage(1);
    SetPinchParams(2 * shift, 0, 0, pinch ? 1.f : 0.f);
    EXPECT_TRUE(pinch ? ApplyPinch(false) : ApplyShift(false));
    reBindTexture();
    return Sample(0, x, 4, 4);
}

TEST_F(Device, WarpsKeepVoxelsWhoseSourceLiesOutsideTheBatch) {
    const struct {
        bool pinch;
        int x;
        float shift;
        unsigned short expected;
    } cases[] = {
        {false, 4, 1, 5000},     // the pen centre takes its source one voxel on
        {false, 4, 100, 4000},   // ... which now lies 100 voxels on, in no cell of the batch
        {true, 8, 0, 7750},      // halfway out the pinch draws from a quarter voxel inwards
        {true, 8, 1000, 8000},   // ... and with a long stroke from far outside
    };
    for (const auto& c : cases) EXPECT_EQ(Warped(c.pinch, c.shift, c.x), c.expected) << c.pinch << " " << c.shift;
}

TEST_F(Device, SmoothingPointsNextToAMissingCellKeepTheirDensity) {
    Stage(0, 0, 0, 0, [](int x, int y, int z) { return (x + y + z) % 2 ? 60000 : 5000; });
    ASSERT_TRUE(UploadCells(1, true));
    SetSphereParams(4, 4, 4, 100);
    SetSegOpt(false, true, false, false);
    ASSERT_TRUE(cuSmoothCells(1, 0, 0));
    ASSERT_TRUE(cuDownload(false));
    const HostCellRecord& r = GetHostCells()[0];
    auto at = [&](int x, int y, int z) { return r.Samples[x + 9 * y + 81 * z]; };
    EXPECT_EQ(at(0, 4, 4), 5000);   // reads x = -1, in no cell of the batch
    EXPECT_EQ(at(8, 4, 4), 5000);   // reads x = 9 (the next cell's interior)
    EXPECT_NE(at(4, 4, 4), 5000);   // inside: averaged
}

TEST_F(Device, CarveWithAnEmptyPenLeavesTheDensities) {
    Stage(0, 0, 0, 0, [](int x, int y, int) { return 30000 + 100 * x + y; });
    ASSERT_TRUE(UploadCells(1, false));
    SetStraightSegment(4, 6);
    SetSegOpt(false, true, false, false);
    cudatest::PenImage(0);
    ASSERT_TRUE(ApplyCarve(false));
    for (int i = 0; i < kCellSamples; ++i) ASSERT_EQ(cuRawCells[0].Samples[i], GetHostCells()[0].Samples[i]) << i;
}

TEST_F(Device, OneSidedSubtractingCarveCutsAtMostTwoVoxelsBelowThePlane) {
    Uniform(0, 0, -1, 0, 65535);
    Uniform(1, 0, 0, 0, 65535);
    ASSERT_TRUE(UploadCells(2, false));
    SetSegParams(4, 0, 4, 6, 1, 0, 0, 0.001f, 6);
    SetSegNormals(0, 1, 0, 0, 1, 0);  // the pen plane is y = 0
    SetSegTB(1, 0, 0, 0, 0, 1);
    SetSegAspect(1, 1);
    SetSegOpt(true, false, false, false);
    cudatest::PenImage(1);
    ASSERT_TRUE(ApplyCarve(true));
    // The cut surface lies 2 voxels below the plane: 4 below nothing changes, 3 below the
    // material stays solid, at the plane it is gone.
    EXPECT_EQ(Sample(0, 4, 4, 4), 65535);  // y = -4
    EXPECT_GE(Sample(0, 4, 5, 4), 32768);  // y = -3
    EXPECT_LT(Sample(0, 4, 5, 4), 65535);
    EXPECT_EQ(Sample(1, 4, 0, 4), 0);      // y = 0
}

TEST_F(Device, ExtrusionPushesTheReferenceSurfaceAlongThePenNormal) {
    // Solid up to z = 3, the surface at z = 3.5 under the pen centre (4, 4, 3.5).
    const struct {
        bool subtract;
        float aspect;
        int z;
        int lo, hi;
    } cases[] = {
        {false, -1, 4, 65000, 65535},  // growing draws the solid from one voxel below
        {false, -1, 6, 0, 0},          // two voxels above the surface stays empty
        {true, 1, 3, 0, 1000},         // carving draws the empty space from above
        {true, 1, 1, 65535, 65535},    // deep inside stays solid
    };
    for (const auto& c : cases) {
        StageWarpSource([](int, int, int z) { return z <= 3 ? 65535 : 0; });
        SetStraightSegment(0.001f, 8, comms::cVec3(4, 4, 3.5f), c.aspect);
        cudatest::PenImage(1);
        ASSERT_TRUE(ApplyExtrusion(c.subtract));
        reBindTexture();
        EXPECT_GE(Sample(0, 4, 4, c.z), c.lo) << c.subtract << " " << c.z;
        EXPECT_LE(Sample(0, 4, 4, c.z), c.hi) << c.subtract << " " << c.z;
    }
}

TEST_F(Device, OptionBitsAndPinchParameters) {
    const struct {
        bool subtract, doubleSided, material, mask;
        int bits;
    } options[] = {{false, true, false, false, 0}, {true, true, false, false, 1}, {false, false, false, false, 2},
                   {true, false, true, true, 15}};
    for (const auto& o : options) {
        SetSegOpt(o.subtract, o.doubleSided, o.material, o.mask);
        EXPECT_EQ(cuConst.spSub, o.bits);
    }
    const struct {
        float degree, stored;
    } pinches[] = {{0.5f, -0.5f}, {3, -1}, {-2, 1}};
    for (const auto& p : pinches) {
        SetPinchParams(2, 4, -6, p.degree);
        EXPECT_FLOAT_EQ(cuConst.spPinchDegree, p.stored);
        EXPECT_EQ(comms::cVec3(cuConst.spPinchShift.x, cuConst.spPinchShift.y, cuConst.spPinchShift.z),
                  comms::cVec3(1, 2, -3));
    }
    SetSegParams(1, 2, 3, 4, 0, 0, 1, 10, 7);
    EXPECT_FLOAT_EQ(cuConst.spDr, 3);
    SetSegAspect(0.5f, 2);
    EXPECT_FLOAT_EQ(cuConst.spAspectD, 1.5f);
}

// A 72-byte link with origin o, origin normal n and a weight.
std::vector<std::uint8_t> Link(const comms::cVec3& o, const comms::cVec3& n, std::int32_t weight) {
    std::vector<std::uint8_t> l(72, 0);
    std::memcpy(l.data(), &o, 12);
    std::memcpy(l.data() + 12, &o, 12);
    std::memcpy(l.data() + 24, &n, 12);
    std::memcpy(l.data() + 36, &n, 12);
    std::memcpy(l.data() + 68, &weight, 4);
    return l;
}

comms::cVec3 At(const std::vector<std::uint8_t>& l, int offset) {
    comms::cVec3 v;
    std::memcpy(&v, l.data() + offset, 12);
    return v;
}

TEST_F(Device, TransformBlendsAsManyImagesAsTheSymmetryGives) {
    // Eight translations along x by 0..7, all with the same plane: equal weights, so a full
    // weight moves the vertex by the mean, 3.5.
    std::vector<comms::cMat4> mats(8, comms::cMat4::Identity);
    std::vector<comms::cVec3> normals(8, comms::cVec3(0, 0, 1));
    for (int j = 0; j < 8; ++j) mats[j].m[12] = float(j);
    const float centre[3] = {0, 0, 0};
    const struct {
        std::int32_t weight;
        float dx;
    } cases[] = {{0, 0}, {1, 0}, {65537, 3.5f}, {32769, 1.75f}};
    for (const auto& c : cases) {
        std::vector<std::uint8_t> link = Link(comms::cVec3(1, 2, 3), comms::cVec3(0, 1, 0), c.weight);
        ASSERT_TRUE(TransformVSet(link.data(), 1, 8, mats.data(), normals.data(), centre));
        const comms::cVec3 p = At(link, 12), n = At(link, 24);
        EXPECT_NEAR(p.x, 1 + c.dx, 1e-4) << c.weight;
        EXPECT_FLOAT_EQ(p.y, 2) << c.weight;
        EXPECT_NEAR(n.y, 1, 1e-6) << c.weight;
        EXPECT_EQ(At(link, 0), comms::cVec3(1, 2, 3));  // the origin travels unchanged
    }
}

TEST_F(Device, TransformMirrorsWithAReflection) {
    comms::cMat4 mirror = comms::cMat4::Identity;
    mirror.m[0] = -1;
    const comms::cVec3 normal(1, 0, 0);
    const float centre[3] = {0, 0, 0};
    std::vector<std::uint8_t> link = Link(comms::cVec3(-2, 1, 1), comms::cVec3(-1, 0, 0), 65537);
    ASSERT_TRUE(TransformVSet(link.data(), 1, 1, &mirror, &normal, centre));
    EXPECT_EQ(At(link, 12), comms::cVec3(2, 1, 1));
    EXPECT_EQ(At(link, 24), comms::cVec3(1, 0, 0));
    // A vertex more than 16 voxels behind the only plane has no image and stays.
    link = Link(comms::cVec3(-20, 1, 1), comms::cVec3(-1, 0, 0), 65537);
    ASSERT_TRUE(TransformVSet(link.data(), 1, 1, &mirror, &normal, centre));
    EXPECT_EQ(At(link, 12), comms::cVec3(-20, 1, 1));
}

TEST_F(Device, AFailedLaunchIsReported) {
    Uniform(0, 0, 0, 0, 100);
    ASSERT_TRUE(UploadCells(1, false));
    devrt::Emulation::FailLaunch(0);
    EXPECT_FALSE(ApplySphere(false));
    EXPECT_EQ(Sample(0, 0, 0, 0), 100);
    EXPECT_TRUE(ApplySphere(false));
}

} // namespace
