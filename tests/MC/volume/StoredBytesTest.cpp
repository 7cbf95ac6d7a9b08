// The bytes a volume is stored as do not depend on how its cell table is laid out in memory: a
// sphere of a few thousand cells (enough for the table to grow several times), stored as the
// scene file's volume record and as the cache record with surfaces, gives the bytes recorded
// from the table of fixed size. Cells are written in creation order, freed records are reused
// last in, first out, and both must survive any change of the table.
#include "LayerTreeFixture.h"

#include "ClassEngine/reflection/MemoryBinStream.h"
#include "MC/surface/SurfaceInstall.h"
#include "MC/volume/CellScan.h"
#include "tests/MC/sculpt/SculptFixture.h"

#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <iterator>

namespace {

// FNV-1a of the stream's bytes: the fixture keeps 8 bytes per record instead of the record.
std::uint64_t Digest(MemoryBinStream& s) {
    std::uint64_t h = 1469598103934665603ull;
    for (long long i = 0; i < s.Size(); ++i) h = (h ^ s.GetData()[i]) * 1099511628211ull;
    return h;
}

struct Stored {
    long long size;
    std::uint64_t digest;
};

Stored Store(VolumeObject& v, bool withMeshes) {
    DynArray<VolumeObject*, 15> list;
    list.Add(&v);
    MemoryBinStream s;
    v.Store(s, &list, withMeshes);
    return Stored{s.Size(), Digest(s)};
}

struct StoredCase {
    const char* name;
    Stored got, want;
};

void ExpectStored(std::initializer_list<StoredCase> cases) {
    for (const StoredCase& c : cases) {
        EXPECT_EQ(c.got.size, c.want.size) << c.name;
        EXPECT_EQ(c.got.digest, c.want.digest) << c.name;
    }
}

// The records of the sphere before the edit of the undo tests, after it, after its undo and
// after its redo, and the undo step itself, recorded from the code that gives every uniform cell
// its own record.
void ExpectRecordedSteps(const Stored& before, const Stored& step, const Stored& edited, const Stored& undone,
                         const Stored& redone) {
    ExpectStored({
        {"before the edit", before, {1297352, 77113558512379953ull}},
        {"undo step", step, {157383, 7664412426716622897ull}},
        {"after the edit", edited, {1407200, 13991449373679291108ull}},
        {"after undo", undone, {1297352, 804404117247069531ull}},
        {"after redo", redone, {1407200, 4480766064994372216ull}},
    });
}

class StoredBytes : public VoxelScene {
protected:
    void SetUp() override {
        VoxelScene::SetUp();
        v.ID = 77;  // the record holds the identifier, which depends on the tests run before
        // 18^3 cells around a ball of radius 60: blocks on the shell, uniform cells inside and
        // outside it, and empty ones that storing drops.
        sculpttest::MakeSphere(v, 4, 60, -9, 8);
    }
    VolumeObject v;
};

TEST_F(StoredBytes, SphereRecordsKeepTheirBytes) {
    ASSERT_EQ(v.GetCellCount(), 18 * 18 * 18);
    const Stored plain = Store(v, false);
    // Storing dropped the empty corner cells; new cells take their records and table nodes.
    const int kept = v.GetCellCount();
    EXPECT_LT(kept, 18 * 18 * 18);
    for (int x = -12; x < 12; ++x) v.SetPreciseValue(8 * x + 3, 70, 70, 40000, nullptr);
    const Stored refilled = Store(v, false);

    InstallSurfaceHooks();
    ForEachCell(v, [&](const tri_DWORD& k, VolumeCell*) { v.MarkDirtyCell(k.x, k.y, k.z, false); });
    v.UpdateMesh(false);
    const Stored cache = Store(v, true);

    ExpectStored({
        {"volume record", plain, {1296462, 1815973092308813054ull}},
        {"after reuse of dropped cells", refilled, {1296990, 3229399694168742506ull}},
        {"cache record with surfaces", cache, {4514070, 14712447310530964747ull}},
    });
}

// The sphere in a layer of the scene with volume undo on: an edit backs up the cells it
// changes, and its undo record (tag "VOL3") holds their images.
class StoredBytesUndo : public VoxelScene {
protected:
    void SetUp() override {
        VoxelScene::SetUp();
        // The program always has the surface hooks: undo and redo reach the mesher through them,
        // as a run of this test alone must too.
        InstallSurfaceHooks();
        StartVolumeUndo();
        v = NewVolume("Vol");
        v->ID = 77;
        layer = NewLayer(&RootVTree, v);
        layer->VobID = 77;
        CurVObj = v;
        sculpttest::MakeSphere(*v, 4, 60, -9, 8);
    }
    // Sets every sample of the voxel box lo..hi (inclusive) to `value` as an edit does: each cell
    // it touches is created if missing and backed up, made explicit, written and compacted.
    void Edit(const int lo[3], const int hi[3], unsigned short value) {
        for (int cz = (lo[2] - 1) >> 3; cz <= hi[2] >> 3; ++cz)
            for (int cy = (lo[1] - 1) >> 3; cy <= hi[1] >> 3; ++cy)
                for (int cx = (lo[0] - 1) >> 3; cx <= hi[0] >> 3; ++cx) {
                    VolumeCell* c = v->GetCell(cx, cy, cz, true, true, false);
                    ASSERT_NE(c, nullptr);
                    c->Explicit(3, false);
                    ASSERT_NE(c->Vox, nullptr);
                    for (int k = 0; k < 9; ++k)
                        for (int j = 0; j < 9; ++j)
                            for (int i = 0; i < 9; ++i) {
                                const int g[3] = {8 * cx + i, 8 * cy + j, 8 * cz + k};
                                bool in = true;
                                for (int a = 0; a < 3; ++a) in = in && g[a] >= lo[a] && g[a] <= hi[a];
                                if (in) c->Vox[CellSampleIndex(i, j, k)] = value;
                            }
                    c->Compact(true, false);
                    v->MarkDirtyCell(cx, cy, cz, false);
                }
    }
    static Stored StepFile(int n) {
        std::ifstream in(UndoMaster::StepPath(n), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        MemoryBinStream s;
        s.Write(bytes.data(), static_cast<int>(bytes.size()));
        return Stored{s.Size(), Digest(s)};
    }
    // Clears the marks of the cells marked since the last update, as the update does.
    void ConsumeMarks() {
        hash_context ctx;
        v->DirtyCells.start_scan(ctx);
        for (int n = v->DirtyCells.next_i(ctx); n >= 0; n = v->DirtyCells.next_i(ctx)) {
            const tri_DWORD k = *v->DirtyCells.key(n);
            if (VolumeCell* c = v->GetCell(k.x, k.y, k.z, false, false, false)) c->ClearFlags(VCF_DIRTY);
        }
        v->DirtyCells.reset();
    }
    int CellsWithoutRecords() {
        int n = 0;
        ForEachCell(*v, [&](const tri_DWORD&, const VolumeCell* c) { n += c->Shared ? 1 : 0; });
        return n;
    }
    VolumeObject* v = nullptr;
    VoxTreeBranch* layer = nullptr;
};

// Most cells of the sphere are uniform (full inside, empty outside). The edit carves a shaft
// from the centre out through the shell, which turns uniform full cells into blocks and blocks
// into uniform empty cells, and fills a slab beyond the volume's cells, which creates cells that
// end uniform full. The records before the edit, after it, after its undo (every sample back,
// the cells in the order the undo leaves them) and after its redo, and the undo step itself,
// keep the bytes recorded from the code that gives every uniform cell its own record.
TEST_F(StoredBytesUndo, UniformCellsKeepTheirBytesThroughEditsUndoAndRedo) {
    const Stored before = Store(*v, false);
    const auto samples = sculpttest::WithoutEmpty(sculpttest::Snapshot(*v));
    const int shaftLo[3] = {-20, -20, 0}, shaftHi[3] = {20, 20, 80};
    Edit(shaftLo, shaftHi, 0);
    const int slabLo[3] = {72, -40, -40}, slabHi[3] = {88, 40, 40};
    Edit(slabLo, slabHi, 65535);
    Volume_Undo::Drop();
    ASSERT_EQ(UndoMaster::UndoLevel, 1);
    const Stored step = StepFile(0);
    const Stored edited = Store(*v, false);
    UndoMaster::Undo();
    const Stored undone = Store(*v, false);
    EXPECT_EQ(sculpttest::WithoutEmpty(sculpttest::Snapshot(*v)), samples);
    UndoMaster::Redo();
    const Stored redone = Store(*v, false);

    ExpectRecordedSteps(before, step, edited, undone, redone);
}

// The same edit and its undo and redo where storing has left the uniform cells without records,
// and the end of each step gives up the records of the cells it left uniform and unmarked: the
// step and the records keep the same bytes.
TEST_F(StoredBytesUndo, CellsWithoutRecordsKeepTheBytesThroughEditsUndoAndRedo) {
    const Stored before = Store(*v, false);
    const int recordless = CellsWithoutRecords();
    EXPECT_GT(recordless, 1000) << "storing left the uniform cells their records";
    const int shaftLo[3] = {-20, -20, 0}, shaftHi[3] = {20, 20, 80};
    Edit(shaftLo, shaftHi, 0);
    const int slabLo[3] = {72, -40, -40}, slabHi[3] = {88, 40, 40};
    Edit(slabLo, slabHi, 65535);
    const int duringEdit = CellsWithoutRecords();
    EXPECT_LT(duringEdit, recordless) << "the edit wrote no cell of its own";
    ConsumeMarks();
    const int freeRecords = v->CellPool.GetFreeCount();
    Volume_Undo::Drop();
    ASSERT_EQ(UndoMaster::UndoLevel, 1);
    EXPECT_GT(v->CellPool.GetFreeCount(), freeRecords) << "the end of the step gave no record up";
    EXPECT_GT(CellsWithoutRecords(), duringEdit);
    const Stored step = StepFile(0);
    const Stored edited = Store(*v, false);
    UndoMaster::Undo();
    EXPECT_GT(CellsWithoutRecords(), 1000);
    const Stored undone = Store(*v, false);
    UndoMaster::Redo();
    const Stored redone = Store(*v, false);

    ExpectRecordedSteps(before, step, edited, undone, redone);
}

} // namespace
