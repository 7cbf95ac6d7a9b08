// Face undo on the scene mesh through the undo manager: the stroke history the drops fill, the
// bytes of the record that ends a step, and undo and redo of strokes on a 2 x 2 grid of quads.
#include "FaceUndoFixture.h"

#include "framework/platform/cLog.h"
#include "paint/brush/points/PaintPoint.h"
#include "paint/mesh/OneFaceBackup.h"
#include "paint/mesh/PaintMeshInstall.h"
#include "paint/texels/FaceUndoInstall.h"
#include "ui/tools/SurfaceUndo.h"
#include "ui/tools/UndoHooks.h"
#include "ui/tools/UndoMaster.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;
// Nine points per face; index 4 is the middle one and index 8 the last.
constexpr int kGrid = 3;

// Global because the hook is a lambda without captures that returns the address of the text, which
// must still exist when the record is written.
std::string g_LayersText;

// A test paints known values, takes them as bytes with Values, ends steps with Stroke and compares
// the bytes again after Undo or Redo. Backups and StepFile look at the two places in between: the
// history of the open stroke and the step on disk.
class FaceUndo : public FaceUndoManager {
protected:
    // The mesh has faces 0 to 3, two per row. Layer 1 is current, which is the layer that drops
    // given only a face back up.
    void SetUp() override {
        FaceUndoManager::SetUp();
        meshtest::BuildGrid(PMS, 2, 2, kGrid);
        PMS.CurrLayer = 1;
    }
    // The layer hooks are static and the base does not clear them, so they are cleared here.
    void TearDown() override {
        FaceUndoManager::TearDown();
        PaintLayersUndoHooks::SavedLayersText = nullptr;
        PaintLayersUndoHooks::CurrentLayer = nullptr;
    }

    // Writes values of a layer on a face the way a brush does, each point its own value.
    static void Paint(int face, int layer, unsigned seed) {
        OneFaceLayer* l = PMS.GetSomeLayer(face, layer, true);
        ASSERT_NE(l, nullptr);
        for (int i = 0; i < kGrid * kGrid; ++i) {
            // Each value depends on the seed and the point: seed 10 gives point 4 a displacement x
            // of 14 and the colour 74. A restore from the wrong stroke or point therefore shows
            // up.
            l->Points[i] = OneLayerPoint{comms::cVec3(float(seed + unsigned(i)), 0.25f, 0), seed * 7u + unsigned(i), 0.5f, 0};
        }
    }
    // The layer's values on the face as bytes; empty when the face has none.
    static Bytes Values(int face, int layer) {
        const OneFaceLayer* l = PMS.GetSomeLayer(face, layer, false);
        if (l == nullptr) return {};
        const auto* p = reinterpret_cast<const unsigned char*>(l->Points);
        return Bytes(p, p + sizeof(OneLayerPoint) * kGrid * kGrid);
    }
    // One brush-like step: back up, then write, the faces; then end the step.
    static void Stroke(std::initializer_list<int> faces, unsigned seed) {
        // The backups must come before the writes, as they hold the values that Undo returns to.
        for (int f : faces) PMS.DropFaceToUndo(unsigned(f));
        // Faces get seeds 100 apart, so values restored to the wrong face do not match: with seed
        // 1000, face 1 is painted with 1100.
        for (int f : faces) Paint(f, PMS.CurrLayer, seed + unsigned(f) * 100);
        PMS.DropFacesHistoryToUndo();
    }
    static std::vector<OneFaceBackup*> Backups(int face, int layer) {
        // The history has to be taken back before the lookup. One face and layer can then have
        // more than one entry, as after a carried-on stroke.
        PMS.TakeBackStrokeHistory();
        return meshtest::EntriesOf(PMS.FaceBackup, bi_DWORD{unsigned(face), unsigned(layer)});
    }
    static Bytes StepFile(int n) {
        // A missing file gives empty bytes, which is how a dropped step is recognised.
        std::ifstream in(UndoMaster::StepPath(n), std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    static unsigned Word(const Bytes& b, size_t at) {
        unsigned w = 0;
        // Copied rather than read through a pointer, since a field of the record need not lie on a
        // multiple of 4. The caller makes sure that at + 4 bytes exist.
        std::memcpy(&w, b.data() + at, 4);
        return w;
    }
    static bool Dirty(int face) { return PMS.DirtyFaces.get(unsigned(face), 0, false) != nullptr; }
    // Counts over the whole log, earlier tests included, so compare a count from before with one
    // from after.
    static int Count(const char* text) {
        const std::string log = comms::cLog::GetLog()->ToCharPtr();
        int n = 0;
        for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++n;
        return n;
    }
};

TEST_F(FaceUndo, DropsBackUpEachFaceAndLayerOnceAndNeighboursInOrder) {
    PMS.DropFaceToUndo(0);
    PMS.DropFaceToUndo(0);
    EXPECT_EQ(Backups(0, 1).size(), 1u);
    // The face had no values: fresh ones were made and backed up.
    ASSERT_NE(Backups(0, 1)[0]->LayerPoints(), nullptr);
    EXPECT_EQ(Backups(0, 1)[0]->LayerPoints()[4].Color, 0x00808080u);
    EXPECT_EQ(Values(0, 1).size(), sizeof(OneLayerPoint) * kGrid * kGrid);

    PMS.CurrLayer = 2;
    // Entries are kept by face and layer together, so the same face is backed up again once
    // another layer is current.
    PMS.DropFaceToUndo(0);
    EXPECT_EQ(Backups(0, 2).size(), 1u);
    EXPECT_EQ(Backups(0, 1).size(), 1u);

    // Face 3 lies at column 1, row 1 of the grid: its neighbours across y < 0 and x < 0 are
    // faces 1 and 2; the other two sides are open.
    PMS.CurrLayer = 1;
    // This form takes the layer first, then the face, and also backs up the neighbours. It must
    // leave the current layer as it was.
    PMS.DropFaceToUndo(5, 3, true, false);
    EXPECT_EQ(PMS.CurrLayer, 1);
    std::vector<unsigned> order;
    hash_context ctx;
    PMS.FaceBackup.start_scan(ctx);
    for (int n = PMS.FaceBackup.next_i(ctx); n >= 0; n = PMS.FaceBackup.next_i(ctx)) {
        // Only the entries for layer 5 count; those of face 0 on layers 1 and 2 are still in the
        // history.
        if (PMS.FaceBackup.key(n)->b == 5) order.push_back(PMS.FaceBackup.key(n)->a);
    }
    EXPECT_EQ(order, (std::vector<unsigned>{3, 1, 2}));
    // The corners are the face's first four ring corners, the scratch area is zero-filled.
    OneFaceBackup* b = Backups(3, 5)[0];
    // Face 3 covers x and y from 1 to 2, so its third corner is at (2, 2).
    EXPECT_EQ(b->CornerPos(2).x, 2.0f);
    EXPECT_EQ(b->CornerPos(2).y, 2.0f);
    ASSERT_NE(b->Scratch(), nullptr);
    EXPECT_EQ(b->Scratch()[kGrid * kGrid - 1].Color, 0u);
}

TEST_F(FaceUndo, RecordCarriesLayerTextCountAndGridSizes) {
    const std::string text = "1\n<Layers/>";
    g_LayersText = text;
    PaintLayersUndoHooks::SavedLayersText = [] { return &g_LayersText; };
    PaintLayersUndoHooks::CurrentLayer = [] { return PMS.CurrLayer; };
    PMS.CurrLayer = 4;
    PMS.DropFaceToUndo(2);
    PMS.DropFacesHistoryToUndo();
    const Bytes rec = StepFile(0);
    // The stored length includes the closing zero: 11 characters make 12.
    const size_t L = text.size() + 1;
    // Checked first, because Word reads at fixed offsets without testing the size.
    ASSERT_GE(rec.size(), 600 + L + 144);
    EXPECT_EQ(Word(rec, 0), UndoMaster::Tag("MESH"));
    EXPECT_EQ(Word(rec, 588), 4u);
    EXPECT_EQ(Word(rec, 592), unsigned(L));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(rec.data() + 596)), "1\n<Layers/>");
    // With a length of 12 the backup count is at 608 and the first entry starts at 612.
    EXPECT_EQ(Word(rec, 596 + L), 1u);
    const size_t entry = 600 + L;
    EXPECT_EQ(Word(rec, entry + 32), 4u);
    EXPECT_EQ(Word(rec, entry + 132), 2u);
    // Two 16-bit sizes read as one word: 3 and 3 give 0x00030003.
    EXPECT_EQ(Word(rec, entry + 138), unsigned(kGrid) | unsigned(kGrid) << 16);
    // Values and freezes follow (no base normals without a vertex-based tool).
    EXPECT_EQ(rec.size(), entry + 144 + size_t(kGrid * kGrid) * (24 + 4));
}

TEST_F(FaceUndo, UndoAndRedoOfTwoStrokesRestoreTheValuesByteForByte) {
    Paint(0, 1, 10);
    Paint(1, 1, 20);
    const Bytes first0 = Values(0, 1), first1 = Values(1, 1);
    Stroke({0, 1}, 1000);
    const Bytes second0 = Values(0, 1), second1 = Values(1, 1);
    Stroke({0, 1}, 2000);
    const Bytes third0 = Values(0, 1);
    // Ending a step empties the stroke history; otherwise the next stroke would find the face
    // already backed up.
    EXPECT_TRUE(Backups(0, 1).empty());

    // Cleared so that the Dirty checks below see only faces marked by Undo.
    PMS.DirtyFaces.reset();
    PMS.Undo();
    EXPECT_EQ(Values(0, 1), second0);
    EXPECT_EQ(Values(1, 1), second1);
    PMS.Undo();
    EXPECT_EQ(Values(0, 1), first0);
    EXPECT_EQ(Values(1, 1), first1);
    EXPECT_TRUE(Dirty(0));
    EXPECT_TRUE(Dirty(1));

    UndoMaster::Redo();
    EXPECT_EQ(Values(0, 1), second0);
    UndoMaster::Redo();
    EXPECT_EQ(Values(0, 1), third0);
}

TEST_F(FaceUndo, ResolutionChangeDropsTheStepsSoUndoDoesNothing) {
    auto* rt = new MRenderTarget;
    rt->rtSizeX = rt->rtSizeY = 160;
    PMS.RenderTargets.Add(rt);
    Paint(0, 1, 10);
    Stroke({0}, 1000);
    // 25600 is 160 x 160 and two faces share each side, so each gets a grid of 80 x 80, the 6400
    // points of 24 bytes compared below.
    PMS.ResizeMesh(25600, 0);
    ASSERT_EQ(PMS.Faces[0].TexW, 80);
    const Bytes resized = Bytes(reinterpret_cast<const unsigned char*>(PMS.GetSomeLayer(0, 1, false)->Points),
                                reinterpret_cast<const unsigned char*>(PMS.GetSomeLayer(0, 1, false)->Points) + 24 * 6400);
    PMS.Undo();
    EXPECT_EQ(Bytes(reinterpret_cast<const unsigned char*>(PMS.GetSomeLayer(0, 1, false)->Points),
                    reinterpret_cast<const unsigned char*>(PMS.GetSomeLayer(0, 1, false)->Points) + 24 * 6400),
              resized);
    EXPECT_TRUE(StepFile(0).empty());
}

TEST_F(FaceUndo, EmptyFaceBackupMakesUndoRemoveThePaintAndShowTheFace) {
    // Unlike DropFaceToUndo, this creates no values for an empty face. The backup without points
    // is what tells Undo to remove the layer.
    PMS.DropEvenEmptyFaceToUndo(0);
    ASSERT_EQ(Backups(0, 1).size(), 1u);
    EXPECT_EQ(Backups(0, 1)[0]->LayerPoints(), nullptr);
    EXPECT_TRUE(Values(0, 1).empty());
    Paint(0, 1, 5);
    PMS.DropFacesHistoryToUndo();
    PMS.DirtyFaces.reset();
    PMS.Undo();
    EXPECT_TRUE(Values(0, 1).empty());
    EXPECT_TRUE(Dirty(0));
}

TEST_F(FaceUndo, FreshValuesThatStayEmptyAreDroppedAgainByUndo) {
    // The drop makes fresh values before Paint runs, so here the backup does have points, but
    // empty ones. Undo must treat that like no paint at all.
    Stroke({0}, 0);
    ASSERT_FALSE(Values(0, 1).empty());
    PMS.Undo();
    EXPECT_TRUE(Values(0, 1).empty());
}

TEST_F(FaceUndo, RecordWrittenBeforeAGridChangeSkipsThatFaceOnly) {
    Paint(0, 1, 10);
    Paint(1, 1, 20);
    const Bytes first1 = Values(1, 1);
    Stroke({0, 1}, 1000);
    // Face 0 gets a grid of twice the side, with paint of that size.
    FreeFaceGrids(PMS.Faces[0]);
    // The face now has 36 points while the record holds 9, so writing the old values back would
    // not fit the grid.
    meshtest::GiveGrid(PMS, 0, 2 * kGrid, 2 * kGrid);
    OneFaceLayer* l = PMS.GetSomeLayer(0, 1, true);
    // A mark that shows whether Undo touched the new grid.
    l->Points[0].Color = 0x123456;
    const int before = Count("backup of face 0 is skipped");
    PMS.Undo();
    EXPECT_EQ(Count("backup of face 0 is skipped"), before + 1);
    EXPECT_EQ(PMS.GetSomeLayer(0, 1, false)->Points[0].Color, 0x123456u);
    EXPECT_EQ(Values(1, 1), first1);
}

TEST_F(FaceUndo, CarriedOnHistoryKeepsTheStrokeStartValues) {
    Paint(0, 1, 10);
    const Bytes start = Values(0, 1);
    PMS.DropFaceToUndo(0);
    Paint(0, 1, 30);
    // Writes the step but lets the stroke go on, so the backups made so far stay available.
    SurfaceUndo::DropSurfaceUndoWithoutReset();
    PMS.DropFaceToUndo(0);
    Paint(0, 1, 50);
    // The second drop adds an entry next to the carried-on one, which does not count as a
    // duplicate.
    EXPECT_EQ(Backups(0, 1).size(), 2u);
    TempBrushInfo* scratch = nullptr;
    const OneLayerPoint* history = PMS.GetFaceHistory(0, &scratch);
    ASSERT_NE(history, nullptr);
    EXPECT_NE(scratch, nullptr);
    EXPECT_EQ(Bytes(reinterpret_cast<const unsigned char*>(history),
                    reinterpret_cast<const unsigned char*>(history) + start.size()),
              start);
    ASSERT_NE(PMS.GetFaceHistory2(0), nullptr);
    // Colour 70 is 10 * 7, from the first paint; the values at the second drop, with seed 30,
    // would give 210.
    EXPECT_EQ(PMS.GetFaceHistory2(0)[0].Color, 70u);
}

} // namespace
