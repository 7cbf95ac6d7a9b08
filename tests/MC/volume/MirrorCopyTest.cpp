// Mirroring and copying whole volumes: the in-place flip and its record, the symmetry command,
// plain and mirrored copies, the exchange of two cells and the axis swaps.
#include "LayerTreeFixture.h"

#include "MC/volume/CellScan.h"
#include "framework/platform/Main.h"
#include "ui/tools/PenFrameState.h"

#include <map>
#include <tuple>

namespace {

using Key = std::tuple<int, int, int>;

// Every cell's samples, its side bits and its vertices, by key.
struct Snapshot {
    // Filled through CopySamplesTo, so how a cell stores its samples is not recorded. A test that
    // cares about the storage form has to ask FilledVox itself.
    std::map<Key, std::vector<unsigned short>> samples;
    // Six floats per vertex, position and then normal. A cell without vertices gets no entry at
    // all, so a cell that loses or gains its mesh changes the map's keys too.
    std::map<Key, std::vector<float>> vertices;
    std::map<Key, std::vector<unsigned short>> indices;
};

Snapshot Take(VolumeObject& v) {
    Snapshot s;
    ForEachCell(v, [&](const tri_DWORD& k, const VolumeCell* c) {
        std::vector<unsigned short> out(kCellSamples);
        c->CopySamplesTo(out.data());
        const Key key{k.x, k.y, k.z};
        s.samples[key] = out;
        if (c->Attrib != nullptr) {
            for (int i = 0; i < c->Attrib->Vertices.NValues; ++i) {
                const MCVertex& m = c->Attrib->Vertices[i];
                // Plain float comparison suits sign flips: a normal component of 0 that comes back
                // as -0 still compares equal.
                for (float f : {m.Pos.x, m.Pos.y, m.Pos.z, m.N.x, m.N.y, m.N.z}) s.vertices[key].push_back(f);
            }
            for (int i = 0; i < c->Attrib->Indices.NValues; ++i) s.indices[key].push_back(c->Attrib->Indices[i]);
        }
    });
    return s;
}

// A cell with one triangle (indices 0, 1, 2) of vertices near its corner.
void AddTriangle(VolumeCell* c, const comms::cVec3& at) {
    c->AllocAttributes();
    for (int i = 0; i < 3; ++i) {
        MCVertex m{};
        m.Pos = at + comms::cVec3(static_cast<float>(i), static_cast<float>(2 * i), 0.5f);
        m.N = comms::cVec3(0.f, 0.6f, 0.8f);
        c->Attrib->Vertices.Add(m);
        c->Attrib->Indices.Add(static_cast<unsigned short>(i));
    }
}

class MirrorCopy : public VoxelScene {
protected:
    void SetUp() override {
        VoxelScene::SetUp();
        StartVolumeUndo();
        // Nothing here deletes the maker after it is handed over. It is registered before any test
        // flips the volume.
        UndoMaster::RegisterUndoMaker(new VoxFlipUndo);
        v = NewVolume("Vol");
        NewLayer(&RootVTree, v);
        CurVObj = v;
        PenFrameState::SymmetryMask = 0;
        // With the centre at the origin, voxel 3 pairs with voxel -3 and voxel 0 with itself. The
        // expected coordinates in the tests below rely on this.
        PenFrameState::SymmCenter = comms::cVec3::Zero;
    }
    void TearDown() override {
        // The mask is static and outlives the fixture, so a test that sets it must not pass it on
        // to the next one.
        PenFrameState::SymmetryMask = 0;
        VoxelScene::TearDown();
    }
    VolumeObject* v = nullptr;
};

// A mirrored cell goes to key -1 - k. Cell 2 holds samples 16 to 24, the last shared with its
// neighbour; mirrored they are -24 to -16, exactly the samples of cell -3. An axis that is not
// flipped keeps its key, so (-3, 4, 1) becomes (2, 4, 1).
TEST_F(MirrorCopy, FlipMovesCellsToComplementedKeysAndMirrorsVoxels) {
    BlockCell(*v, 2, -1, 0, 5);
    UniformCell(*v, -3, 4, 1, 65535);
    // Read before the flip, which works in place. Voxel (19, -5, 3) belongs to cell (2, -1, 0), as
    // -5 divided by 8 rounds down to -1.
    const unsigned short before = v->GetPreciseValue(19, -5, 3, nullptr);
    v->Flip(true, false, false);
    EXPECT_EQ(v->FindCell(2, -1, 0), nullptr);
    ASSERT_NE(v->FindCell(-3, -1, 0), nullptr);
    ASSERT_NE(v->FindCell(2, 4, 1), nullptr);
    EXPECT_EQ(v->FindCell(2, 4, 1)->Uniform, 65535);
    // Voxel X lands at -X.
    EXPECT_EQ(v->GetPreciseValue(-19, -5, 3, nullptr), before);
    EXPECT_EQ(UndoMaster::UndoLevel, 1) << "the flip records itself";
}

TEST_F(MirrorCopy, FlippingTwiceRestoresEveryCellAndVertex) {
    // The three low bits choose x, y and z, so 1 to 7 runs through every combination with at least
    // one axis.
    for (int axes = 1; axes < 8; ++axes) {
        VolumeObject* w = NewVolume("W");
        CurVObj = w;
        BlockCell(*w, 2, -1, 0, 5);
        BlockCell(*w, -1, 3, 7, 9);
        UniformCell(*w, 0, 0, -2, 40000);
        AddTriangle(w->GetCell(2, -1, 0, false, false, false), comms::cVec3(17, -5, 3));
        const Snapshot before = Take(*w);
        const bool x = axes & 1, y = axes & 2, z = axes & 4;
        w->Flip(x, y, z);
        const Snapshot flipped = Take(*w);
        // Guards against a flip that does nothing, which would pass the round trip below. A
        // flipped key never equals its old one, so the maps must differ.
        EXPECT_NE(flipped.samples, before.samples) << axes;
        w->Flip(x, y, z);
        const Snapshot after = Take(*w);
        EXPECT_EQ(after.samples, before.samples) << axes;
        EXPECT_EQ(after.vertices, before.vertices) << axes;
        EXPECT_EQ(after.indices, before.indices) << axes;
    }
}

TEST_F(MirrorCopy, UndoingAFlipRestoresTheVolume) {
    BlockCell(*v, 2, -1, 0, 5);
    UniformCell(*v, -3, 4, 1, 65535);
    const Snapshot before = Take(*v);
    v->Flip(false, true, true);
    ASSERT_EQ(UndoMaster::UndoLevel, 1);
    UndoMaster::Undo();
    EXPECT_EQ(Take(*v).samples, before.samples);
}

// Each mirrored axis reverses the orientation of a triangle, so two of them cancel out. One or
// three axes turn 0, 1, 2 into 0, 2, 1; two leave the order as it was.
TEST_F(MirrorCopy, FlipTurnsTrianglesOnlyForAnOddNumberOfAxes) {
    struct Case {
        bool x, y, z;
        std::vector<unsigned short> indices;
    } cases[] = {{true, false, false, {0, 2, 1}}, {false, true, true, {0, 1, 2}}, {true, true, true, {0, 2, 1}}};
    for (const Case& c : cases) {
        VolumeObject w;
        AddTriangle(w.GetCell(0, 0, 0, true, false, false), comms::cVec3(1, 2, 3));
        w.Flip(c.x, c.y, c.z);
        // The triangle's cell has key 0 on each axis, and the complement of 0 is -1.
        const tri_DWORD k{c.x ? -1 : 0, c.y ? -1 : 0, c.z ? -1 : 0};
        const VolumeCell* cell = w.FindCell(k);
        ASSERT_NE(cell, nullptr);
        ASSERT_NE(cell->Attrib, nullptr);
        std::vector<unsigned short> got(cell->Attrib->Indices.Values, cell->Attrib->Indices.Values + cell->Attrib->Indices.NValues);
        EXPECT_EQ(got, c.indices);
        // Only the index order may change, so vertex 0 is still the one built at (1, 2, 3.5), with
        // its x negated when x is flipped.
        const MCVertex& first = cell->Attrib->Vertices[0];
        EXPECT_EQ(first.Pos.x, c.x ? -1.f : 1.f);
        EXPECT_EQ(first.N.z, c.z ? -0.8f : 0.8f);
    }
}

TEST_F(MirrorCopy, SymmetryCopiesTheKeptHalfOntoTheOther) {
    // A block on each side of x = 0 with different contents.
    BlockCell(*v, 0, 0, 0, 7);
    BlockCell(*v, -1, 0, 0, 31);
    const unsigned short plus3 = v->GetPreciseValue(3, 2, 5, nullptr);
    const unsigned short zero = v->GetPreciseValue(0, 2, 5, nullptr);
    // The halves must differ at the probed voxel, or the copy could not be told from doing
    // nothing.
    ASSERT_NE(plus3, v->GetPreciseValue(-3, 2, 5, nullptr));
    PenFrameState::SymmetryMask = 1;
    // The pen point picks the half to keep: x = 4 lies on the positive side, so voxel 3 overwrites
    // voxel -3.
    v->LastPenPoint = comms::cVec3(4, 1, 1);
    v->Symmetry();
    EXPECT_EQ(v->GetPreciseValue(-3, 2, 5, nullptr), plus3);
    EXPECT_EQ(v->GetPreciseValue(0, 2, 5, nullptr), zero);
    EXPECT_EQ(v->GetPreciseValue(3, 2, 5, nullptr), plus3) << "the kept half is left alone";
    for (int x = 1; x < 8; ++x) EXPECT_EQ(v->GetPreciseValue(-x, 6, 1, nullptr), v->GetPreciseValue(x, 6, 1, nullptr)) << x;
    EXPECT_FALSE(v->ChangedList.NValues == 0) << "changed cells are backed up for undo";
    EXPECT_FALSE(VolumeObject::AllowProgress);
}

TEST_F(MirrorCopy, SymmetryWithAnEmptyKeptHalfEmptiesTheOther) {
    BlockCell(*v, -1, 0, 0, 31);
    UniformCell(*v, -2, 1, 0, 65535);
    PenFrameState::SymmetryMask = 1;
    v->LastPenPoint = comms::cVec3(4, 1, 1);
    v->Symmetry();
    // From x = -16 to -9 this row runs through cell (-2, 1, 0), filled with 65535 above. Its
    // mirror voxels 9 to 16 lie in no cell, and a missing cell counts as empty, so the old density
    // must go.
    for (int x = -16; x < 0; ++x) EXPECT_EQ(v->GetPreciseValue(x, 9, 3, nullptr), 0) << x;
}

TEST_F(MirrorCopy, SymmetryWithMaskZeroChangesNothing) {
    BlockCell(*v, -1, 0, 0, 31);
    const Snapshot before = Take(*v);
    v->LastPenPoint = comms::cVec3(4, 1, 1);
    v->Symmetry();
    EXPECT_EQ(Take(*v).samples, before.samples);
    // No cell may be listed as changed when no axis is mirrored.
    EXPECT_EQ(v->ChangedList.NValues, 0);
}

TEST_F(MirrorCopy, CopyToCopiesCellsTransformAndSurfaceMode) {
    BlockCell(*v, 1, 2, 3, 4);
    UniformCell(*v, -1, 0, 0, 65535);
    AddTriangle(v->GetCell(1, 2, 3, false, false, false), comms::cVec3(9, 17, 25));
    // A matrix other than identity, so that a transform left at its default fails the comparison.
    comms::cMat4 m = comms::cMat4().Scaling(2);
    m.m[12] = 5;
    v->SetTransform(m);
    v->SurfMode = true;
    VolumeObject* dest = NewVolume("Dest");
    v->CopyTo(dest, true);
    const Snapshot a = Take(*v), b = Take(*dest);
    EXPECT_EQ(b.samples, a.samples);
    EXPECT_EQ(b.vertices, a.vertices);
    EXPECT_EQ(b.indices, a.indices);
    EXPECT_EQ(dest->Transform, m);
    EXPECT_TRUE(dest->SurfMode);
    // The snapshots cannot show this, because a block of equal samples would give the same values.
    EXPECT_EQ(dest->FindCell(-1, 0, 0)->FilledVox(), nullptr) << "uniform cells stay uniform";
    EXPECT_GT(dest->ChangedList.NValues, 0);
}

TEST_F(MirrorCopy, CopyWithSymmetryMirrorsOnTheMaskAxes) {
    BlockCell(*v, 1, 2, 3, 4);
    AddTriangle(v->GetCell(1, 2, 3, false, false, false), comms::cVec3(9, 17, 25));
    v->SurfMode = true;
    VolumeObject* none = NewVolume("None");
    v->CopyWithSymmetryTo(none, false);
    EXPECT_EQ(none->GetCellCount(), 0) << "mask 0 copies nothing";
    PenFrameState::SymmetryMask = 5;  // x and z: two axes, winding kept
    VolumeObject* dest = NewVolume("Dest");
    v->CopyWithSymmetryTo(dest, false);
    // The keys of x and z are complemented and y stays: (1, 2, 3) becomes (-2, 2, -4).
    ASSERT_NE(dest->FindCell(-2, 2, -4), nullptr);
    for (int n : {1, 3, 6})
        EXPECT_EQ(dest->GetPreciseValue(-(8 + n), 17, -(25 + n), nullptr), v->GetPreciseValue(8 + n, 17, 25 + n, nullptr)) << n;
    // Vertex 1 was built at (9 + 1, 17 + 2, 25 + 0.5) = (10, 19, 25.5); x and z change sign.
    const MCVertex& m = dest->FindCell(-2, 2, -4)->Attrib->Vertices[1];
    EXPECT_EQ(m.Pos.x, -10.f);
    EXPECT_EQ(m.Pos.y, 19.f);
    EXPECT_EQ(m.Pos.z, -25.5f);
    EXPECT_EQ(m.N.z, -0.8f);
    EXPECT_EQ(dest->FindCell(-2, 2, -4)->Attrib->Indices[1], 1) << "two axes keep the winding";
    // Unlike CopyTo, the mirrored copy leaves the surface mode behind, although the source has it
    // set.
    EXPECT_FALSE(dest->SurfMode);
}

TEST_F(MirrorCopy, SwapCellsExchangesContentsAndCompactsMixedPairs) {
    VolumeObject* other = NewVolume("Other");
    BlockCell(*v, 0, 0, 0, 3);
    BlockCell(*other, 4, 4, 4, 99);
    // Both contents are taken first, since the swap overwrites each cell with the other's.
    const Snapshot a = Take(*v), b = Take(*other);
    SwapCells(v, tri_DWORD{0, 0, 0}, other, tri_DWORD{4, 4, 4});
    EXPECT_EQ(Take(*v).samples.at(Key{0, 0, 0}), b.samples.at(Key{4, 4, 4}));
    EXPECT_EQ(Take(*other).samples.at(Key{4, 4, 4}), a.samples.at(Key{0, 0, 0}));

    // A uniform cell against an explicit one whose samples are all equal: both end compacted.
    UniformCell(*v, 1, 0, 0, 65535);
    VolumeCell* flat = other->GetCell(2, 0, 0, true, false, false);
    flat->Explicit(3, false);
    // Explicit comes first because the samples are written straight into the cell's block.
    std::fill(flat->Vox, flat->Vox + kCellSamples, 100);
    SwapCells(v, tri_DWORD{1, 0, 0}, other, tri_DWORD{2, 0, 0});
    const VolumeCell* x = v->FindCell(1, 0, 0);
    const VolumeCell* y = other->FindCell(2, 0, 0);
    EXPECT_EQ(x->FilledVox(), nullptr);
    EXPECT_EQ(y->FilledVox(), nullptr);
    EXPECT_EQ(x->Uniform, 100);
    EXPECT_EQ(y->Uniform, 65535);
    EXPECT_TRUE(y->HasFlags(VCF_INSIDE));
    EXPECT_NE(x->Backup, nullptr) << "both cells are backed up";

    // Two uniform cells exchange their densities and side bits.
    UniformCell(*v, 3, 0, 0, 65535);
    UniformCell(*other, 3, 0, 0, 10);
    SwapCells(v, tri_DWORD{3, 0, 0}, other, tri_DWORD{3, 0, 0});
    EXPECT_EQ(v->FindCell(3, 0, 0)->Uniform, 10);
    EXPECT_TRUE(v->FindCell(3, 0, 0)->HasFlags(VCF_OUTSIDE));
    // The side bits must be replaced, not merged: the cell was inside at 65535 and is outside at
    // 10.
    EXPECT_FALSE(v->FindCell(3, 0, 0)->GetFlags() & VCF_INSIDE);
}

TEST(AxisSwaps, ExchangeTheNamedAxes) {
    // Three different values, so that exchanging the wrong pair of axes cannot give the expected
    // result.
    const tri_DWORD a = swyz(tri_DWORD{1, 2, 3}), b = swxz(tri_DWORD{1, 2, 3});
    EXPECT_EQ(std::make_tuple(a.x, a.y, a.z), std::make_tuple(1, 3, 2));
    EXPECT_EQ(std::make_tuple(b.x, b.y, b.z), std::make_tuple(3, 2, 1));
}

} // namespace
