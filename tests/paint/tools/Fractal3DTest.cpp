// The noise fields: the random helper's range, the planar field's bounds and periods, and the
// cubic field's periodic trilinear sampling.
#include "paint/tools/Fractal3D.h"

#include "framework/core/cMath.h"

#include <gtest/gtest.h>

#include <cmath>

using comms::cVec3;

// The seed makes the draws repeatable, so the spread checked at the end cannot fail by chance from
// one run to the next. A range of 0 has to give exactly 0 on every draw.
TEST(Fractal3D, RandomHelperStaysInItsRange) {
    comms::cMath::Randomize(7);
    for (int i = 0; i < 2000; ++i) EXPECT_EQ(GetRand(0), 0);
    int lo = 0, hi = 0;
    for (int i = 0; i < 20000; ++i) {
        const int r = GetRand(8192);
        ASSERT_GE(r, -8192);
        ASSERT_LE(r, 8192);
        lo = std::min(lo, r);
        hi = std::max(hi, r);
    }
    // The draws spread over the whole range, not one half of it.
    EXPECT_LT(lo, -7000);
    EXPECT_GT(hi, 7000);
}

TEST(Fractal3D, PlanarWritesOutsideTheFieldChangeNothing) {
    // The four borders get known values first, because every outside coordinate below would land
    // on a border if writes wrapped as reads do: (-1, 0) would reach (511, 0) and (1024, 511)
    // would reach (0, 511). Checking the borders for 99 is therefore enough.
    for (int i = 0; i < 512; ++i) {
        SetfMap(i, 0, 1.f);
        SetfMap(i, 511, 2.f);
        SetfMap(0, i, 3.f);
        SetfMap(511, i, 4.f);
    }
    const struct {
        int x, y;
    } outside[] = {{-1, 0}, {512, 0}, {0, -1}, {0, 512}, {-1, -1}, {512, 512}, {-512, 3}, {1024, 511}};
    for (const auto& c : outside) SetfMap(c.x, c.y, 99.f);
    for (int i = 0; i < 512; ++i) {
        EXPECT_NE(GetfMap(unsigned(i), 0), 99.f);
        EXPECT_NE(GetfMap(0, unsigned(i)), 99.f);
        EXPECT_NE(GetfMap(unsigned(i), 511), 99.f);
        EXPECT_NE(GetfMap(511, unsigned(i)), 99.f);
    }
    // Reads wrap through the low nine bits.
    SetfMap(5, 7, 0.25f);
    // 517 and 1031 keep 5 and 7 in their low nine bits, so this reads the cell just written.
    EXPECT_EQ(GetfMap(5 + 512, 7 + 1024), 0.25f);
}

TEST(Fractal3D, PlanarFieldIsNormalisedSmoothAndTiles) {
    comms::cMath::Randomize(11);
    GeneratePlanarFractal(4);
    ASSERT_TRUE(FGenerated);
    // The starting values lie outside the expected range, so the first sample replaces both.
    float lo = 10, hi = -10, jump = 0;
    for (unsigned y = 0; y < 512; ++y)
        for (unsigned x = 0; x < 512; ++x) {
            const float v = GetfMap(x, y);
            lo = std::min(lo, v);
            hi = std::max(hi, v);
            // At x = 511 the read of x + 1 wraps to column 0, so the seam between two tiles is
            // held to the same step limit as the inside.
            jump = std::max(jump, std::fabs(v - GetfMap(x + 1, y)));
        }
    // Truncation before the stretch lets values pass 0..1 by a hair only.
    EXPECT_GT(lo, -0.01f);
    EXPECT_LT(hi, 1.01f);
    // A constant field would pass the bounds and the step limit; this rules it out.
    EXPECT_GT(hi - lo, 0.3f);
    EXPECT_LT(jump, 0.2f);
    const struct {
        float u, v;
    } points[] = {{0, 0}, {0.1f, 0.7f}, {0.33f, 0.5f}, {0.999f, 0.001f}};
    for (const auto& p : points) {
        const float at = GetFractalVal(p.u, p.v);
        EXPECT_NEAR(GetFractalVal(p.u + 1, p.v), at, 1e-4f);
        // The negative shift checks that coordinates below zero wrap too.
        EXPECT_NEAR(GetFractalVal(p.u - 2, p.v + 3), at, 1e-4f);
    }
    EXPECT_NEAR(GetFractalVal(1, 1), GetFractalVal(0, 0), 1e-6f);
    // A pixel centre samples its own value; halfway between two is their mean.
    EXPECT_FLOAT_EQ(GetFractalVal(3.f / 512, 9.f / 512), GetfMap(3, 9));
    EXPECT_NEAR(GetFractalVal(3.5f / 512, 9.f / 512), 0.5f * (GetfMap(3, 9) + GetfMap(4, 9)), 1e-5f);
    // The x component is sampled at the point's x and z, here 0.2 and 0.6, and shifted down by 0.5
    // to centre it on zero.
    const cVec3 g = GetFractalVal3D(cVec3(0.2f, 0.4f, 0.6f));
    EXPECT_FLOAT_EQ(g.x, GetFractalVal(0.2f, 0.6f) - 0.5f);
}

TEST(Fractal3D, SameGeneratorStateGivesTheSameFields) {
    comms::cMath::Randomize(5);
    GeneratePlanarFractal(4);
    // The planar field is shared by all callers, so a value is copied out before the second run
    // overwrites it. Both runs draw in the same order, planar field first, since each generator
    // advances the same random state.
    const float planar = GetfMap(100, 200);
    Fractal3D a;
    a.SetSize(16);
    a.Create3DFractal();
    comms::cMath::Randomize(5);
    GeneratePlanarFractal(4);
    Fractal3D b;
    b.SetSize(16);
    b.Create3DFractal();
    EXPECT_EQ(GetfMap(100, 200), planar);
    for (int i = 0; i < 16 * 16 * 16; ++i) ASSERT_EQ(a.data[i], b.data[i]);
}

TEST(Fractal3D, CubicSamplesArePeriodicAndInterpolateCells) {
    Fractal3D f;
    // A field without a size samples as 0, and so does one that is sized but not yet generated.
    EXPECT_EQ(f.GetF3DFL(0.3f, 0.2f, 0.1f), 0.f);
    comms::cMath::Randomize(3);
    f.SetSize(64);
    EXPECT_EQ(f.N, 64);
    EXPECT_EQ(f.M, 64);
    EXPECT_EQ(f.GetF3DFL(0.5f, 0.5f, 0.5f), 0.f);
    f.Create3DFractal();
    const struct {
        float x, y, z;
    } points[] = {{0, 0, 0}, {0.1f, 0.25f, 0.75f}, {0.4321f, 0.9f, 0.05f}, {0.77f, 0.13f, 0.61f}};
    for (const auto& p : points) {
        const float at = f.GetF3DFL(p.x, p.y, p.z);
        EXPECT_NEAR(f.GetF3DFL(p.x + 1, p.y - 3, p.z + 2), at, 1e-4f);
    }
    // At a cell corner the sample is the cell; between two cells along z it is their mean.
    EXPECT_FLOAT_EQ(f.GetF3DFL(3.f / 64, 5.f / 64, 7.f / 64), f.Cell(3, 5, 7));
    EXPECT_NEAR(f.GetF3DFL(3.f / 64, 5.f / 64, 7.5f / 64), 0.5f * (f.Cell(3, 5, 7) + f.Cell(3, 5, 8)), 1e-5f);
    // Comparing addresses shows that both index sets name one cell: -1 wraps to 63, 64 to 0 and
    // 130 to 2.
    EXPECT_EQ(&f.Cell(-1, 64, 130), &f.Cell(63, 0, 2));
    float lo = 10, hi = -10;
    for (int i = 0; i < 64 * 64 * 64; ++i) {
        lo = std::min(lo, f.data[i]);
        hi = std::max(hi, f.data[i]);
    }
    EXPECT_GT(lo, -1.f);
    EXPECT_LT(hi, 2.f);
    EXPECT_GT(hi - lo, 0.5f);
}

TEST(Fractal3D, PointToSegmentDistance) {
    const cVec3 a(0, 0, 0), b(10, 0, 0);
    const struct {
        cVec3 p;
        float d;
    } cases[] = {{cVec3(5, 3, 0), 3}, {cVec3(-3, 4, 0), 5}, {cVec3(13, 0, 4), 5}, {cVec3(0, 0, 2), 2}};
    // The cases cover a foot inside the segment, points past either end (offsets 3 and 4 give 5)
    // and a point beside the end itself.
    for (const auto& c : cases) EXPECT_FLOAT_EQ(GetPointToLineDist(a, b, c.p), c.d);
    // A segment of zero length falls back to the distance to its single point.
    EXPECT_FLOAT_EQ(GetPointToLineDist(a, a, cVec3(3, 4, 0)), 5);
}
