// The surface records: the stroke state block, the MESH record of face backups, the SUPL
// record of layer blocks (and the MESH record that follows it) and the FFUN record.
#include "PaintUndoSupport.h"

#include "ClassEngine/reflection/MemoryBinStream.h"
#include "ui/tools/StrokeStateBlock.h"
#include "ui/tools/SurfaceUndo.h"

using namespace putest;

namespace {

// Holds what the replay hook was given. The backups in it are separate copies owned by the test,
// deleted in TearDown.
struct Replayed {
    static inline std::vector<FaceBackupItem> Items;
};

// Plays the texel storage for the hooks. Changed answers Detect, Pending is what a collection
// hands out, Restored gathers the blocks put back, and Kept notes the keep argument of each
// collection, so its length is also the number of collections.
struct Blocks {
    static inline bool Changed = false;
    static inline std::vector<SuplBlockEntry> Pending;
    static inline std::vector<SuplBlockEntry> Restored;
    static inline std::vector<bool> Kept;
};

class SurfaceRecords : public PaintUndo {
protected:
    void SetUp() override {
        PaintUndo::SetUp();
        UndoMaster::RegisterUndoMaker(new SurfaceUndo);
        UndoMaster::RegisterUndoMaker(new PlanePicUndo);
        UndoMaster::RegisterUndoMaker(new FullFaceUndo);
        SurfaceUndo::NeedCleanup = false;
        Replayed::Items.clear();
        Blocks::Changed = false;
        Blocks::Pending.clear();
        Blocks::Restored.clear();
        Blocks::Kept.clear();
        // The item is copied in depth because its backups pass on to the stroke table during the
        // replay. The test can then inspect the contents as they were at the moment of the call,
        // whatever happens to the originals.
        PaintMeshUndoHooks::ReplayBackupItem = [](FaceBackupItem& item) {
            FaceBackupItem copy;
            copy.Flag = item.Flag;
            copy.Layer = item.Layer;
            copy.LayersText = item.LayersText;
            Replayed::Items.push_back(copy);
            for (UndoFaceBackup* b : item.Backups) Replayed::Items.back().Backups.push_back(new UndoFaceBackup(*b));
        };
        TexelStorageUndoHooks::Detect = [] { return Blocks::Changed; };
        TexelStorageUndoHooks::CollectBlocks = [](bool keep, std::vector<SuplBlockEntry>& out) {
            Blocks::Kept.push_back(keep);
            out = Blocks::Pending;
            // A collection that does not keep the blocks uses up the change, so Detect returns
            // false until a test sets Changed again.
            if (!keep) Blocks::Changed = false;
        };
        TexelStorageUndoHooks::RestoreBlock = [](const SuplBlockEntry& e) {
            // Key 99 plays a block that can no longer be found; the refusal is not logged in
            // Restored.
            if (e.KeyX == 99) return false;
            Blocks::Restored.push_back(e);
            return true;
        };
        ResetStroke();
        // Four faces, of which face 2 gets a size: 2 x 3, so 6 cells. The array lengths in
        // AddBackup are built on that number.
        Mesh::Faces.assign(4, TestFace{});
        Mesh::Faces[2].Width = 2;
        Mesh::Faces[2].Height = 3;
    }
    void TearDown() override {
        // Deletes the copies made by the replay hook, which nothing else owns.
        for (FaceBackupItem& item : Replayed::Items) {
            for (UndoFaceBackup* b : item.Backups) delete b;
        }
        Replayed::Items.clear();
        PaintUndo::TearDown();
    }
    // Gives each field a value of its own, so that a number read back from the record tells which
    // field it came from. In the arrays the tens name the array and the units the index: 57 is
    // PrevStartUS[7] and 67 is PrevNS[7].
    static void ResetStroke() {
        using M = SurfaceStrokeState;
        M::PrevR = 1;
        M::Radius = 2;
        M::PrevPrevPos = comms::cVec3(3, 3, 3);
        M::PrevPos = comms::cVec3(4, 4, 4);
        M::CurrPos = comms::cVec3(5, 5, 5);
        M::CenterPos = comms::cVec3(6, 6, 6);
        for (int i = 0; i < 8; ++i) {
            M::PrevPrevPosS[i] = comms::cVec3(10.0f + i, 0, 0);
            M::PrevPosS[i] = comms::cVec3(20.0f + i, 0, 0);
            M::CurrPosS[i] = comms::cVec3(30.0f + i, 0, 0);
            M::CenterPosS[i] = comms::cVec3(40.0f + i, 0, 0);
            M::PrevStartUS[i] = 50.0f + i;
            M::PrevNS[i] = comms::cVec3(60.0f + i, 0, 0);
        }
        M::PrevStartU = 7;
        M::PrevN = comms::cVec3(8, 8, 8);
    }
    // A table entry with a backup of face 2 (2 x 3 cells) carrying the three arrays.
    static UndoFaceBackup* AddBackup(int face, int layer, bool arrays) {
        UndoFaceBackup* b = new UndoFaceBackup;
        b->Face = face;
        b->Layer = layer;
        // Marker bytes, with those in Members on its first and last byte so that a shift or a
        // wrong length shows up at either end.
        b->Head[0] = 0xA1;
        b->Members[0] = 0xB2;
        b->Members[95] = 0xC3;
        b->Flag2 = 5;
        if (arrays) {
            // Each array has 6 cells, of 24, 12 and 4 bytes, and a fill byte of its own to show
            // the order in which they are written.
            b->Grid.assign(6 * 24, 0x11);
            b->Cells12.assign(6 * 12, 0x22);
            b->Cells4.assign(6 * 4, 0x33);
        }
        // The drop functions find the backup through this entry; the returned pointer is a
        // convenience for the caller.
        Mesh::Table.push_back(StrokeBackupEntry{face, layer, b});
        return b;
    }
};

} // namespace

// The block has the same layout in both modes, but some slots change source. Recording takes
// PrevR, PrevPrevPos and PrevPos with their arrays; replaying takes Radius, PrevPos and CurrPos
// with theirs. The slots checked against fixed numbers, such as the one at 4, must not depend on
// the mode.
TEST_F(SurfaceRecords, StrokeBlockTakesTheRecordingOrReplayingSources) {
    struct Case {
        bool replay;
        float r;
        float second, third;   // x of the vec3 at 16 and at 28
        float copies2, copies3;  // x of the first vec3 at 148 and at 244
    };
    const Case cases[] = {{false, 1, 3, 4, 10, 20}, {true, 2, 4, 5, 20, 30}};
    for (const Case& c : cases) {
        MemoryBinStream s;
        UndoMaster::SubstRedo = c.replay;
        StrokeStateBlock::Write(s);
        // Put back straight after the write, since the flag is shared and later records would take
        // the wrong sources.
        UndoMaster::SubstRedo = false;
        const std::vector<unsigned char> b(s.GetData(), s.GetData() + s.Size());
        // The offsets add up to 580 bytes: one float, four vec3 from 4, four arrays of eight vec3
        // from 52 (96 bytes each), a float at 436, eight floats from 440, a vec3 at 472 and eight
        // vec3 from 484.
        ASSERT_EQ(b.size(), size_t(StrokeStateBlock::kSize));
        EXPECT_FLOAT_EQ(FloatAt(b, 0), c.r);
        EXPECT_FLOAT_EQ(FloatAt(b, 4), 3);
        EXPECT_FLOAT_EQ(FloatAt(b, 16), c.second);
        EXPECT_FLOAT_EQ(FloatAt(b, 28), c.third);
        EXPECT_FLOAT_EQ(FloatAt(b, 40), 6);
        EXPECT_FLOAT_EQ(FloatAt(b, 52 + 12), 11);
        EXPECT_FLOAT_EQ(FloatAt(b, 148), c.copies2);
        EXPECT_FLOAT_EQ(FloatAt(b, 244), c.copies3);
        EXPECT_FLOAT_EQ(FloatAt(b, 340), 40);
        EXPECT_FLOAT_EQ(FloatAt(b, 436), 7);
        EXPECT_FLOAT_EQ(FloatAt(b, 440 + 28), 57);
        EXPECT_FLOAT_EQ(FloatAt(b, 472), 8);
        EXPECT_FLOAT_EQ(FloatAt(b, 484 + 84), 67);
    }
}

// Follows the record byte by byte: tag and flag take 8 bytes, the stroke block 580, then come the
// layer at 588, the text length at 592, the text at 596, the entry count at 599 and the first
// entry at 603.
TEST_F(SurfaceRecords, MeshRecordLaysOutHeaderAndBackupEntries) {
    Mesh::CurrentLayer = 4;
    Mesh::Saved = "LT";
    AddBackup(2, 1, true);
    SurfaceUndo::DropSurfaceUndo(true);
    const std::vector<unsigned char> b = ReadStep(0);
    // The tag reads backwards because its four letters are stored with the last one first.
    EXPECT_EQ(TagOf(b), "HSEM");
    EXPECT_EQ(Word(b, 4), 1u);
    EXPECT_FLOAT_EQ(FloatAt(b, 8), 1);  // the stroke block follows the flag
    EXPECT_EQ(Word(b, 588), 4u);
    // The length includes the closing zero, so two letters give 3.
    EXPECT_EQ(Word(b, 592), 3u);
    EXPECT_EQ(std::string(b.begin() + 596, b.begin() + 599), std::string("LT\0", 3));
    EXPECT_EQ(Word(b, 599), 1u);
    const size_t e = 603;
    // An entry has a fixed part of 144 bytes, then its arrays: 6 cells of 24 + 4 + 12 bytes make
    // 240, and the whole record is 987 bytes.
    ASSERT_EQ(b.size(), e + 144 + 6 * (24 + 4 + 12));
    EXPECT_EQ(Word(b, e + 0), 1u);
    EXPECT_EQ(Word(b, e + 4), 0u);
    EXPECT_EQ(b[e + 8], 0xA1);
    EXPECT_EQ(Word(b, e + 16), 1u);
    EXPECT_EQ(Word(b, e + 24), 1u);
    EXPECT_EQ(Word(b, e + 32), 1u);    // layer
    EXPECT_EQ(b[e + 36], 0xB2);
    // Members fills the 96 bytes from 36 to 131, which puts the face number right behind it at
    // 132.
    EXPECT_EQ(b[e + 131], 0xC3);
    EXPECT_EQ(Word(b, e + 132), 2u);   // face
    EXPECT_EQ(b[e + 136], 0);
    EXPECT_EQ(b[e + 137], 5);
    // Arrays: 24-byte cells, then 4-byte cells, then 12-byte cells.
    EXPECT_EQ(b[e + 144], 0x11);
    EXPECT_EQ(b[e + 144 + 6 * 24], 0x33);
    EXPECT_EQ(b[e + 144 + 6 * 28], 0x22);
    // The drop uses up the stroke: table and saved text are emptied, and the face that had a
    // backup is marked as invalid.
    EXPECT_TRUE(Mesh::Table.empty());
    EXPECT_TRUE(Mesh::Saved.empty());
    EXPECT_EQ(Mesh::Invalidated, std::vector<int>{2});
}

TEST_F(SurfaceRecords, StrokeThatChangedNothingWritesNoMeshRecord) {
    SurfaceUndo::DropSurfaceUndo(false);
    // With neither table entries nor saved text there is nothing to undo, so no step is made.
    EXPECT_EQ(UndoMaster::UndoLevel, 0);
    // Saved text alone is enough for a record. It has 15 letters and a closing zero, which puts
    // the entry count at 596 + 16.
    Mesh::Saved = "only the layers";
    SurfaceUndo::DropSurfaceUndo(false);
    const std::vector<unsigned char> b = ReadStep(0);
    ASSERT_FALSE(b.empty());
    EXPECT_EQ(Word(b, 596 + 16), 0u);  // m = 0 after the 16-byte text
}

TEST_F(SurfaceRecords, VisitedFaceWithoutBackupIsRecordedAsAnEmptyEntry) {
    Mesh::Table.push_back(StrokeBackupEntry{3, 2, nullptr});
    SurfaceUndo::DropSurfaceUndo(false);
    const std::vector<unsigned char> b = ReadStep(0);
    // The text here is empty but still has its closing zero, so the count is at 597 and the entry
    // at 601. The entry is just the 144-byte fixed part, with no arrays behind it.
    ASSERT_EQ(b.size(), 597u + 4 + 144);
    EXPECT_EQ(Word(b, 597), 1u);
    // A leading 0 tells the reader that no backup follows; layer and face are still filled in.
    EXPECT_EQ(Word(b, 601), 0u);
    EXPECT_EQ(Word(b, 601 + 32), 2u);
    EXPECT_EQ(Word(b, 601 + 132), 3u);
}

// A stroke may be recorded in pieces. The drop without reset leaves the table and the face's
// pointer in place and marks the backup as recorded, so later drops pass over it; the closing drop
// then does the clearing that was put off.
TEST_F(SurfaceRecords, AccumulatedStrokeRecordsEachBackupOnce) {
    AddBackup(2, 0, false);
    SurfaceUndo::DropSurfaceUndoWithoutReset();
    EXPECT_EQ(UndoMaster::UndoLevel, 1);
    EXPECT_EQ(Word(ReadStep(0), 4), 1u);
    ASSERT_EQ(Mesh::Table.size(), 1u);
    EXPECT_TRUE(Mesh::Table[0].Backup->Recorded);
    EXPECT_EQ(Mesh::Faces[2].Backup, Mesh::Table[0].Backup);
    // Tells the closing drop that faces still hold pointers to clear.
    EXPECT_TRUE(SurfaceUndo::NeedCleanup);
    SurfaceUndo::DropSurfaceUndoWithoutReset();  // nothing new
    EXPECT_EQ(UndoMaster::UndoLevel, 1);
    // The closing drop skips the recorded backup and clears the deferred pointers.
    SurfaceUndo::DropSurfaceUndo(false);
    EXPECT_EQ(UndoMaster::UndoLevel, 1);
    // A pointer left in the face would refer to a backup that the table no longer holds.
    EXPECT_EQ(Mesh::Faces[2].Backup, nullptr);
    EXPECT_FALSE(SurfaceUndo::NeedCleanup);
    EXPECT_TRUE(Mesh::Table.empty());
}

TEST_F(SurfaceRecords, MeshUndoReplaysTheItemAndHandsTheBackupsToTheTable) {
    Mesh::Saved = "old layers";
    AddBackup(2, 1, true);
    SurfaceUndo::DropSurfaceUndo(true);
    // A different text from the recorded one, so the checks can tell the restored layers from the
    // saved text, which the replay has to put back.
    Mesh::Saved = "kept";
    UndoMaster::Undo();
    ASSERT_EQ(Replayed::Items.size(), 1u);
    const FaceBackupItem& item = Replayed::Items[0];
    EXPECT_TRUE(item.Flag);
    EXPECT_EQ(item.LayersText, "old layers");
    EXPECT_EQ(Mesh::Layers, "old layers");  // restored from the record
    EXPECT_EQ(Mesh::Saved, "kept");         // the saved text survives the replay
    ASSERT_EQ(item.Backups.size(), 1u);
    // The lengths follow from 6 cells: 144 is 6 x 24, and the 24 below is 6 x 4.
    EXPECT_EQ(item.Backups[0]->Grid, std::vector<unsigned char>(144, 0x11));
    EXPECT_EQ(item.Backups[0]->Cells4, std::vector<unsigned char>(24, 0x33));
    EXPECT_EQ(item.Backups[0]->Members[95], 0xC3);
    ASSERT_EQ(Mesh::Table.size(), 1u);
    // Table and face must share one object, not two equal ones.
    EXPECT_EQ(Mesh::Faces[2].Backup, Mesh::Table[0].Backup);
}

TEST_F(SurfaceRecords, LargeMeshRecordIsReplayedWithItsFlagCleared) {
    // The text alone makes the record very large. It is written with the flag set, as in the test
    // above, and yet the replayed item has it cleared: the size of the record decides.
    Mesh::Saved.assign(12000000, 'x');
    SurfaceUndo::DropSurfaceUndo(true);
    UndoMaster::Undo();
    ASSERT_EQ(Replayed::Items.size(), 1u);
    EXPECT_FALSE(Replayed::Items[0].Flag);
}

// One drop makes two steps here, the layer blocks at level 0 and the faces at level 1. Undo
// therefore takes the faces back first and the blocks after them.
TEST_F(SurfaceRecords, SuplRecordIsWrittenBeforeTheMeshRecordOfTheSameStroke) {
    Blocks::Changed = true;
    SuplBlockEntry block;
    block.Target = 1;
    block.Image[0] = 42;  // layer id
    block.KeyX = 3;
    block.KeyY = 4;
    block.HasWords = true;
    // The last of the 256 words, so its bytes also mark the end of the record.
    block.Words[255] = 0xABCD;
    Blocks::Pending = {block};
    AddBackup(2, 0, false);
    SurfaceUndo::DropSurfaceUndo(false);
    ASSERT_EQ(UndoMaster::UndoLevel, 2);  // the face changes stay undoable
    const std::vector<unsigned char> s = ReadStep(0);
    EXPECT_EQ(TagOf(s), "LPUS");
    EXPECT_EQ(Word(s, 588), 0u);  // no text: n = 0 and no bytes
    // Tag, flag and stroke block take 588 bytes and the zero text length 4 more. Unlike the MESH
    // record, this one writes no closing zero for an empty text.
    const size_t e = 592;
    // Four words (target, layer id and the two keys), the image of 3088 bytes, two bytes of which
    // the first is the HasWords flag, and 256 words of two bytes.
    ASSERT_EQ(s.size(), e + 16 + 3088 + 2 + 512);
    EXPECT_EQ(Word(s, e), 1u);
    EXPECT_EQ(Word(s, e + 4), 42u);
    EXPECT_EQ(Word(s, e + 8), 3u);
    EXPECT_EQ(Word(s, e + 12), 4u);
    EXPECT_EQ(s[e + 16], 42);
    EXPECT_EQ(s[e + 16 + 3088], 1);
    // The low byte of 0xABCD is stored first, so it is the last but one byte of the record.
    EXPECT_EQ(s[s.size() - 2], 0xCD);
    EXPECT_EQ(TagOf(ReadStep(1)), "HSEM");
    // A single entry: the blocks were collected once for the whole drop, and were not kept.
    EXPECT_EQ(Blocks::Kept, std::vector<bool>{false});
}

TEST_F(SurfaceRecords, SuplUndoRestoresBlocksRecordsTheRedoAndTheStrokeState) {
    Blocks::Changed = true;
    SuplBlockEntry block;
    block.Target = 2;
    block.KeyX = 5;
    Blocks::Pending = {block};
    PlanePicUndo::DropSurfaceUndo(true);
    // Overwrites the recorded value of 1, so that finding 1 again after the undo proves it was
    // read from the record.
    SurfaceStrokeState::PrevR = 77;
    // The undo collects blocks again for its redo step, and needs Detect to report a change for
    // that.
    Blocks::Changed = true;  // the replay's own backups
    UndoMaster::Undo();
    ASSERT_EQ(Blocks::Restored.size(), 1u);
    EXPECT_EQ(Blocks::Restored[0].Target, 2u);
    EXPECT_EQ(Blocks::Restored[0].KeyX, 5u);
    EXPECT_FALSE(Blocks::Restored[0].HasWords);
    EXPECT_FLOAT_EQ(SurfaceStrokeState::PrevR, 1);
    EXPECT_EQ(TagOf(ReadStep(1)), "LPUS");  // the redo step
}

// The missing block comes first and a good one second. Restored must stay empty, which shows that
// the replay gives up at the first refusal and does not skip to the next block.
TEST_F(SurfaceRecords, SuplUndoStopsAtABlockThatIsGone) {
    Blocks::Changed = true;
    SuplBlockEntry gone, later;
    gone.Target = later.Target = 1;
    gone.KeyX = 99;
    later.KeyX = 1;
    Blocks::Pending = {gone, later};
    PlanePicUndo::DropSurfaceUndo(true);
    SurfaceStrokeState::PrevR = 77;
    // With a change on offer, the lack of a redo record must come from the failed restore and not
    // from having nothing to record.
    Blocks::Changed = true;
    UndoMaster::Undo();
    EXPECT_TRUE(Blocks::Restored.empty());
    EXPECT_FLOAT_EQ(SurfaceStrokeState::PrevR, 77);  // stroke state not restored
    EXPECT_TRUE(ReadStep(1).empty());               // and no redo record
}

TEST_F(SurfaceRecords, FullFaceRecordHoldsGridsLayersAndCornersAndHasNoRedo) {
    TestFace& face = Mesh::Faces[1];
    face.Width = 1;
    face.Height = 2;
    face.Mode = 9;
    // The grid has 1 x 2 cells of 12 floats, so 24 floats or 48 bytes per cell. The layer below
    // has 24 bytes per cell, 48 in all.
    face.Points.assign(24, 0.25f);
    face.AddLayer(6, std::vector<unsigned char>(48, 0x5A));
    Mesh::Corners.assign(3, TestCorner{});
    Mesh::Corners[2] = TestCorner{0.5f, 0.75f, 0, 0, {}};
    // Ties corner 2 to face 1, so dropping that face also records the corner's coordinates.
    PaintMeshUndoHooks::FaceCorners = [](int f) { return f == 1 ? std::vector<int>{2} : std::vector<int>{}; };
    FullFaceUndo::Drop({1});
    const std::vector<unsigned char> b = ReadStep(0);
    EXPECT_EQ(TagOf(b), "NUFF");
    EXPECT_EQ(Word(b, 4), 1u);
    EXPECT_EQ(Word(b, 8), 1u);
    EXPECT_EQ(Word(b, 12), 1u);
    // Width, height and mode follow one another at 12, 16 and 20.
    EXPECT_EQ(Word(b, 16), 2u);
    EXPECT_EQ(Word(b, 20), 9u);
    EXPECT_EQ(Word(b, 24), 1u);
    EXPECT_FLOAT_EQ(FloatAt(b, 28), 0.25f);
    // The sections follow without gaps: the grid from 28 takes 96 bytes, so the layer starts at
    // 124, and its id and 48 bytes put the corners at 176. A count, an index and two floats end
    // the record at 192.
    const size_t layer = 28 + 2 * 48;
    EXPECT_EQ(Word(b, layer), 6u);
    EXPECT_EQ(b[layer + 4], 0x5A);
    const size_t corners = layer + 4 + 48;
    EXPECT_EQ(Word(b, corners), 1u);
    EXPECT_EQ(Word(b, corners + 4), 2u);
    EXPECT_FLOAT_EQ(FloatAt(b, corners + 8), 0.5f);
    EXPECT_FLOAT_EQ(FloatAt(b, corners + 12), 0.75f);
    ASSERT_EQ(b.size(), corners + 16);

    // The face is given another size and loses its layer and corner, so the undo has to rebuild
    // its arrays and not merely overwrite values.
    face.Width = face.Height = 4;
    face.Points.assign(4 * 4 * 12, 0);
    face.LayerGrids.clear();
    face.LayerData.clear();
    Mesh::Corners[2] = TestCorner{};
    // Static so that the hook can write to it without a capture, and therefore emptied by hand.
    static std::vector<int> refreshed;
    refreshed.clear();
    PaintMeshUndoHooks::RefreshFaces = [](const std::vector<int>& f) { refreshed = f; };
    UndoMaster::Undo();
    PaintMeshUndoHooks::RefreshFaces = nullptr;
    EXPECT_EQ(face.Width, 1);
    EXPECT_EQ(face.Height, 2);
    ASSERT_EQ(face.Points.size(), 24u);
    EXPECT_FLOAT_EQ(face.Points[23], 0.25f);
    ASSERT_EQ(face.LayerGrids.size(), 1u);
    EXPECT_EQ(face.LayerGrids[0].LayerId, 6);
    EXPECT_FLOAT_EQ(Mesh::Corners[2].u2, 0.5f);
    EXPECT_FLOAT_EQ(Mesh::Corners[2].v, 0.75f);
    EXPECT_EQ(refreshed, std::vector<int>{1});
    // The undo has left no step to go forward to, so the face stays at 1 x 2 and the level at 0.
    UndoMaster::Redo();
    EXPECT_EQ(face.Width, 1);  // no redo step: nothing changes
    EXPECT_EQ(UndoMaster::UndoLevel, 0);
}

namespace {

// The count of texels not taken follows the bits the whole-face undo clears and sets: a bit that
// was already as wanted (another patch's texel) is not counted again.
TEST_F(SurfaceRecords, FullFaceUndoKeepsTheFreeTexelCountWithTheBits) {
    // The hooks hand out pointers to these two, and being static they need no capture. The bits
    // are cleared because they outlive the test.
    static UnlimitedBitset bits;
    static int freeTexels = 0;
    constexpr int kSide = 8;
    bits.clear();
    // Target 0 has an 8 x 8 map; other targets get a null pointer, meaning no map.
    PaintMeshUndoHooks::TexelUseBits = [](int target, int& w, int& h) -> UnlimitedBitset* {
        w = h = kSide;
        return target == 0 ? &bits : nullptr;
    };
    PaintMeshUndoHooks::FreeTexelCount = [](int target) -> int* { return target == 0 ? &freeTexels : nullptr; };
    TestFace& face = Mesh::Faces[1];
    face.Width = 1;
    face.Height = 2;
    face.Points.assign(24, 0);
    Mesh::Corners.assign(3, TestCorner{});
    Mesh::Corners[2] = TestCorner{0.5f, 0.75f, 0, 0, {}};  // texel (4, 6)
    PaintMeshUndoHooks::FaceCorners = [](int f) { return f == 1 ? std::vector<int>{2} : std::vector<int>{}; };
    // Recorded while the face is 1 x 2 with its corner at texel (4, 6), so the undo will claim (4,
    // 6) and (4, 7).
    FullFaceUndo::Drop({1});

    // The face now covers 4 x 4 texels from (0, 0); texel (4, 6) belongs to another patch.
    face.Width = face.Height = 4;
    face.Points.assign(4 * 4 * 12, 0);
    Mesh::Corners[2] = TestCorner{};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) bits.set(y * kSide + x, true);
    // Already taken before the undo, and inside the area the undo will claim.
    bits.set(6 * kSide + 4, true);
    // 16 texels of the face and one of the other patch are taken, which leaves 47 of 64 free.
    freeTexels = kSide * kSide - 17;
    // Clearing the 4 x 4 area raises the count from 47 to 63. Of the two texels then claimed, (4,
    // 6) is already set and must not be counted, so only (4, 7) lowers it, to 62. Counting both
    // would give 61.
    UndoMaster::Undo();

    int taken = 0;
    for (int i = 0; i < kSide * kSide; ++i) taken += bits.get(i) ? 1 : 0;
    EXPECT_EQ(taken, 2);
    EXPECT_TRUE(bits.get(6 * kSide + 4));
    EXPECT_TRUE(bits.get(7 * kSide + 4));
    // Compares the running count with one made from the bits themselves: 64 - 2 = 62.
    EXPECT_EQ(freeTexels, kSide * kSide - taken);
    // Without this, later tests in the same run would go on using this map and counter.
    PaintMeshUndoHooks::TexelUseBits = nullptr;
    PaintMeshUndoHooks::FreeTexelCount = nullptr;
}

} // namespace
