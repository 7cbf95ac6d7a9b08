// Smoothing dabs and their modes, whole-volume smoothing, the pinch dab and the hull.
#include "SculptFixture.h"

#include "MC/sculpt/BrushGlobals.h"
#include "MC/sculpt/VoxelSculptToolState.h"
#include "framework/core/cMath.h"
#include "ui/tools/ModificatorState.h"
#include "ui/tools/PenFrameState.h"

#include <tbb/global_control.h>
#include <tbb/info.h>

using namespace sculpttest;

namespace {

// A noisy sphere: the smoothing has something to do everywhere near the surface.
void NoisySphere(VolumeObject& v) {
    FillCells(v, 0, 3, [](int x, int y, int z) {
        // The sum is taken modulo 9000 and shifted, so the noise lies in -4500..4499 and depends
        // on the coordinates alone: voxel (1, 0, 0) gets 7919 - 4500 = 3419. Repeatable noise lets
        // separately filled volumes be compared sample by sample.
        const int noise = ((x * 7919 + y * 104729 + z * 1299709) % 9000) - 4500;
        return std::clamp(int(SphereDensity(float(x), float(y), float(z), 16, 10)) + noise, 0, 65535);
    });
}

// Counts samples cell by cell, so a border sample stored in two cells counts in both. Cells found
// only in b are ignored, while a cell of a that is absent from b makes at() throw.
int CountDifferences(const std::map<Key, std::vector<unsigned short>>& a, const std::map<Key, std::vector<unsigned short>>& b,
                     int sign) {
    int n = 0;
    for (const auto& [key, before] : a) {
        const auto& after = b.at(key);
        for (int i = 0; i < kCellSamples; ++i) {
            const int d = int(after[i]) - int(before[i]);
            // Sign 0 counts every change, 1 only rises and -1 only falls: 100 turning into 90
            // gives d = -10, and -10 * -1 > 0 counts as a fall.
            if (sign == 0 ? d != 0 : d * sign > 0) ++n;
        }
    }
    return n;
}

} // namespace

TEST(Smoothing, RaiseOnlyAndLowerOnlyModes) {
    SurfaceModificatorState::Pressure = 1;
    struct Case {
        int mode;
        float bias;
    };
    // Mode 1 runs with biases of both signs, because the one-way rule has to hold whatever the
    // bias is.
    for (const Case& c : {Case{1, 0}, Case{-1, 0}, Case{1, 3}, Case{-1, 2}, Case{1, -2}, Case{0, 0}}) {
        VolumeObject v;
        NoisySphere(v);
        const auto before = Snapshot(v);
        comms::cMath::Randomize(7);
        v.PerformSmoothing(comms::cVec3(16, 16, 16), 14, c.bias, c.mode);
        const auto after = Snapshot(v);
        EXPECT_GT(CountDifferences(before, after, 0), 500) << c.mode << " " << c.bias;
        if (c.mode != 0) {
            // The negated mode counts changes in the forbidden direction, so raise-only (1) looks
            // for falls. Mode 0 would turn this into a count of all changes, hence the guard.
            EXPECT_EQ(CountDifferences(before, after, -c.mode), 0) << c.mode << " " << c.bias;
        }
        EXPECT_TRUE(NoScratch(v));
        EXPECT_GE(global_sm_add, -4.f);
    }
}

TEST(Smoothing, BiasIsClampedAndStepFollowsTheOptions) {
    VolumeObject v;
    NoisySphere(v);
    v.PerformSmoothing(comms::cVec3(16, 16, 16), 4, -9, 0);
    EXPECT_EQ(global_sm_add, -4.f);
    EXPECT_EQ(global_smooth_step, 1);
    v.PerformSmoothing(comms::cVec3(16, 16, 16), 4, 30, 0);
    EXPECT_EQ(global_sm_add, 16.f);
    VoxelSculptToolState::AccurateSmoothing = true;
    // The step has to stay at 1 over repeated dabs, not just on the first one.
    for (int n = 0; n < 5; ++n) {
        v.PerformSmoothing(comms::cVec3(16, 16, 16), 4, 0, 0);
        EXPECT_EQ(global_smooth_step, 1);
    }
    // The option is static and would otherwise carry over into later tests.
    VoxelSculptToolState::AccurateSmoothing = false;
}

TEST(Smoothing, DabInEmptySpaceCreatesMarkedCellsAndChangesNothing) {
    VolumeObject v;
    v.PerformSmoothing(comms::cVec3(100, 100, 100), 5, 0, 0);
    // The dab spans 95..105 and a cell is 8 voxels wide, so 95 / 8 = 11 and 105 / 8 = 13 give 3
    // cells per axis and 3 * 3 * 3 = 27.
    EXPECT_EQ(v.GetCellCount(), 27) << "cells 11..13 on every axis";
    ForEachCell(v, [&](const tri_DWORD& k, const VolumeCell* c) {
        EXPECT_EQ(c->Vox, nullptr);
        EXPECT_EQ(c->Uniform, 0);
        EXPECT_NE(v.DirtyCells.get(k, 0, false), nullptr);
    });
}

TEST(Smoothing, TotalSmoothWithoutPassesDoesNothing) {
    for (int passes : {0, -3}) {
        VolumeObject v;
        NoisySphere(v);
        const auto before = Snapshot(v);
        v.TotalSmooth(passes);
        EXPECT_EQ(Snapshot(v), before);
        EXPECT_TRUE(NoScratch(v));
        // A call without passes must not even take backups.
        ForEachCell(v, [](const tri_DWORD&, const VolumeCell* c) { EXPECT_EQ(c->Backup, nullptr); });
    }
}

TEST(Smoothing, TotalSmoothAveragesTheSixNeighbours) {
    VolumeObject v;
    NoisySphere(v);
    const auto before = Snapshot(v);
    v.TotalSmooth(1);
    const auto after = Snapshot(v);
    // Voxel (12, 13, 14) of cell (1, 1, 1): all six neighbours lie inside that cell's block.
    const auto& b = before.at(Key{1, 1, 1});
    // Takes indices local to the cell, which starts at voxel 8: 12 - 8 = 4, 13 - 8 = 5, 14 - 8 =
    // 6.
    auto at = [&](int i, int j, int k) { return int(b[CellSampleIndex(i, j, k)]); };
    const int sum = at(3, 5, 6) + at(5, 5, 6) + at(4, 4, 6) + at(4, 6, 6) + at(4, 5, 5) + at(4, 5, 7);
    // The expected value uses only samples from before the pass, so a pass that read neighbours it
    // had already smoothed would fail here. The integer division drops the remainder.
    EXPECT_EQ(after.at(Key{1, 1, 1})[CellSampleIndex(4, 5, 6)], sum / 6);
    EXPECT_TRUE(NoScratch(v));
    // Two passes, a dab, a pinch and a hull on one thread and on all cores agree.
    auto twice = [](int threads) {
        // The limit holds until the lambda returns, so it covers every edit made on w.
        tbb::global_control limit(tbb::global_control::max_allowed_parallelism, threads);
        VolumeObject w;
        NoisySphere(w);
        w.TotalSmooth(2);
        comms::cMath::Randomize(3);
        w.PerformSmoothing(comms::cVec3(12, 16, 20), 7, 0.5f, 0);
        w.PerformPinchVox(comms::cVec3(20, 16, 12), 6, comms::cVec3::Zero, comms::cVec3::Zero, 6, comms::cVec3::Zero, 2,
                          comms::cVec3(1, 0, 0));
        w.MakeHull(2);
        return Snapshot(w);
    };
    EXPECT_EQ(twice(1), twice(static_cast<int>(tbb::info::default_concurrency())));
}

TEST(Pinch, DrawsTheFieldTowardsTheCentre) {
    VolumeObject v;
    FillCells(v, 0, 3, [](int x, int, int) { return x < 16 ? 65535 : 0; });
    const auto before = Snapshot(v);
    v.PerformPinchVox(comms::cVec3(16, 16, 16), 6, comms::cVec3::Zero, comms::cVec3(16, 16, 16), 6, comms::cVec3::Zero, 0,
                      comms::cVec3::Zero);
    EXPECT_EQ(Snapshot(v), before) << "amount 0 and no move resample the field where it was";
    // With the move of -3 the voxel at x = 16 reads the field at 16 - 3 = 13, which is solid, so
    // the material shifts towards +x.
    v.PerformPinchVox(comms::cVec3(16, 16, 16), 6, comms::cVec3::Zero, comms::cVec3(16, 16, 16), 6, comms::cVec3::Zero, 0,
                      comms::cVec3(-3, 0, 0));
    EXPECT_EQ(v.GetPreciseValue(16, 16, 16, nullptr), 65535) << "the centre now samples 3 voxels inside the solid";
    EXPECT_EQ(v.GetPreciseValue(28, 16, 16, nullptr), 0) << "outside the radius nothing moves";
    EXPECT_TRUE(NoScratch(v));
}

TEST(Hull, EmptiesTheSolidDeeperThanTheThickness) {
    VolumeObject v;
    FillCells(v, 0, 5, [](int x, int y, int z) {
        const bool inside = x >= 4 && x <= 44 && y >= 4 && y <= 44 && z >= 4 && z <= 44;
        return inside ? 65535 : 0;
    });
    v.MakeHull(3);
    EXPECT_EQ(vo_stp[0], 3);
    EXPECT_EQ(vo_stp[1], 2);
    EXPECT_EQ(vo_stp[2], 1);
    EXPECT_EQ(v.GetPreciseValue(24, 24, 24, nullptr), 0) << "all 26 neighbours full: emptied";
    EXPECT_EQ(v.GetPreciseValue(10, 24, 24, nullptr), 0);
    // Here 6 - 3 = 3 lies outside the box, which starts at 4. At x = 10 the nearest sample is 10 -
    // 3 = 7, still inside, so that voxel is emptied.
    EXPECT_EQ(v.GetPreciseValue(6, 24, 24, nullptr), 65535) << "an empty neighbour 3 voxels away keeps it";
    EXPECT_EQ(v.GetPreciseValue(24, 42, 24, nullptr), 65535);
    EXPECT_EQ(v.GetPreciseValue(24, 24, 24, nullptr, true), 65535) << "backed up before the cut";
    // This cell holds samples 24..32, whose neighbours span 21..35 and so stay within 4..44. The
    // whole block becomes empty.
    const VolumeCell* deep = v.FindCell(3, 3, 3);
    EXPECT_EQ(deep->Vox, nullptr) << "an emptied block is released";
    EXPECT_NE(v.DirtyCells.get(tri_DWORD{3, 3, 3}, 0, false), nullptr);
}
