// Transform and sampling: trilinear, edge and exact reads, overlap-keeping writes, pre-edit
// reads, gradients and sampling through the visible volumes.
#include "MC/volume/VORenderQueue.h"
#include "MC/volume/VolumeHooks.h"
#include "MC/volume/VolumeObject.h"

#include <gtest/gtest.h>

#include <cmath>

using comms::cMat4;
using comms::cVec3;

namespace {

// A cell whose samples follow f(i, j, k).
template <class F>
VolumeCell* MakeCell(VolumeObject& v, int cx, int cy, int cz, F f) {
    VolumeCell* c = v.GetCell(cx, cy, cz, true, false, false);
    c->Explicit(3, false);
    // A cell spans 8 voxels but stores 9 samples per axis, so its sample 8 is the same voxel as
    // sample 0 of the next cell. Only this cell is written; a test that reads across a border must
    // give both cells agreeing values.
    for (int k = 0; k < 9; ++k)
        for (int j = 0; j < 9; ++j)
            for (int i = 0; i < 9; ++i) c->Vox[CellSampleIndex(i, j, k)] = static_cast<unsigned short>(f(i, j, k));
    return c;
}

TEST(Transform, RoundTripAndScale) {
    VolumeObject v;
    EXPECT_EQ(v.Transform, cMat4::Identity);
    EXPECT_EQ(v.Scale, 1);
    cMat4 m = cMat4::Identity;
    m.m[0] = 0;  // rotation about z by 90 degrees, scale 2, translation
    m.m[1] = 2;
    m.m[4] = -2;
    m.m[5] = 0;
    m.m[10] = 2;
    m.m[12] = 5;
    m.m[13] = -3;
    m.m[14] = 1;
    // Points are row vectors: the x axis maps to (0, 2, 0), the y axis to (-2, 0, 0) and the z
    // axis to (0, 0, 2). For (1, 2, 3) that gives y = 1 * 2 - 3 = -1 and z = 3 * 2 + 1 = 7.
    v.SetTransform(m);
    EXPECT_FLOAT_EQ(v.Scale, 2);
    cVec3 p(1, 2, 3);
    v.TransformPt(p);
    EXPECT_NEAR(p.x, 1, 1e-5);  // 1*0 + 2*(-2) + 5
    EXPECT_NEAR(p.y, -1, 1e-5);
    EXPECT_NEAR(p.z, 7, 1e-5);
    v.TransformPtInv(p);
    EXPECT_NEAR(p.x, 1, 1e-5);
    EXPECT_NEAR(p.y, 2, 1e-5);
    EXPECT_NEAR(p.z, 3, 1e-5);
    // A direction must not pick up the translation: y is 2 here, whereas a point would give 2 - 3
    // = -1.
    cVec3 d(1, 0, 0);
    v.TransformVec(d);
    EXPECT_NEAR(d.y, 2, 1e-6);
    cVec3 n(1, 0, 0);
    v.TransformNrm(n);
    EXPECT_NEAR(n.Length(), 1, 2e-3);
    float s = 1;
    v.TransformScalar(s);
    EXPECT_FLOAT_EQ(s, 2);
    v.TransformScalarInv(s);
    EXPECT_FLOAT_EQ(s, 1);
}

TEST(Sampling, EmptyAndUniformRegions) {
    VolumeObject v;
    EXPECT_EQ(v.GetInterpValue(cVec3(3.5f, 1, 2), false), 0);
    VolumeCell* c = v.GetCell(0, 0, 0, true, false, false);
    c->Uniform = 40000;
    EXPECT_EQ(v.GetInterpValue(cVec3(3.5f, 1.25f, 7.9f), false), 40000);
    // The coordinate must be rounded down, not towards zero: -0.5 belongs to the absent cell -1,
    // while truncation would land in cell 0 and return 40000.
    EXPECT_EQ(v.GetInterpValue(cVec3(-0.5f, 1, 1), false), 0);  // cell -1
}

TEST(Sampling, TrilinearMatchesALinearField) {
    VolumeObject v;
    // A linear field is reproduced exactly by trilinear interpolation, including across cells.
    auto field = [](float x, float y, float z) { return 1000 + 100 * x + 30 * y + 7 * z; };
    // The second cell continues the field at 8 * cx, so both cells hold the same values on their
    // shared face at x = 8.
    for (int cx = 0; cx < 2; ++cx)
        MakeCell(v, cx, 0, 0, [&](int i, int j, int k) { return field(8 * cx + i, j, k); });
    const cVec3 points[] = {{0, 0, 0}, {2.5f, 3.25f, 1.75f}, {7.9f, 0.1f, 6.6f}, {8, 4, 4}, {12.3f, 7.7f, 0.5f}};
    // One cache serves all the points, which lie in both cells, so it has to notice when the next
    // point needs another cell.
    VOCellCash cache;
    for (const cVec3& p : points) {
        EXPECT_NEAR(v.GetInterpValue(p, false), field(p.x, p.y, p.z), 0.05f) << p.x;
        EXPECT_NEAR(v.GetCInterpValue(p, false, &cache), field(p.x, p.y, p.z), 0.05f) << p.x;
    }
}

TEST(Sampling, ExactGridPointReturnsTheSampleUnchanged) {
    VolumeObject v;
    MakeCell(v, 0, 0, 0, [](int i, int j, int k) { return (i * 977 + j * 131 + k * 17) % 65536; });
    // The expected sample is 2931 + 655 + 102 = 3688. The comparison is exact: a float holds every
    // 16-bit integer, and a grid point must not pick up any share of its neighbours.
    EXPECT_EQ(v.GetInterpValue(cVec3(3, 5, 6), false), static_cast<float>((3 * 977 + 5 * 131 + 6 * 17) % 65536));
}

TEST(Sampling, PreEditReadsTheBackupOfChangedCellsOnly) {
    VolumeObject v;
    MakeCell(v, 0, 0, 0, [](int, int, int) { return 1000; });
    MakeCell(v, 1, 0, 0, [](int, int, int) { return 2000; });
    // The backup has to be made before the direct write below, since it must hold the old 1000.
    // Writing to Vox makes no backup by itself, which is why cell 1 has none.
    v.CreateBackup(0, 0, 0);
    v.FindCell(0, 0, 0)->Vox[CellSampleIndex(2, 2, 2)] = 9000;
    v.FindCell(1, 0, 0)->Vox[CellSampleIndex(2, 2, 2)] = 7000;  // no backup: current state
    EXPECT_EQ(v.GetInterpValue(cVec3(2, 2, 2), true), 1000);
    EXPECT_EQ(v.GetInterpValue(cVec3(2, 2, 2), false), 9000);
    // Voxel 10 is sample 2 of cell 1. With no backup there, the pre-edit read falls back to the
    // current samples.
    EXPECT_EQ(v.GetInterpValue(cVec3(10, 2, 2), true), 7000);
    VOCellCash cache;
    EXPECT_EQ(v.GetCInterpValue(cVec3(2, 2, 2), true, &cache), 1000);
    EXPECT_EQ(v.GetPreciseValue(2, 2, 2, nullptr, true), 1000);
    EXPECT_EQ(v.GetPreciseValue(2, 2, 2, nullptr, false), 9000);
}

TEST(Sampling, PreciseValueOfNegativeVoxelReadsTheCellBelow) {
    VolumeObject v;
    // Each value spells out its indices, so a wrong cell or sample is easy to see. Voxel -1 is
    // sample 7 of cell -1, and voxel (-8, 3, 2) is sample (0, 3, 2), giving 0 + 30 + 200 = 230.
    MakeCell(v, -1, 0, 0, [](int i, int j, int k) { return i + 10 * j + 100 * k; });
    VOCellCash cache;
    EXPECT_EQ(v.GetPreciseValue(-1, 0, 0, &cache, false), 7);
    EXPECT_EQ(v.GetPreciseValue(-8, 3, 2, &cache, false), 230);
    EXPECT_EQ(v.GetPreciseValue(0, 0, 0, &cache, false), 0);  // cell 0 does not exist
    // Reading an absent cell must return zero without creating it.
    EXPECT_EQ(v.FindCell(0, 0, 0), nullptr);
}

TEST(Sampling, SetPreciseValueOnACornerWritesAllEightCopies) {
    VolumeObject v;
    VOCellCash cache;
    // On each axis voxel 8 is both sample 8 of cell 0 and sample 0 of cell 1, which makes 2 * 2 *
    // 2 = 8 copies. Missing any would leave a seam between cells.
    v.SetPreciseValue(8, 8, 8, 50000, &cache);
    EXPECT_EQ(v.GetCellCount(), 8);
    for (int d = 0; d < 8; ++d) {
        // Each bit of d picks a side on one axis: a set bit means sample 8 of cell 0, a clear one
        // sample 0 of cell 1. For d = 1 the cell is (0, 1, 1) and the sample is (8, 0, 0).
        const int dx = d & 1, dy = (d >> 1) & 1, dz = (d >> 2) & 1;
        const VolumeCell* c = v.FindCell(1 - dx, 1 - dy, 1 - dz);
        ASSERT_NE(c, nullptr) << d;
        ASSERT_NE(c->Vox, nullptr);
        EXPECT_EQ(c->Vox[CellSampleIndex(8 * dx, 8 * dy, 8 * dz)], 50000) << d;
        ASSERT_NE(c->Backup, nullptr) << d;
        // The cells did not exist before the write, so the backup records a state with no explicit
        // samples.
        EXPECT_EQ(c->Backup->Vox, nullptr);
        EXPECT_TRUE(c->GetFlags() & VCF_DIRTY);
        EXPECT_NE(v.DirtyCells.get(tri_DWORD{1 - dx, 1 - dy, 1 - dz}, 0, false), nullptr);
    }
    EXPECT_EQ(v.GetPreciseValue(8, 8, 8, nullptr), 50000);
    // The interpolated value at the shared voxel agrees from every side.
    EXPECT_EQ(v.GetInterpValue(cVec3(8, 8, 8), false), 50000);
    // Halfway between voxel 7, still zero, and voxel 8, at 50000, the result is 25000.
    EXPECT_NEAR(v.GetInterpValue(cVec3(7.5f, 8, 8), false), 25000, 1);
}

TEST(Sampling, SetPreciseValueCopiesPerPosition) {
    struct Case {
        int x, y, z;
        int cells;  // copies written
    };
    // Each coordinate that is a multiple of 8, including 0 and negative ones, doubles the number
    // of copies. For (-8, 0, 5) two of the three are, so 2 * 2 = 4.
    const Case cases[] = {{3, 3, 3, 1}, {8, 3, 3, 2}, {8, 8, 3, 4}, {-8, 0, 5, 4}, {16, 16, 16, 8}};
    for (const Case& k : cases) {
        VolumeObject v;
        v.SetPreciseValue(k.x, k.y, k.z, 1234, nullptr);
        EXPECT_EQ(v.GetCellCount(), k.cells) << k.x << "," << k.y << "," << k.z;
    }
}

TEST(Sampling, PreciseValueRefFillsTheCellWithoutOverlapCopies) {
    VolumeObject v;
    v.GetCell(0, 0, 0, true, false, false)->Uniform = 300;
    VOCellCash cache;
    // The reference points at one stored sample, so the write reaches no other copy. Voxel x = 0
    // is also sample 8 of cell -1, which stays absent here, and no backup is made. A caller that
    // needs either must see to it.
    v.GetPreciseValueRef(0, 1, 2, &cache) = 999;
    const VolumeCell* c = v.FindCell(0, 0, 0);
    ASSERT_NE(c->Vox, nullptr);
    EXPECT_EQ(c->Vox[CellSampleIndex(0, 1, 2)], 999);
    // Turning the uniform cell into explicit samples must keep its old density everywhere else.
    EXPECT_EQ(c->Vox[CellSampleIndex(5, 5, 5)], 300);
    EXPECT_EQ(c->Backup, nullptr);
    EXPECT_EQ(v.FindCell(-1, 0, 0), nullptr);
}

TEST(Sampling, EdgeValueInterpolatesOnlyAlongGridEdges) {
    VolumeObject v;
    MakeCell(v, 0, 0, 0, [](int i, int j, int k) { return 1000 * j + 10 * i + k; });
    // On a y edge at x = 2, z = 3: 0.75 s(i) + 0.25 s(i + 1 along y).
    const float expected = 0.75f * (1000 * 4 + 20 + 3) + 0.25f * (1000 * 5 + 20 + 3);
    EXPECT_NEAR(v.GetInterpEdgeValue(cVec3(2, 4.25f, 3), nullptr), expected, 0.01f);
    // Two coordinates are fractional here, so the point is on no grid edge and the answer is zero,
    // not a bilinear value.
    EXPECT_EQ(v.GetInterpEdgeValue(cVec3(2.5f, 4.25f, 3), nullptr), 0);  // inside a face
    // The last sample of a block along the edge direction (within tolerance) stays in the block.
    EXPECT_NEAR(v.GetInterpEdgeValue(cVec3(7.9995f, 0, 0), nullptr), 10 * 7.9995f, 0.05f);
}

TEST(Sampling, EdgeValueFallsBackToTheFallbackVolume) {
    VolumeObject v, other;
    MakeCell(other, 0, 0, 0, [](int, int, int) { return 4321; });
    EXPECT_EQ(v.GetInterpEdgeValue(cVec3(1, 1, 1.5f), nullptr), 0);
    // The fallback is consulted because the volume has no cell at this point; the same query gave
    // zero just before.
    v.Fallback = &other;
    EXPECT_EQ(v.GetInterpEdgeValue(cVec3(1, 1, 1.5f), nullptr), 4321);
}

TEST(Sampling, NormalsPointIntoTheSolidAndVanishInConstantRegions) {
    VolumeObject v;
    MakeCell(v, 0, 0, 0, [](int i, int, int) { return 1000 * i; });
    // Density grows by 1000 per voxel along x, so the normal is +x, towards higher density. In a
    // constant region the gradient is zero and the result must be the zero vector, not the outcome
    // of dividing by a zero length.
    const cVec3 n = v.GetInterpNormal(cVec3(4, 4, 4));
    EXPECT_NEAR(n.x, 1, 2e-3);
    EXPECT_NEAR(n.y, 0, 1e-6);
    const cVec3 e = v.GetInterpEdgeNormal(cVec3(4, 4, 4));
    EXPECT_NEAR(e.x, 1, 1e-5);
    VolumeObject flat;
    flat.GetCell(0, 0, 0, true, false, false)->Uniform = 30000;
    EXPECT_EQ(flat.GetInterpNormal(cVec3(4, 4, 4)), cVec3(0, 0, 0));
    EXPECT_EQ(flat.GetInterpEdgeNormal(cVec3(4, 4, 4)), cVec3(0, 0, 0));
}

class ThroughTest : public ::testing::Test {
protected:
    // The queue is static and its entries hold plain pointers to volumes local to a test, so it
    // must be emptied before another test samples through it.
    void TearDown() override { VORenderQueue::LastVisTree.Clear(); }
    void Show(VolumeObject& v, const cMat4& m) {
        VORenderQueue e{nullptr, &v, m, m};
        // The entry starts with m in both places and the inverse then replaces the second. The
        // result of Invert is not checked, so a caller should pass an invertible matrix.
        cMat4::Invert(m, &e.InvM);
        VORenderQueue::LastVisTree.Add(e);
    }
};

TEST_F(ThroughTest, NoVisibleVolumeGivesZero) {
    VORenderQueue::LastVisTree.Clear();
    // The volume the call is made on adds nothing itself: the samples come from the queue, so a
    // temporary will do.
    EXPECT_EQ(VolumeObject().GetInterpValueThrough(cVec3(1, 1, 1), false), 0);
    EXPECT_EQ(VolumeObject().GetInterpNormalThrough(cVec3(1, 1, 1)), cVec3(0, 0, 0));
}

TEST_F(ThroughTest, LargestDensityOfOverlappingVolumesInTheirOwnSpaces) {
    VolumeObject a, b;
    a.GetCell(0, 0, 0, true, false, false)->Uniform = 20000;
    b.GetCell(0, 0, 0, true, false, false)->Uniform = 30000;
    Show(a, cMat4::Identity);
    cMat4 shifted = cMat4::Identity;
    shifted.m[12] = 100;  // b's voxel space starts at world x = 100
    Show(b, shifted);
    EXPECT_EQ(a.GetInterpValueThrough(cVec3(4, 4, 4), false), 20000);
    // World x = 104 is x = 4 in b's voxel space, and outside a. At world x = 4, b is asked for x =
    // -96 and has nothing there.
    EXPECT_EQ(a.GetInterpValueThrough(cVec3(104, 4, 4), false), 30000);
    shifted.m[12] = 0;
    // Replacing only the inverse is enough to move b onto a, since sampling uses it to take the
    // world point into voxel space. The overlap then gives the larger of 20000 and 30000, not
    // their sum.
    VORenderQueue::LastVisTree[1].InvM = cMat4::Identity;
    EXPECT_EQ(a.GetInterpValueThrough(cVec3(4, 4, 4), false), 30000);
    EXPECT_NEAR(a.GetInterpValueSmThrough(cVec3(4, 4, 4)), 30000, 0.01f);
}

// A volume hidden after the last drawn queue was built (or for an edit that must not see its own
// material) is not sampled, though the queue still lists it.
TEST_F(ThroughTest, AVolumeWhoseVisibleFlagIsOffIsLeftOut) {
    VolumeObject a, b;
    a.GetCell(0, 0, 0, true, false, false)->Uniform = 20000;
    b.GetCell(0, 0, 0, true, false, false)->Uniform = 30000;
    Show(a, cMat4::Identity);
    Show(b, cMat4::Identity);
    const struct {
        bool a, b;
        float want;
    } cases[] = {{true, true, 30000}, {true, false, 20000}, {false, true, 30000}, {false, false, 0}};
    // The queue is not rebuilt between rows, so the flag has to be read at the time of sampling.
    for (const auto& c : cases) {
        a.Visible = c.a;
        b.Visible = c.b;
        EXPECT_EQ(a.GetInterpValueThrough(cVec3(4, 4, 4), false), c.want) << c.a << c.b;
    }
}

// The smoothed density and the blended normal leave a hidden volume out as well: with the denser
// volume hidden they answer as if the queue listed only the other one.
TEST_F(ThroughTest, TheSmoothedAndNormalSamplersLeaveOutAHiddenVolume) {
    VolumeObject dense, other;
    // The two densities rise along different axes, x and y, so leaving one volume out changes the
    // direction of the normal as well as the density. At the sampled point they are 44000 and
    // 34000.
    MakeCell(dense, 0, 0, 0, [](int i, int, int) { return 40000 + 1000 * i; });
    MakeCell(other, 0, 0, 0, [](int, int j, int) { return 30000 + 1000 * j; });
    const cVec3 w(4, 4, 4);
    const struct {
        const char* what;
        // The density is packed into the x of a vector, so one set of comparisons serves both
        // samplers.
        cVec3 (*sample)(const cVec3& w);
    } samplers[] = {
        {"smoothed density", [](const cVec3& p) { return cVec3(VolumeObject().GetInterpValueSmThrough(p), 0, 0); }},
        {"normal", [](const cVec3& p) { return VolumeObject().GetInterpNormalThrough(p); }},
    };
    for (const auto& s : samplers) {
        VORenderQueue::LastVisTree.Clear();
        Show(other, cMat4::Identity);
        const cVec3 alone = s.sample(w);
        Show(dense, cMat4::Identity);
        dense.Visible = true;
        const cVec3 both = s.sample(w);
        // Without this check the test could pass on a dense volume that never influenced the
        // result. It has to differ while shown before matching the baseline when hidden means
        // anything.
        EXPECT_GT(cVec3::Distance(both, alone), 1e-3f) << s.what << ": the denser volume counts while shown";
        dense.Visible = false;
        const cVec3 hidden = s.sample(w);
        EXPECT_NEAR(hidden.x, alone.x, 1e-4f) << s.what;
        EXPECT_NEAR(hidden.y, alone.y, 1e-4f) << s.what;
        EXPECT_NEAR(hidden.z, alone.z, 1e-4f) << s.what;
    }
}

TEST_F(ThroughTest, SurfaceModeVolumeIsSampledThroughItsEstimate) {
    VolumeObject v, estimate;
    v.GetCell(0, 0, 0, true, false, false)->Uniform = 60000;
    v.SurfMode = true;
    Show(v, cMat4::Identity);
    // With surface mode on and no estimate set, the volume's own 60000 must not be returned.
    EXPECT_EQ(v.GetInterpValueThrough(cVec3(4, 4, 4), false), 0);
    estimate.GetCell(0, 0, 0, true, false, false)->Uniform = 123;
    v.Estimate = &estimate;
    EXPECT_EQ(v.GetInterpValueThrough(cVec3(4, 4, 4), false), 123);
}

TEST_F(ThroughTest, NormalThroughFollowsTheGradientInWorldSpace) {
    VolumeObject v;
    MakeCell(v, 0, 0, 0, [](int i, int, int) { return 30000 + 1000 * i; });
    cMat4 m = cMat4::Identity;  // voxel x becomes world y
    m.m[0] = 0;
    m.m[1] = 1;
    m.m[4] = -1;
    m.m[5] = 0;
    Show(v, m);
    // The matrix takes voxel (x, y, z) to world (-y, x, z), so this point is voxel (4, 4, 4),
    // inside the cell. The voxel gradient along +x must come out as world +y.
    const cVec3 n = v.GetInterpNormalThrough(cVec3(-4, 4, 4));
    EXPECT_NEAR(n.y, 1, 2e-3);
    EXPECT_NEAR(n.x, 0, 1e-3);
    const cVec3 s = v.GetInterpNormalSmThrough(cVec3(-4, 4, 4), 1);
    EXPECT_NEAR(s.y, 1, 2e-3);
}

TEST(Sampling, GetIFloatBilinearAndBounds) {
    float grid[6] = {0, 10, 20, 100, 110, 120};  // 3 x 2
    // The upper bound is exclusive, so a coordinate of exactly 1.0 already gives zero, as does any
    // negative one.
    EXPECT_EQ(GetIFloat(grid, 3, 2, 1.0f, 0.5f), 0);
    EXPECT_EQ(GetIFloat(grid, 3, 2, 0.5f, -0.1f), 0);
    // The coordinates scale to column 0.5 and row 0.5. Row 0 gives 5 and row 1 gives 105, and
    // their mean is 55.
    EXPECT_NEAR(GetIFloat(grid, 3, 2, 0.5f / 3, 0.25f), 5 + 50, 1e-3);
    // The last column and row are bounded to the grid instead of reading past it.
    EXPECT_NEAR(GetIFloat(grid, 3, 2, 0.99f, 0.99f), 120, 1e-3);
}

TEST(Sampling, FastInvSqrtIsCloseToExact) {
    // Multiplying by the exact root makes this a relative error, so one tolerance fits inputs from
    // 0.01 to 12345.
    for (float s : {0.01f, 1.0f, 2.0f, 12345.0f}) EXPECT_NEAR(FastInvSqrt(s) * std::sqrt(s), 1, 2e-3) << s;
}

TEST(Sampling, VoTNBMapsThePenFrameAndRestoresTheState) {
    // These are static because the hooks keep their addresses, and because the lambda below is
    // stored as a plain function and cannot capture locals.
    static cVec3 symm(-1, 1, 1), last(1, 0, 0), up(0, 1, 0), mov(0, 0, 1);
    static bool invB = true;
    static cVec3 seenLast;
    SurfaceFrameHooks::SymmMul = &symm;
    SurfaceFrameHooks::LastNormal = &last;
    SurfaceFrameHooks::UpDir = &up;
    SurfaceFrameHooks::MovDir = &mov;
    SurfaceFrameHooks::InvB = &invB;
    SurfaceFrameHooks::GetTNB = [](cVec3& t, cVec3& n, cVec3& b, bool) {
        seenLast = *SurfaceFrameHooks::LastNormal;
        // While the hook runs, the mirror must read as all ones; the mirroring has already been
        // applied to the normal it sees.
        EXPECT_EQ(*SurfaceFrameHooks::SymmMul, cVec3(1, 1, 1));
        t = cVec3(1, 0, 0);
        n = *SurfaceFrameHooks::LastNormal;
        b = cVec3(0, 0, 1);
    };
    VolumeObject v;
    cMat4 m = cMat4::Identity;
    m.m[0] = m.m[5] = m.m[10] = 2;
    v.SetTransform(m);
    cVec3 t, n, b;
    v.GetVoTNB(t, n, b, false);
    // The normal (1, 0, 0) is mirrored to (-1, 0, 0), and the volume's scale of 2 leaves its
    // length at 1.
    EXPECT_EQ(seenLast, cVec3(-1, 0, 0));
    EXPECT_NEAR(n.x, -1, 2e-3);
    EXPECT_NEAR(b.z, -1, 2e-3);
    // The call swaps the shared pen state for mapped values while the hook runs, so both the
    // mirror and the last normal must be back to their old values afterwards.
    EXPECT_EQ(symm, cVec3(-1, 1, 1));
    EXPECT_EQ(last, cVec3(1, 0, 0));
    SurfaceFrameHooks::GetTNB = nullptr;
    // The vectors still hold the earlier frame, so this also shows that a call without a hook
    // overwrites them with zero.
    v.GetVoTNB(t, n, b, false);
    EXPECT_EQ(t, cVec3(0, 0, 0));
    // The hooks are global, so they are cleared to keep this pen frame out of other tests.
    SurfaceFrameHooks::SymmMul = SurfaceFrameHooks::LastNormal = SurfaceFrameHooks::UpDir = SurfaceFrameHooks::MovDir = nullptr;
    SurfaceFrameHooks::InvB = nullptr;
}

} // namespace
