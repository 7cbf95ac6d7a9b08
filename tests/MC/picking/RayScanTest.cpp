// Scans through the density field: the lattice stepper, the cell-grid ray walk of one volume
// and the marches through all visible volumes.
#include "MC/picking/CubeStepper.h"
#include "MC/volume/VORenderQueue.h"
#include "MC/volume/VoxTreeBranch.h"
#include "tests/MC/surface/SphereVolume.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

using V = comms::cVec3;

// The start has a negative z of -1.75, which lies in cube -2. Truncation towards zero would give
// -1, so the first expectation pins rounding down.
TEST(CubeStepper, AxisRayStepsOneCubeAtATimeOnItsAxis) {
    CubeStepper s;
    s.Init(V(2.5f, 3.25f, -1.75f), V(0, 0, -2));
    EXPECT_EQ(s.Cube[2], -2);
    for (int i = 1; i <= 5; ++i) {
        s.Step();
        EXPECT_EQ(s.Cube[0], 2);
        EXPECT_EQ(s.Cube[1], 3);
        EXPECT_EQ(s.Cube[2], -2 - i);
        EXPECT_EQ(s.LastMove[2], -1);
    }
    // Running moves by one whole cube per step although the direction has length 2: five steps
    // take -1.75 to -6.75, where adding the raw direction would give -11.75.
    EXPECT_FLOAT_EQ(s.Running.z, -1.75f - 5);
}

TEST(CubeStepper, DiagonalRayVisitsFaceNeighboursAlongTheLine) {
    const V start(0.3f, 0.6f, 0.2f), dir(0.7f, -0.45f, 0.3f);
    CubeStepper s;
    s.Init(start, dir);
    for (int i = 0; i < 60; ++i) {
        const int before[3] = {s.Cube[0], s.Cube[1], s.Cube[2]};
        s.Step();
        int moved = 0;
        for (int a = 0; a < 3; ++a) {
            // Summing the moves of the three axes lets the check below demand exactly one unit on
            // one axis. A diagonal jump would give 2 or 3, a standstill 0.
            moved += std::abs(s.Cube[a] - before[a]);
            if (s.Cube[a] != before[a]) {
                EXPECT_EQ(s.Cube[a] - before[a], dir[a] > 0 ? 1 : -1);
            }
        }
        EXPECT_EQ(moved, 1);
        // The line passes through the new cube: its centre lies within half a diagonal of it.
        const V centre(s.Cube[0] + 0.5f, s.Cube[1] + 0.5f, s.Cube[2] + 0.5f);
        // Half the diagonal of a unit cube is sqrt(3) / 2, about 0.866, so 0.87 leaves only
        // rounding slack. The direction is normalised because it is not of unit length here.
        EXPECT_LT(PToRay(centre, start, dir.ToNormal()), 0.87f);
    }
}

// With no axis to advance on, a step has to leave the cube as it was, without a division by zero
// sending it elsewhere.
TEST(CubeStepper, ZeroDirectionStandsStill) {
    CubeStepper s;
    s.Init(V(1.5f, 1.5f, 1.5f), V(0, 0, 0));
    s.Step();
    EXPECT_EQ(s.Cube[0], 1);
    EXPECT_EQ(s.Cube[1], 1);
    EXPECT_EQ(s.Cube[2], 1);
}

TEST(PToRay, DistanceFromTheLine) {
    EXPECT_FLOAT_EQ(PToRay(V(3, 4, 0), V(0, 0, 0), V(1, 0, 0)), 4);
    // The point lies behind the start, at offset (-3, 0, 3). Dropping the part along x leaves 3,
    // so the line runs both ways; a ray cut off at its start would give sqrt(18), about 4.24.
    EXPECT_FLOAT_EQ(PToRay(V(-3, 0, 5), V(0, 0, 2), V(1, 0, 0)), 3);
}

// A uniform solid cell with empty space around it.
VolumeCell* SolidCell(VolumeObject& v, int x, int y, int z) {
    VolumeCell* c = v.GetCell(x, y, z, true, false, false);
    c->Uniform = 65535;
    // The low eight flags are cleared first, so that VCF_INSIDE is the only one of them left and
    // agrees with the full uniform density.
    c->ClearFlags(0xFF);
    c->SetFlags(VCF_INSIDE);
    return c;
}

// The cell at index 1 begins at x = 8, which makes the entry 28 away from x = -20: a reach of 27
// falls just short. Each checked failure must also leave the point as passed in, since callers use
// the same variable for start and result.
TEST(ScanRay, MissesAndFarEntriesFail) {
    VolumeObject v;
    SolidCell(v, 1, 0, 0);
    V p(-20, 30, 4);
    EXPECT_FALSE(v.ScanRay(p, V(1, 0, 0), 1000)) << "passes above the box";
    EXPECT_EQ(p, V(-20, 30, 4));
    p = V(-20, 4, 4);
    EXPECT_FALSE(v.ScanRay(p, V(1, 0, 0), 27)) << "box entry 28 away";
    EXPECT_EQ(p, V(-20, 4, 4));
    EXPECT_FALSE(v.ScanRay(p, V(0, 0, 0), 1000)) << "a zero direction is refused";
    EXPECT_FALSE(v.ScanRay(p, V(std::numeric_limits<float>::quiet_NaN(), 0, 0), 1000));
    VolumeObject empty;
    EXPECT_FALSE(empty.ScanRay(p, V(1, 0, 0), 1000));
}

TEST(ScanRay, UniformSolidCellIsHitAtItsFirstVoxelCube) {
    VolumeObject v;
    SolidCell(v, 1, 0, 0);
    // The fractions in y and z tell the two possible results apart: a point on the ray would keep
    // 4.3 and 4.6, while the cube's corner has 4 for both.
    V p(-20, 4.3f, 4.6f);
    ASSERT_TRUE(v.ScanRay(p, V(1, 0, 0), 1000));
    // Both refinement samples lie in the uniform cell: the result is the voxel cube's corner.
    EXPECT_EQ(p, V(8, 4, 4));
}

TEST(ScanRay, FindsTheSphereSurfaceFromOutsideAndFromWithin) {
    VolumeObject v;
    // Centre 32 and radius 20 put the surface at 12 and 52 on each axis. The rays below run up to
    // 0.6 off the axis, which shifts the hit by 0.36 / 40 or so per coordinate, far inside the
    // tolerance of 0.15.
    surftest::MakeSphere(v, 32, 20, 0, 7);
    struct Case {
        V start, dir;
        V expected;
    } cases[] = {
        {V(-30, 32.2f, 31.7f), V(1, 0, 0), V(12, 32.2f, 31.7f)},
        {V(32.1f, 90, 32.3f), V(0, -1, 0), V(32.1f, 52, 32.3f)},
        {V(32, 32.4f, 32.6f), V(0, 0, 1), V(32, 32.4f, 52)},  // from the centre, through full cells
    };
    for (const Case& c : cases) {
        V p = c.start;
        ASSERT_TRUE(v.ScanRay(p, c.dir, 1000));
        EXPECT_NEAR(comms::cVec3::Distance(p, c.expected), 0, 0.15f) << p.x << " " << p.y << " " << p.z;
    }
    // A diagonal ray lands on the sphere too.
    V p(0, 0, 0);
    // This ray aims at the centre, about 55.4 away, so the hit is checked by its distance from the
    // centre rather than by coordinates.
    const V dir = V(1, 1, 1).ToNormal();
    ASSERT_TRUE(v.ScanRay(p, dir, 1000));
    EXPECT_NEAR(comms::cVec3::Distance(p, V(32, 32, 32)), 20, 0.15f);
}

TEST(ScanRay, ReadsThePreEditState) {
    VolumeObject v;
    surftest::MakeSphere(v, 32, 20, 0, 7);
    // An edit fills the cells the ray would meet first; their backups still hold the sphere.
    for (int cy = 0; cy <= 7; ++cy)
        for (int cz = 0; cz <= 7; ++cz) {
            // The backup has to be taken before the densities are overwritten, or it would hold
            // the edit too. These cells cover x from 0 to 8, in front of the sphere's surface at
            // 12, so a scan of the edited densities would stop much too early.
            VolumeCell* c = v.GetCell(0, cy, cz, false, true, false);
            c->Explicit(3, false);
            std::fill(c->Vox, c->Vox + kCellSamples, 65535);
        }
    V p(-30, 32.2f, 31.7f);
    ASSERT_TRUE(v.ScanRay(p, V(1, 0, 0), 1000));
    EXPECT_NEAR(p.x, 12, 0.15f);
}

// The volume is registered both in the layer tree and in the list of visible volumes, with
// identity matrices, so that world and volume coordinates agree in the expectations.
class Marches : public ::testing::Test {
protected:
    void SetUp() override {
        volume = new VolumeObject;
        surftest::MakeSphere(*volume, 32, 20, 0, 7);
        VTree.Add(volume);
        CurVTree = &VTree;
        VORenderQueue e{};
        e.Volume = volume;
        e.M = comms::cMat4::Identity;
        e.InvM = comms::cMat4::Identity;
        VORenderQueue::LastVisTree.Add(e);
    }
    void TearDown() override {
        // The list is static and holds a pointer to this test's volume, so an entry left here
        // would carry over into the next test.
        VORenderQueue::LastVisTree.NValues = 0;
        VTree.reset_class(&VTree);
    }
    VolumeObject* volume = nullptr;
};

TEST_F(Marches, GradientMarchesFindTheSurfaceOnEitherSide) {
    enum Scan { Grad, GradSm, Cells };
    struct Case {
        const char* name;
        Scan scan;
        V start, dir;
        float expectedX, tolerance;
    } cases[] = {
        {"inside, forward", Grad, V(44, 32, 32), V(3, 0, 0), 52, 0.1f},
        {"outside, against dir", Grad, V(56, 32, 32), V(1, 0, 0), 52, 0.1f},
        {"forward fails, backward finds", Grad, V(49, 32, 32), V(-1, 0, 0), 52, 0.1f},
        {"smoothed", GradSm, V(44, 32, 32), V(1, 0, 0), 52, 0.6f},
        {"normal-guided", Cells, V(55, 32, 32), V(1, 0, 0), 52, 0.6f},
    };
    // The surface is at x = 52. From 49 towards -x a reach of 20 ends at 29, still inside because
    // the far side is at 12, so only the backward march can succeed. The first case has a
    // direction of length 3, which must not stretch the result.
    for (const Case& c : cases) {
        V p = c.start;
        const bool found = c.scan == Grad     ? volume->ScanCellsGrad(p, c.dir, 20)
                           : c.scan == GradSm ? volume->ScanCellsGradSm(p, c.dir, 20)
                                              : volume->ScanCells(p, c.dir, 20);
        ASSERT_TRUE(found) << c.name;
        EXPECT_NEAR(p.x, c.expectedX, c.tolerance) << c.name;
        EXPECT_NEAR(p.y, 32, 0.01f) << c.name;
    }
}

TEST_F(Marches, FailuresLeaveThePointAlone) {
    V p(44, 32, 32);
    EXPECT_FALSE(volume->ScanCellsGrad(p, V(1, 0, 0), 0.1f)) << "no step";
    // Twelve steps cover x from 41 to 47 in both directions together, while the surface is 8 away.
    EXPECT_FALSE(volume->ScanCellsGrad(p, V(1, 0, 0), 3)) << "12 steps of 0.25 reach neither side";
    V unbounded(44, 32, 32);
    // FLT_MAX / 0.25 overflows a float, so the step count cannot simply be that quotient.
    ASSERT_TRUE(volume->ScanCellsGrad(unbounded, V(1, 0, 0), FLT_MAX)) << "an unbounded reach takes the most steps";
    EXPECT_NEAR(unbounded.x, 52, 0.1f);
    EXPECT_EQ(p, V(44, 32, 32));
    V far(32, 32, 32);
    EXPECT_FALSE(volume->ScanCells(far, V(0, 0, 1), 1)) << "at the centre the gradient is zero: the grad march is too short";
    EXPECT_EQ(far, V(32, 32, 32));
    // With the tree and the list both emptied, a march has no density to sample and must report
    // failure. TearDown repeats the two resets, so they also have to work on an emptied tree.
    VTree.reset_class(&VTree);
    VORenderQueue::LastVisTree.NValues = 0;
    VolumeObject lone;
    V q(44, 32, 32);
    EXPECT_FALSE(lone.ScanCellsGrad(q, V(1, 0, 0), 20));
    EXPECT_FALSE(lone.ScanCellsGradSm(q, V(1, 0, 0), 20));
    EXPECT_FALSE(lone.ScanCells(q, V(1, 0, 0), 20));
    EXPECT_EQ(q, V(44, 32, 32));
}

TEST_F(Marches, StartOnTheSurfaceCountsAsInside) {
    // Density exactly 32768 at (52, 32, 32) on the sphere with an 8192-per-voxel ramp: the march
    // goes along dir and finds the outside a quarter voxel on.
    V p(52, 32, 32);
    // The test rests on this exact value, hence the assertion before the march. A quarter voxel
    // outwards the ramp gives 32768 - 2048 = 30720, the first sample on the other side.
    ASSERT_EQ(volume->GetInterpValueThrough(p, false), 32768.0f);
    ASSERT_TRUE(volume->ScanCellsGrad(p, V(1, 0, 0), 20));
    EXPECT_GE(p.x, 52.0f);
    EXPECT_LE(p.x, 52.25f);
}

TEST_F(Marches, IntoTheSolidTheNormalMarchIsTheGradientMarch) {
    V a(55, 32.5f, 31.5f), b = a;
    ASSERT_TRUE(volume->ScanCells(a, V(-1, 0, 0), 10));
    // The reach is multiplied by Scale here but not for ScanCells, which gives both marches the
    // same length. The points can then be compared exactly, without a tolerance.
    ASSERT_TRUE(volume->ScanCellsGrad(b, V(-1, 0, 0), 10 * volume->Scale));
    EXPECT_EQ(a, b);
}

} // namespace
