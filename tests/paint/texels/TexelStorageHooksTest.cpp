// What the paint mesh, the undo records and the frame step reach through the start-up hooks:
// renumbered sums, texel lists, freeze words, the undo blocks and the frame step's refreshes.
#include "TexelFixture.h"

#include "ui/tools/FrameHooks.h"

#include <cstring>

using namespace texeltest;

namespace {

TEST(TexelStorageHooks, SumsAreRenumberedThroughTheTables) {
    SceneStore scene(32);
    SumAt(*scene.Store, 1, 1)->ObjByte = 2;
    SumAt(*scene.Store, 1, 1)->MtlByte = 9;
    // The stored number is the index and the entry is the new number: object 2 becomes objects[2]
    // = 7. The material table swaps 0 and 1, so a sum that ends at 1 must have held 0. Material 9
    // lies past the two entries and has to be left alone, not read from beyond the table.
    const int objects[3] = {5, 6, 7}, materials[2] = {1, 0};
    PaintMeshHooks::RenumberTexelSums(scene.Store, objects, 3, materials, 2);
    EXPECT_EQ(SumAt(*scene.Store, 1, 1)->ObjByte, 7);
    EXPECT_EQ(SumAt(*scene.Store, 1, 1)->MtlByte, 9) << "outside the table it stays";
    EXPECT_EQ(SumAt(*scene.Store, 2, 2)->MtlByte, 1);
}

TEST(TexelStorageHooks, TexelListsAndFreezeWords) {
    SceneStore scene(32);
    int count = 0;
    const UndoTexel* texels = PaintMeshHooks::TexelList(PMS.Faces[3].PtArray, count);
    ASSERT_EQ(count, 16 * 16);
    EXPECT_EQ(texels[0].x, 16);
    EXPECT_EQ(texels[0].y, 16);
    // The count still holds 256 from the call above, so the zero below shows that a null list
    // overwrites it.
    EXPECT_EQ(PaintMeshHooks::TexelList(nullptr, count), nullptr);
    EXPECT_EQ(count, 0);

    unsigned short* word = PaintMeshUndoHooks::TexelFreezeWord(0, 3, 4);
    ASSERT_NE(word, nullptr);
    // The hook returns the address of the live word, not a copy, so a write through it changes the
    // store.
    EXPECT_EQ(word, &SumAt(*scene.Store, 3, 4)->Freeze);
    EXPECT_EQ(PaintMeshUndoHooks::TexelFreezeWord(1, 3, 4), nullptr) << "no such target";
    MapQuad* q = QuadAt(*scene.Store, 3, 4);
    // The block and the dirty set are both cleared, so what is found below comes from this one
    // call.
    q->Dirty = 0;
    scene.Store->DirtySet.reset();
    PaintMeshUndoHooks::MarkTexelBlockDirty(0, 3, 4);
    EXPECT_EQ(q->Dirty, 2) << "only the freeze changed";
    EXPECT_EQ(scene.Store->DirtySet.size(bi_DWORD{0, 0}), 1);
    // A block already marked 1 must not be weakened to 2 by a change of freeze alone.
    q->Dirty = 1;
    PaintMeshUndoHooks::MarkTexelBlockDirty(0, 3, 4);
    EXPECT_EQ(q->Dirty, 1);
}

TEST(TexelStorageHooks, KeptBackupsBecomeTheCurrentData) {
    SceneStore scene(32);
    MapQuadRef ref;
    scene.Store->GetQuadRef(ref, 5, 5, true, true, true);
    // Written after the access that made the stroke backup, so the backup and the current data
    // differ until blocks are collected.
    ref.Quad->CurrentBlock->Points[ref.Index].Depth = 3;
    ref.Quad->DropLayerToLBackup(0);
    ASSERT_TRUE(TexelStorageUndoHooks::Detect());
    std::vector<SuplBlockEntry> out;
    // With true the backups stay and the stroke backup is refilled from the current data, which is
    // why Detect still answers true afterwards.
    TexelStorageUndoHooks::CollectBlocks(true, out);
    ASSERT_EQ(out.size(), 2u) << "the stroke backup (changed or not) and the layer backup";
    EXPECT_EQ(out[0].LayerId(), 1u);
    EXPECT_EQ(out[0].Target, 1u);
    EXPECT_TRUE(out[0].HasWords);
    EXPECT_EQ(out[1].LayerId(), 0u);
    EXPECT_FALSE(out[1].HasWords);
    EXPECT_EQ(ref.Quad->StrokeBackup->Points[ref.Index].Depth, 3) << "the new backup is the current data";
    EXPECT_TRUE(TexelStorageUndoHooks::Detect());

    out.clear();
    // With false the backups are released after collecting. The stroke backup has equalled the
    // current data since the first call, so only the layer backup is written.
    TexelStorageUndoHooks::CollectBlocks(false, out);
    EXPECT_EQ(out.size(), 1u) << "an unchanged stroke backup is not written";
    EXPECT_FALSE(TexelStorageUndoHooks::Detect());
    EXPECT_EQ(ref.Quad->StrokeBackup, nullptr);
    EXPECT_EQ(ref.Quad->FreezeSnapshot, nullptr);
    EXPECT_EQ(ref.Quad->LayerBackups.NValues, 0);
}

TEST(TexelStorageHooks, ARecordedBlockIsWrittenBackOnlyWhereItsBlockExists) {
    SceneStore scene(32);
    SuplBlockEntry e;
    LayerQuad image{};
    image.LayerID = 1;
    // Point 17 is texel (1, 1) in a block of 16 texels a row: 1 + 1 * 16.
    image.Points[17].Color = 0xFF00FF00u;
    std::memcpy(e.Image.data(), &image, sizeof(image));
    e.HasWords = true;
    e.Words[17] = 1234;
    e.Target = 1;
    e.KeyX = 9;
    EXPECT_FALSE(TexelStorageUndoHooks::RestoreBlock(e)) << "no such block";
    e.Target = 3;
    e.KeyX = 0;
    EXPECT_FALSE(TexelStorageUndoHooks::RestoreBlock(e)) << "no such target";
    e.Target = 1;
    e.Image.resize(100);
    EXPECT_FALSE(TexelStorageUndoHooks::RestoreBlock(e)) << "a short image";
    // Shrinking to 100 bytes lost the tail, so the image is copied in again once the size is
    // right.
    e.Image.resize(SuplBlockEntry::kImageSize);
    std::memcpy(e.Image.data(), &image, sizeof(image));
    ASSERT_TRUE(TexelStorageUndoHooks::RestoreBlock(e));
    EXPECT_EQ(PointAt(*scene.Store, 1, 1, 1)->Color, 0xFF00FF00u);
    // The zeroed image carried no layer pointer; the restored block gets it from the layer id.
    EXPECT_EQ(QuadAt(*scene.Store, 1, 1)->FindLayer(1)->Layer, PMS.GetLayer(1));
    EXPECT_EQ(SumAt(*scene.Store, 1, 1)->Freeze, 1234);
    EXPECT_TRUE(scene.Store->BackupMade);
}

TEST(TexelStorageHooks, TheFrameStepRefreshesAndSwitchesLayers) {
    SceneStore scene(32);
    WritePoint(*scene.Store, 2, 2, 4).Depth = 1;
    FrameStepHooks::GlobalSetCurrentLayer(4);
    EXPECT_EQ(scene.Store->CurrLayerID, 4);
    EXPECT_EQ(QuadAt(*scene.Store, 2, 2)->CurrentBlock->LayerID, 4);
    scene.Store->DirtySet.reset();
    FrameStepHooks::RefreshAll();
    EXPECT_EQ(scene.Store->DirtySet.size(bi_DWORD{1, 1}), 1);
    EXPECT_EQ(FrameStepHooks::WorldNormalsSessionID, &WorldNormalsInQuad::SessionID);
}

} // namespace
