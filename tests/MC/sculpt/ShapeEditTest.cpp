// Shape-function edits: the combination table, the search for the cells a shape reaches, the
// intersect clearing, the scratch-block variant, the weighted form and the threads' independence.
#include "SculptFixture.h"

#include "MC/sculpt/BrushGlobals.h"
#include "MC/volume/VolumeBitSet.h"

#include <tbb/global_control.h>
#include <tbb/info.h>

#include <limits>

using namespace sculpttest;

namespace {

// One row of the table: the operation (0 union, 1 subtraction, 2 intersection), the density before
// the edit, the constant shape value and the density that must come out.
struct Combination {
    bool add;
    int subtract;
    unsigned short old;
    float f;
    unsigned short expected;
    int scratchExpected = -1;  // the scratch-block body, where it differs: intersect subtracts there
};

// Asks the volume's mark set, which is a separate record from the VCF_DIRTY flag of the cell; a
// test that cares about both has to check both.
bool Dirty(VolumeObject& v, int x, int y, int z) { return v.DirtyCells.get(tri_DWORD{x, y, z}, 0, false) != nullptr; }

} // namespace

// The shape value is clamped to 0..1, scaled by 65535 and truncated, so 0.5 gives 32767. Union
// keeps the larger density, subtraction the smaller of the old one and 65535 - 32767 = 32768,
// intersection the smaller of old and shape. With add set, operations 1 and 2 take the shape off
// the old density and stop at 0: 40000 - 32767 = 7233, while 1000 - 32767 gives 0. NaN counts as
// 0, so it leaves a union alone and empties an intersection.
TEST(ShapeEdit, CombinationTableAndShapeValues) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Combination cases[] = {
        {false, 0, 1000, 0.5f, 32767},  {false, 0, 40000, 0.5f, 40000}, {false, 1, 40000, 0.5f, 32768},
        {false, 1, 1000, 0.5f, 1000},   {false, 2, 40000, 0.5f, 32767, 32768}, {false, 2, 1000, 0.5f, 1000},
        {true, 0, 1000, 0.5f, 32767},   {true, 1, 40000, 0.5f, 7233},   {true, 2, 40000, 0.5f, 7233},
        {true, 1, 1000, 0.5f, 0},       {false, 0, 1000, -0.5f, 1000},  {false, 0, 1000, 1.5f, 65535},
        {false, 0, 1000, nan, 1000},    {false, 1, 1000, -2.f, 1000},   {false, 2, 1000, 7.f, 1000, 0},
        {false, 1, 30000, 1.5f, 0},     {false, 0, 0, 1.f, 65535},      {false, 2, 1000, nan, 0, 1000},
        {false, 2, 1000, -2.f, 0, 1000},
    };
    for (const Combination& c : cases) {
        VolumeObject v;
        VolumeCell* cell = v.GetCell(0, 0, 0, true, false, false);
        // The uniform value has to be in place before Explicit builds the block, because the
        // expected results rely on the samples starting at c.old.
        cell->Uniform = c.old;
        cell->Explicit(1, false);
        // The per-cell bodies take only cell coordinates; the shape, the add flag and the
        // operation reach them through globals, which must be set before either call.
        Constant = c.f;
        global_vc_fn = ConstantShape;
        global_vc_add = c.add;
        global_vc_Subtract = c.subtract;
        v.CreateFuncShapeInCell(0, 0, 0);
        // Shape and old density are constant over the cell, so a single sample stands for the
        // whole block.
        EXPECT_EQ(cell->Vox[100], c.expected) << c.add << " " << c.subtract << " " << c.old << " " << c.f;
        EXPECT_EQ(cell->HasFlags(VCF_KEPT), true) << "a uniform block is kept for the caller to release";
        // The scratch-block body reads the uniform value of a cell without a block.
        VolumeCell* plain = v.GetCell(1, 0, 0, true, false, false);
        plain->Uniform = c.old;
        // This body writes into a block supplied by its caller, so the test allocates it, frees it
        // afterwards and clears the pointer itself, and the cell's own Vox must stay null.
        plain->TempVox = v.AllocVox();
        v.CreateFuncShapeInCellUsingTemp(1, 0, 0);
        // The marker is -1 because 0 is a real expectation: with intersect and f = 7 the shape
        // clamps to 1, and subtracting it leaves 0 where the ordinary body keeps 1000.
        EXPECT_EQ(plain->TempVox[100], c.scratchExpected < 0 ? c.expected : c.scratchExpected)
            << c.add << " " << c.subtract << " " << c.old << " " << c.f;
        EXPECT_EQ(plain->Vox, nullptr);
        v.FreeVox(plain->TempVox);
        plain->TempVox = nullptr;
    }
}

// With radius 12 the shape is 0.5 + (12 - d) / 2, which is full up to distance 11, one half at 12
// and 0 from 13 on. Voxel z = 32 lies at distance 12 and gets 32767; z = 34 lies at 14 and gets
// nothing.
TEST(ShapeEdit, UnionStampsABallAndReleasesFullBlocks) {
    VolumeObject v;
    BallCentre = comms::cVec3(20, 20, 20);
    BallRadius = 12;
    v.CreateFuncShape(Ball, BallCentre, BoxAround(BallCentre, BallRadius), 0, false, false, false);
    EXPECT_EQ(v.GetPreciseValue(20, 20, 20, nullptr), 65535);
    EXPECT_EQ(v.GetPreciseValue(20, 20, 32, nullptr), 65535 / 2);
    EXPECT_EQ(v.GetPreciseValue(20, 20, 34, nullptr), 0);
    // Cell (2, 2, 2) (voxels 16..24) lies wholly inside the ball: no block, uniform full.
    const VolumeCell* inner = v.FindCell(2, 2, 2);
    // The farthest corner of this cell is 4 voxels from the centre on each axis, a distance of
    // about 6.9, so every sample is full and the block can give way to a uniform value.
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->Vox, nullptr);
    EXPECT_EQ(inner->Uniform, 65535);
    EXPECT_TRUE(Dirty(v, 2, 2, 2));
    EXPECT_NE(inner->Backup, nullptr) << "every edited cell is backed up";
    EXPECT_TRUE(NoScratch(v));
    // The per-cell body leaves VCF_KEPT set, as the table test shows; a whole edit must have
    // cleared it on every cell by the time it returns.
    ForEachCell(v, [](const tri_DWORD&, const VolumeCell* c) { EXPECT_FALSE(c->HasFlags(VCF_KEPT)); });
}

TEST(ShapeEdit, UnionNeverLowersAndSubtractNeverRaises) {
    for (int subtract : {0, 1}) {
        VolumeObject v;
        // The densities scatter over the 16-bit range but depend only on voxel coordinates, so
        // overlapping samples of neighbouring cells agree and both passes start from the same
        // volume.
        FillCells(v, 0, 4, [](int x, int y, int z) { return (x * 7919 + y * 104729 + z * 1299709) & 0xFFFF; });
        const auto before = Snapshot(v);
        BallCentre = comms::cVec3(18, 19, 20);
        BallRadius = 9;
        v.CreateFuncShape(Ball, BallCentre, BoxAround(BallCentre, BallRadius), subtract, false, false, false);
        const auto after = Snapshot(v);
        int changed = 0;
        for (const auto& [key, samples] : before) {
            const auto& now = after.at(key);
            for (int i = 0; i < kCellSamples; ++i) {
                if (subtract == 0) {
                    EXPECT_GE(now[i], samples[i]);
                } else {
                    EXPECT_LE(now[i], samples[i]);
                }
                changed += now[i] != samples[i];
            }
        }
        // The ball holds roughly 3050 voxels, so this loose bound catches an edit that does
        // nothing, which the two inequalities alone would accept.
        EXPECT_GT(changed, 1000) << subtract;
    }
}

// The shape falls to 0 at distance 2, so the ball touches only voxels 3..5 in x and y and 4..6 in
// z. No sample on a cell face sees it, and a search going by faces alone would miss the edit.
TEST(ShapeEdit, BallInsideOneCellReachesNoFaceButStillChangesItsCell) {
    VolumeObject v;
    FillCells(v, 0, 1, [](int, int, int z) { return z < 4 ? 65535 : 0; });
    auto expected = Snapshot(v);
    BallCentre = comms::cVec3(4, 4, 5);
    BallRadius = 1;
    v.CreateFuncShape(Ball, BallCentre, BoxAround(BallCentre, BallRadius), 0, false, false, false);
    // The ball lies wholly inside cell (0, 0, 0): only that cell changes, by the union with the ball.
    std::vector<unsigned short>& cell = expected[Key{0, 0, 0}];
    for (int k = 0; k < 9; ++k)
        for (int j = 0; j < 9; ++j)
            for (int i = 0; i < 9; ++i) {
                const float b = std::clamp(Ball(comms::cVec3(float(i), float(j), float(k))), 0.f, 1.f);
                unsigned short& d = cell[CellSampleIndex(i, j, k)];
                // Repeats the edit's clamp, scaling and truncation so that the comparison can be
                // exact: at distance 1 the ball gives 0.5, hence 32767, and the larger density
                // wins.
                d = std::max<unsigned short>(d, static_cast<unsigned short>(b * 65535));
            }
    EXPECT_EQ(Snapshot(v), expected);
    // These are still the 2 x 2 x 2 filled cells: the edit may not leave new neighbours behind.
    EXPECT_EQ(v.GetCellCount(), 8);
    EXPECT_TRUE(v.FindCell(0, 0, 0)->GetFlags() & VCF_DIRTY);
}

// Unlike the other operations, intersection also changes cells the shape never touches. The ball
// fades out 7 voxels from (12, 12, 12) while cell (5, 5, 5) starts at voxel 40, yet that cell must
// end up empty, with a backup taken before the clearing.
TEST(ShapeEdit, IntersectEmptiesEveryUnreachedCellWithBackupAndMark) {
    VolumeObject v;
    FillCells(v, 0, 5, [](int, int, int) { return 65535; });
    BallCentre = comms::cVec3(12, 12, 12);
    BallRadius = 6;
    v.CreateFuncShape(Ball, BallCentre, BoxAround(BallCentre, BallRadius), 2, false, false, false);
    EXPECT_EQ(v.GetPreciseValue(12, 12, 12, nullptr), 65535);
    EXPECT_EQ(v.GetPreciseValue(12, 12, 18, nullptr), 32767);
    EXPECT_EQ(v.GetPreciseValue(12, 12, 20, nullptr), 0);
    const VolumeCell* far = v.FindCell(5, 5, 5);
    ASSERT_NE(far, nullptr);
    EXPECT_EQ(far->Vox, nullptr);
    EXPECT_EQ(far->Uniform, 0);
    EXPECT_NE(far->Backup, nullptr);
    EXPECT_EQ(far->Backup->Uniform, 65535);
    EXPECT_TRUE(Dirty(v, 5, 5, 5));
    ForEachCell(v, [](const tri_DWORD&, const VolumeCell* c) { EXPECT_FALSE(c->GetFlags() & 0x80); });
}

TEST(ShapeEdit, UnchangedCellsGetNoMarkAndKnownFieldsStopTheSearch) {
    VolumeObject v;
    // Cells -2..2 cover voxels -16..24, so the ball about the origin lies wholly in full cells and
    // also crosses into negative cell coordinates.
    FillCells(v, -2, 2, [](int, int, int) { return 65535; });
    BallCentre = comms::cVec3(0, 0, 0);
    BallRadius = 7;
    v.CreateFuncShape(Ball, BallCentre, BoxAround(BallCentre, BallRadius), 0, false, false, false);
    bool anyDirty = false;
    ForEachCell(v, [&](const tri_DWORD& k, const VolumeCell* c) { anyDirty |= c->HasFlags(VCF_DIRTY) || Dirty(v, k.x, k.y, k.z); });
    EXPECT_FALSE(anyDirty) << "a full volume is not changed by a union";
    VolumeObject w;
    FillCells(w, -2, 2, [](int, int, int) { return 65535; });
    w.CreateFuncShape(Ball, BallCentre, BoxAround(BallCentre, BallRadius), 0, false, true, false);
    ForEachCell(w, [](const tri_DWORD&, const VolumeCell* c) { EXPECT_EQ(c->Backup, nullptr) << "checkOld edits no cell"; });
}

TEST(ShapeEdit, ScratchBlocksGiveTheSameUnion) {
    BallCentre = comms::cVec3(13, 11, 9);
    BallRadius = 10;
    VolumeObject a, b;
    FillCells(a, 0, 3, [](int x, int, int) { return x * 1000; });
    FillCells(b, 0, 3, [](int x, int, int) { return x * 1000; });
    a.CreateFuncShape(Ball, BallCentre, BoxAround(BallCentre, BallRadius), 0, false, false, false);
    b.CreateFuncShape(Ball, BallCentre, BoxAround(BallCentre, BallRadius), 0, false, false, true);
    // The ball reaches z = -1, below the filled cells, so cells get created there. The two forms
    // may differ in the empty cells they leave, which is why all-zero cells are dropped first.
    EXPECT_EQ(WithoutEmpty(Snapshot(a)), WithoutEmpty(Snapshot(b)));
    EXPECT_TRUE(NoScratch(b));
}

TEST(ShapeEdit, ListFormSearchesFromTheGivenCells) {
    VolumeObject v;
    BallCentre = comms::cVec3(40, 4, 4);
    BallRadius = 5;
    // The start cell is listed twice, which the search has to accept. It begins at voxel 40, so x
    // = 36 belongs to cell 4 and is filled only if the search spreads to neighbours.
    comms::cList<tri_DWORD> start;
    start.Add(tri_DWORD{5, 0, 0});
    start.Add(tri_DWORD{5, 0, 0});
    v.CreateFuncShape(Ball, start, 0, false, false, false);
    EXPECT_EQ(v.GetPreciseValue(40, 4, 4, nullptr), 65535);
    EXPECT_EQ(v.GetPreciseValue(36, 4, 4, nullptr), 65535);
}

TEST(ShapeEdit, SameResultOnOneThreadAndAllCores) {
    auto run = [](int threads) {
        // The limit holds only while this object lives, so it has to exist before the first edit
        // and last through the final one.
        tbb::global_control limit(tbb::global_control::max_allowed_parallelism, threads);
        VolumeObject v;
        MakeSphere(v, 24, 16, 0, 5);
        BallCentre = comms::cVec3(24, 24, 40);
        BallRadius = 8;
        v.CreateFuncShape(Ball, BallCentre, BoxAround(BallCentre, BallRadius), 1, false, false, false);
        // Ball reads the global centre while an edit runs, so the centre may move only after the
        // previous CreateFuncShape has returned.
        BallCentre = comms::cVec3(24, 8, 24);
        v.CreateFuncShape(Ball, BallCentre, BoxAround(BallCentre, BallRadius), 0, false, false, true);
        return Snapshot(v);
    };
    EXPECT_EQ(run(1), run(static_cast<int>(tbb::info::default_concurrency())));
}

namespace {

// The keys of a cell table or mark set in node order, that is in the order they were added.
template <class Table>
std::vector<Key> InNodeOrder(Table& t) {
    std::vector<Key> out;
    hash_context ctx;
    t.start_scan(ctx);
    for (int n = t.next_i(ctx); n >= 0; n = t.next_i(ctx)) {
        const tri_DWORD k = *t.key(n);
        out.emplace_back(k.x, k.y, k.z);
    }
    return out;
}

} // namespace

// A dab of many cells, whose search runs over several rings of candidates: the cells are
// created, and marked for extraction, in the same order whatever the number of threads.
TEST(ShapeEdit, SameCellAndMarkOrderOnOneThreadAndAllCores) {
    // Snapshot returns a sorted map and hides the order in which cells were added, so the node
    // order of both tables is kept beside it.
    struct Result {
        std::map<Key, std::vector<unsigned short>> samples;
        std::vector<Key> cells, dirty;
    };
    auto run = [](int threads, int subtract) {
        tbb::global_control limit(tbb::global_control::max_allowed_parallelism, threads);
        VolumeObject v;
        MakeSphere(v, 40, 24, 1, 8);
        BallCentre = comms::cVec3(40, 40, 64);
        // The ball spans z 44..84 while the filled cells end at voxel 72, so the union has to
        // create cells as well as edit existing ones.
        BallRadius = 20;
        v.CreateFuncShape(Ball, BallCentre, BoxAround(BallCentre, BallRadius), subtract, false, false, false);
        return Result{Snapshot(v), InNodeOrder(v.Cells), InNodeOrder(v.DirtyCells)};
    };
    for (int subtract : {0, 1}) {
        const Result one = run(1, subtract), all = run(static_cast<int>(tbb::info::default_concurrency()), subtract);
        // Guards the order checks below, since two empty or very short lists would match too
        // easily.
        EXPECT_GT(one.dirty.size(), 100u) << subtract;
        EXPECT_EQ(one.samples, all.samples) << subtract;
        EXPECT_EQ(one.cells, all.cells) << subtract;
        EXPECT_EQ(one.dirty, all.dirty) << subtract;
    }
}

namespace {
// Both components are equal on either side of x = 20, so the test does not depend on which one is
// the weight.
comms::cVec2 Slab(comms::cVec3 p) { return p.x < 20 ? comms::cVec2(1, 1) : comms::cVec2(0, 0); }
} // namespace

TEST(ShapeEdit, WeightedFormRefusesARangeOfAHundredCells) {
    // A maximum of 780 gives floor(784 / 8) = 98 and is accepted; 788 gives floor(792 / 8) = 99
    // and is refused, which leaves the density at x = 10 untouched.
    struct Case {
        float maxX;
        bool edited;
    };
    // Border 4: cells floor(0 / 8) .. floor((max + 4) / 8), plus two.
    for (const Case& c : {Case{780, true}, Case{788, false}}) {
        VolumeObject v;
        v.CreateFuncShapeWeighted(Slab, comms::cVec3::Zero, AABoundBox{comms::cVec3(4, 4, 4), comms::cVec3(c.maxX, 12, 12)},
                                  false, false);
        EXPECT_EQ(v.GetPreciseValue(10, 6, 6, nullptr) == 65535, c.edited) << c.maxX;
        EXPECT_EQ(v.GetPreciseValue(30, 6, 6, nullptr), 0);
    }
    VolumeObject s;
    FillCells(s, 0, 1, [](int, int, int) { return 65535; });
    // With the fourth argument true the same slab is subtracted. Both filled cells end at voxel
    // 16, inside the slab's x < 20, so nothing of them remains.
    s.CreateFuncShapeWeighted(Slab, comms::cVec3::Zero, AABoundBox{comms::cVec3(0, 0, 0), comms::cVec3(16, 16, 16)}, true, false);
    EXPECT_EQ(s.GetPreciseValue(10, 6, 6, nullptr), 0);
    EXPECT_EQ(s.GetPreciseValue(16, 6, 6, nullptr), 0);
    EXPECT_EQ(s.GetPreciseValue(10, 6, 6, nullptr, true), 65535) << "the backup keeps the old densities";
}
