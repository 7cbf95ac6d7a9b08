// The volume undo record: its layout, the release of the backups, and undo and redo of an edit.
#include "LayerTreeFixture.h"

#include "MC/volume/VoxSceneFile.h"
#include "framework/platform/Main.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace {

// Reads the fields of a step file in order.
struct StepReader {
    // Takes the whole file into memory, so the tests can compare its size with the position
    // reached and so prove that no bytes are left over.
    explicit StepReader(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    unsigned U32() {
        unsigned v = 0;
        // Copied rather than read through a cast pointer, because single-byte fields and names
        // leave later words unaligned.
        std::memcpy(&v, bytes.data() + at, 4);
        at += 4;
        return v;
    }
    unsigned char U8() { return bytes[at++]; }
    // The stored length counts the closing zero: "Vol" is the word 4 followed by four bytes, and
    // an empty name is the word 1 and one zero byte. The length must therefore be at least 1.
    std::string Text() {
        const unsigned n = U32();
        std::string t(reinterpret_cast<const char*>(bytes.data() + at), n - 1);
        at += n;
        return t;
    }
    void Skip(std::size_t n) { at += n; }
    // Skips the header, the tree and the current volume; returns the volume count.
    unsigned Head(bool& hide) {
        EXPECT_EQ(U32(), TagWord("VOL3"));
        // The second word is consumed in both kinds of record; only its value tells a hide record
        // from a full one.
        hide = U32() == TagWord("VOLH");
        Skip(12);            // mode, scale, merges
        EXPECT_EQ(U32(), 0u);  // no whole volumes
        // The tree is preceded by its length in bytes, so it can be passed over without knowing
        // its format.
        Skip(U32());         // tree
        current = U32();
        currentName = Text();
        return U32();
    }
    // Skips a volume section's head; returns its cell count.
    unsigned VolumeHead() {
        // The identifier and name are kept for the test to check; afterwards the position is at
        // the first cell.
        id = U32();
        name = Text();
        Skip(64 + 1);
        EXPECT_EQ(U32(), 4u);
        EXPECT_EQ(U32(), 0u);
        return U32();
    }
    std::vector<unsigned char> bytes;
    std::size_t at = 0;
    unsigned current = 0, id = 0;
    std::string currentName, name;
};

// Each test starts with one volume that is current and has one layer. Edits are made by hand
// between CreateBackup and Drop, and the step file is then read back with StepReader.
class VolumeUndo : public VoxelScene {
protected:
    void SetUp() override {
        VoxelScene::SetUp();
        StartVolumeUndo();
        UndoMaster::RegisterUndoMaker(new VoxFlipUndo);
        v = NewVolume("Vol");
        layer = NewLayer(&RootVTree, v);
        CurVObj = v;
    }
    // Steps count from 0: the first Drop writes step 0, and undoing it writes the state for redo
    // as step 1.
    static std::string Step(int n) { return UndoMaster::StepPath(n); }
    VolumeObject* v = nullptr;
    VoxTreeBranch* layer = nullptr;
};

TEST_F(VolumeUndo, DropWithoutABackedUpVolumeRecordsNothing) {
    LastUsedVO = nullptr;
    // Both flags start at the opposite of what is expected, so the checks prove that Drop sets
    // them even when it records nothing.
    SomethingVODropped = false;
    VolumeObject::IgnoreDropUndo = true;
    Volume_Undo::Drop();
    EXPECT_EQ(UndoMaster::UndoLevel, 0);
    EXPECT_TRUE(SomethingVODropped);
    EXPECT_FALSE(VolumeObject::IgnoreDropUndo);
}

TEST_F(VolumeUndo, HideRecordHoldsThirteenBytesPerCell) {
    UniformCell(*v, 0, 0, 0, 100);
    VolumeCell* hiddenCell = BlockCell(*v, 1, -1, 2, 4);
    v->CreateBackup(0, 0, 0);
    hiddenCell->SetFlags(VCF_HIDDEN);
    v->CreateBackup(1, -1, 2);
    DropHideMode = true;
    Volume_Undo::Drop();
    EXPECT_FALSE(DropHideMode);
    ASSERT_EQ(UndoMaster::UndoLevel, 1);
    StepReader r(Step(0));
    bool hide = false;
    ASSERT_EQ(r.Head(hide), 1u);
    EXPECT_TRUE(hide);
    // The tag word is stored low byte first, so VOLH reads backwards in the file.
    EXPECT_EQ(std::memcmp(r.bytes.data() + 4, "HLOV", 4), 0);
    ASSERT_EQ(r.VolumeHead(), 2u);
    // Each cell is three 4-byte coordinates and one hidden byte, so two cells take 26 bytes and
    // end the file.
    EXPECT_EQ(r.bytes.size(), r.at + 2 * 13);
    r.Skip(12);
    EXPECT_EQ(r.U8(), 0);
    EXPECT_EQ(static_cast<int>(r.U32()), 1);
    // Coordinates are signed but read as unsigned words; the cast turns 0xFFFFFFFF back into -1.
    EXPECT_EQ(static_cast<int>(r.U32()), -1);
    EXPECT_EQ(static_cast<int>(r.U32()), 2);
    EXPECT_EQ(r.U8(), 1);
    EXPECT_EQ(v->FindCell(1, -1, 2)->Backup, nullptr);
}

TEST_F(VolumeUndo, UniformBackupIsAnImageWithAZeroBlockWord) {
    UniformCell(*v, 2, 3, 4, 65535);
    v->CreateBackup(2, 3, 4);
    Volume_Undo::Drop();
    StepReader r(Step(0));
    // Starts true so that Head has to clear it for a full record.
    bool hide = true;
    ASSERT_EQ(r.Head(hide), 1u);
    EXPECT_FALSE(hide);
    EXPECT_EQ(r.current, v->ID);
    EXPECT_EQ(r.currentName, "Vol");
    ASSERT_EQ(r.VolumeHead(), 1u);
    // One cell takes 75 bytes: coordinates, backup flag, 48-byte image, hidden flag, link flag,
    // and three empty lists of one 4-byte count each.
    EXPECT_EQ(r.bytes.size(), r.at + 12 + 1 + 48 + 1 + 1 + 12);
    r.Skip(12);
    ASSERT_EQ(r.U8(), 1);
    const unsigned char* image = r.bytes.data() + r.at;
    for (int b = 0; b < 40; ++b) EXPECT_EQ(image[b], 0) << b;
    // The uniform value sits in bytes 40 and 41 of the image, low byte first.
    EXPECT_EQ(image[40] | (image[41] << 8), 65535);
    EXPECT_EQ(image[44] & VCF_DIRTY, VCF_DIRTY);
    EXPECT_EQ(image[45], 9);
}

TEST_F(VolumeUndo, WithoutCurrentVolumeTheFieldIsZeroOneAndAZeroByte) {
    VolumeObject* other = NewVolume("Other");
    NewLayer(&RootVTree, other);
    UniformCell(*v, 0, 0, 0, 5);
    v->CreateBackup(0, 0, 0);
    CurVObj = nullptr;
    Volume_Undo::Drop();
    StepReader r(Step(0));
    bool hide = false;
    ASSERT_EQ(r.Head(hide), 2u);
    EXPECT_EQ(r.current, 0u);
    EXPECT_EQ(r.currentName, "");
    EXPECT_EQ(r.VolumeHead(), 1u);
    // Passes over the one 75-byte uniform cell of the first volume to reach the section of the
    // second.
    r.Skip(12 + 1 + 48 + 1 + 1 + 12);
    // The volume without changes still has its section, with no cells.
    EXPECT_EQ(r.VolumeHead(), 0u);
    EXPECT_EQ(r.name, "Other");
    EXPECT_EQ(r.at, r.bytes.size());
}

TEST_F(VolumeUndo, SurfaceEditWithoutBackupKeepsItsListsAndHiddenBit) {
    VolumeCell* c = UniformCell(*v, 0, 0, 0, 5);
    c->SetFlags(VCF_HIDDEN);
    c->AllocAttributes();
    c->Attrib->VertBackup.Add(MCVertex{comms::cVec3(1, 1, 1), comms::cVec3(0, 1, 0), 3});
    c->Attrib->IdxBackup.Add(0);
    // CreateBackup is not called here, so the test itself lists the cell as changed and names the
    // volume as last used; Drop then has something to record.
    v->ChangedList.Add(tri_DWORD{0, 0, 0});
    LastUsedVO = v;
    Volume_Undo::Drop();
    StepReader r(Step(0));
    bool hide = false;
    r.Head(hide);
    ASSERT_EQ(r.VolumeHead(), 1u);
    r.Skip(12);
    EXPECT_EQ(r.U8(), 0);  // no backup
    EXPECT_EQ(r.U8(), 1);  // hidden
    EXPECT_EQ(r.U8(), 0);  // no link
    // One index of two bytes, then an empty list, then one vertex of 28 bytes: two vectors of 12
    // and a 4-byte value.
    EXPECT_EQ(r.U32(), 1u);
    r.Skip(2);
    EXPECT_EQ(r.U32(), 0u);
    EXPECT_EQ(r.U32(), 1u);
    r.Skip(28);
    EXPECT_EQ(r.at, r.bytes.size());
    // Drop may either free the attributes or just empty the list; both are accepted.
    EXPECT_EQ(c->Attrib == nullptr || c->Attrib->VertBackup.NValues == 0, true);
}

TEST_F(VolumeUndo, OverflowingChangeListRecordsEveryBackedUpCell) {
    const int n = 18300;
    // Fills 183 rows of 100 cells, so the last one, i = 18299, lies at (99, 182, 0), which is the
    // cell checked at the end.
    for (int i = 0; i < n; ++i) UniformCell(*v, i % 100, i / 100, 0, 7);
    // If an overflow made Drop record all cells of the volume, this one would raise the count to
    // 18301.
    UniformCell(*v, 500, 500, 500, 7);  // not backed up
    for (int i = 0; i < n; ++i) v->CreateBackup(i % 100, i / 100, 0);
    // The list holds fewer entries than there are backups, so it alone can't supply the full
    // record.
    EXPECT_LT(v->ChangedList.NValues, n);
    Volume_Undo::Drop();
    StepReader r(Step(0));
    bool hide = false;
    r.Head(hide);
    EXPECT_EQ(r.VolumeHead(), static_cast<unsigned>(n));
    EXPECT_EQ(v->ChangedList.NValues, 0);
    EXPECT_EQ(v->BackupCount, 0);
    EXPECT_EQ(v->FindCell(99, 182, 0)->Backup, nullptr);
}

TEST_F(VolumeUndo, UndoAndRedoSwapTheCellsBack) {
    VolumeCell* c = BlockCell(*v, 0, 0, 0, 1);
    std::vector<unsigned short> before(c->Vox, c->Vox + kCellSamples);
    v->CreateBackup(0, 0, 0);
    for (int i = 0; i < kCellSamples; ++i) c->Vox[i] = 60000;
    // With all samples equal, the block collapses to a uniform value, so the undo has to bring
    // back a whole sample array and not just change numbers.
    c->Compact(true, false);
    UniformCell(*v, 1, 0, 0, 100);
    v->CreateBackup(1, 0, 0);
    v->GetCell(1, 0, 0, false, false, false)->Uniform = 200;
    Volume_Undo::Drop();
    ASSERT_EQ(UndoMaster::UndoLevel, 1);
    EXPECT_EQ(c->Backup, nullptr);

    UndoMaster::Undo();
    EXPECT_EQ(UndoMaster::UndoLevel, 0);
    // The cell is looked up again after each undo or redo, since the swap may have replaced what
    // the old pointer refers to.
    c = v->GetCell(0, 0, 0, false, false, false);
    ASSERT_NE(c->FilledVox(), nullptr);
    EXPECT_EQ(std::vector<unsigned short>(c->Vox, c->Vox + kCellSamples), before);
    EXPECT_EQ(v->FindCell(1, 0, 0)->Uniform, 100);
    EXPECT_EQ(c->Backup, nullptr);
    EXPECT_GT(GetFSize(Step(1).c_str()), 0);

    UndoMaster::Redo();
    EXPECT_EQ(UndoMaster::UndoLevel, 1);
    c = v->GetCell(0, 0, 0, false, false, false);
    EXPECT_EQ(c->FilledVox(), nullptr);
    EXPECT_EQ(c->Uniform, 60000);
    EXPECT_EQ(v->FindCell(1, 0, 0)->Uniform, 200);

    // A second undo proves that the redo left a usable record behind it as well.
    UndoMaster::Undo();
    EXPECT_EQ(std::vector<unsigned short>(v->FindCell(0, 0, 0)->Vox, v->FindCell(0, 0, 0)->Vox + kCellSamples), before);
}

TEST_F(VolumeUndo, UndoFindsTheVolumeByNameWhenTheIdentifierChanged) {
    UniformCell(*v, 0, 0, 0, 100);
    v->CreateBackup(0, 0, 0);
    v->GetCell(0, 0, 0, false, false, false)->Uniform = 300;
    Volume_Undo::Drop();
    v->ID += 1000;
    // The layer must follow the new identifier, or it would lose its volume; the name "Vol" is
    // then the only match left with the record.
    layer->VobID = static_cast<int>(v->ID);
    UndoMaster::Undo();
    EXPECT_EQ(v->FindCell(0, 0, 0)->Uniform, 100);
}

TEST_F(VolumeUndo, DamagedStepIsReportedAndChangesNothing) {
    UniformCell(*v, 0, 0, 0, 100);
    v->CreateBackup(0, 0, 0);
    v->GetCell(0, 0, 0, false, false, false)->Uniform = 300;
    Volume_Undo::Drop();
    StepReader r(Step(0));
    // The first cut takes one byte off the last list count. The second leaves 35 of the cell's 75
    // bytes, ending inside its image. The third ends two bytes into the tree, after 24 header
    // bytes and the 4-byte tree length.
    for (std::size_t cut : {r.bytes.size() - 1, r.bytes.size() - 40, std::size_t(30)}) {
        {
            // The inner block closes the stream, so the shortened file is on disk before Undo
            // reads it.
            std::ofstream out(Step(0), std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(r.bytes.data()), static_cast<std::streamsize>(cut));
        }
        // Set again for each cut, so that every round tries to undo step 0 whatever the previous
        // failure did to the level.
        UndoMaster::UndoLevel = 1;
        Messages().clear();
        UndoMaster::Undo();
        EXPECT_TRUE(Told("Can't load")) << cut;
        EXPECT_EQ(v->FindCell(0, 0, 0)->Uniform, 300) << cut;
        EXPECT_EQ(RootVTree.ChildObjects.NValues, 1) << cut;
        // A failed load must not leave backups behind, since the next Drop would take them for an
        // edit.
        EXPECT_EQ(v->FindCell(0, 0, 0)->Backup, nullptr) << cut;
    }
}

TEST_F(VolumeUndo, NoDropReleasesTheBackupsWithoutARecord) {
    UniformCell(*v, 0, 0, 0, 100);
    v->CreateBackup(0, 0, 0);
    DropHideMode = true;
    Volume_Undo::NoDrop();
    EXPECT_FALSE(DropHideMode);
    EXPECT_EQ(UndoMaster::UndoLevel, 0);
    EXPECT_EQ(v->FindCell(0, 0, 0)->Backup, nullptr);
    EXPECT_EQ(v->ChangedList.NValues, 0);
    EXPECT_EQ(v->BackupCount, 0);
}

TEST_F(VolumeUndo, FlipRecordIsElevenBytesAndReplaysAsTheSameFlip) {
    VoxFlipUndo::Drop(true, false, true);
    StepReader r(Step(0));
    // Four bytes of tag, three flags of one byte and the 4-byte volume identifier.
    ASSERT_EQ(r.bytes.size(), 11u);
    EXPECT_EQ(std::memcmp(r.bytes.data(), "ILFV", 4), 0);
    EXPECT_EQ(r.bytes[4], 1);
    EXPECT_EQ(r.bytes[5], 0);
    EXPECT_EQ(r.bytes[6], 1);
    r.Skip(7);
    EXPECT_EQ(r.U32(), v->ID);
    // Cleared so that the undo has to find the volume from the recorded identifier and make it
    // current.
    CurVObj = nullptr;
    UndoMaster::Undo();
    EXPECT_EQ(CurVObj, v);
    StepReader redo(Step(1));
    // A flip is its own inverse, so the redo record is the same bytes as the undo record.
    EXPECT_EQ(redo.bytes, r.bytes);
}

} // namespace
