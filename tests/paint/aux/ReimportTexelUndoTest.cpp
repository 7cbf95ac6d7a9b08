// A layer file read over a mesh whose paint lives in a texel store: the undo steps the
// re-import drops put the store's texels back as they were.
#include "paint/aux/LayerFileReaders.h"

#include "framework/images/psd_io.h"
#include "paint/layers/LayerLinkageList.h"
#include "paint/layers/PaintLayersInstall.h"
#include "paint/mesh/PaintMeshInstall.h"
#include "paint/texels/TexelStoreWalk.h"
#include "tests/paint/texels/SceneStoreUndoFixture.h"
#include "ui/tools/LayersUndo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class ReimportTexelUndo : public SceneStoreUndo {
protected:
    void SetUp() override {
        SceneStoreUndo::SetUp();
        if (HasFatalFailure()) return;
        UndoMaster::RegisterUndoMaker(new SurfaceUndo);
        UndoMaster::RegisterUndoMaker(new FullFaceUndo);
        UndoMaster::RegisterUndoMaker(new LayersUndo);
        InstallPaintMeshHooks();
        InstallPaintLayersHooks();
        InitClassList();
        PMS.RenderTargets[0]->rtSizeX = PMS.RenderTargets[0]->rtSizeY = kSide;
        PMS.CurrRT = 0;
        RebuildLayerLinkageList(PMS);
    }
    std::string Path(const char* name) const { return std::string(folder) + "/" + name; }
    // The colour words of the layer at the texels of the table, 0 where it has none.
    std::vector<unsigned> Colours(int layer) const {
        std::vector<unsigned> out;
        for (const auto& at : kTexels) {
            const OneLayerPoint2D* p = texeltest::PointAt(*store, at[0], at[1], layer);
            out.push_back(p != nullptr ? p->Color : 0u);
        }
        return out;
    }
    // The blocks of the store that hold a block of the layer.
    int BlocksOf(int layer) const {
        int n = 0;
        texelwalk::ForEachQuad(*store, [&](const bi_DWORD&, MapQuad* q) { n += q->FindLayer(layer) != nullptr; });
        return n;
    }
    // A PSD of the side's size painting the named layer with one colour.
    void WritePsd(const char* name, const char* layerName, uint32_t colour) const {
        psd_io psd;
        psd.Width = psd.Height = kSide;
        std::vector<uint32_t> pixels(size_t(kSide) * kSide, colour);
        psd.AddRGBMASK(pixels.data(), layerName);
        ASSERT_TRUE(psd.Write(Path(name).c_str()));
    }
    static constexpr int kTexels[3][2] = {{5, 5}, {40, 20}, {63, 63}};
};

TEST_F(ReimportTexelUndo, UndoingAReadPsdPutsTheTexelsBack) {
    ASSERT_GE(PMS.Layers.NValues, 2);
    const OneLayerInfo* layer = PMS.GetLayer(1);
    ASSERT_NE(layer, nullptr);
    const unsigned painted[] = {0xFFFF0000u, 0x80123456u, 0xFF00FF00u};
    for (int i = 0; i < 3; ++i) texeltest::WritePoint(*store, kTexels[i][0], kTexels[i][1], 1).Color = painted[i];
    const std::vector<unsigned> before = Colours(1);

    // The file paints the layer blue over the whole texture.
    ASSERT_NO_FATAL_FAILURE(WritePsd("edit.psd", layer->Name.GetText(), 0xFF0000FFu));
    const int level = UndoMaster::UndoLevel;
    ASSERT_TRUE(LoadLayersFromPSD(Path("edit.psd").c_str()));
    ASSERT_NE(Colours(1), before) << "the file did not reach the texel store";

    for (int guard = 0; UndoMaster::UndoLevel > level && guard < 10; ++guard) UndoMaster::Undo();
    EXPECT_EQ(UndoMaster::UndoLevel, level);
    EXPECT_EQ(Colours(1), before);
}

// The import creates the layer's blocks where it had none: the undo removes them all. One undo
// takes the whole re-import back. (The step has no redo: its whole-face part records none.)
TEST_F(ReimportTexelUndo, UndoingAReadPsdRemovesTheBlocksItCreated) {
    ASSERT_GE(PMS.Layers.NValues, 2);
    const OneLayerInfo* layer = PMS.GetLayer(1);
    ASSERT_NE(layer, nullptr);
    // One painted texel: every other block of the store has no block of the layer.
    texeltest::WritePoint(*store, 5, 5, 1).Color = 0xFFFF0000u;
    const int blocksBefore = BlocksOf(1);
    ASSERT_EQ(blocksBefore, 1);
    const std::vector<unsigned> before = Colours(1);
    ASSERT_NO_FATAL_FAILURE(WritePsd("edit.psd", layer->Name.GetText(), 0xFF0000FFu));
    const int level = UndoMaster::UndoLevel;
    ASSERT_TRUE(LoadLayersFromPSD(Path("edit.psd").c_str()));
    ASSERT_GT(BlocksOf(1), blocksBefore) << "the file made no new block";

    UndoMaster::Undo();
    EXPECT_EQ(UndoMaster::UndoLevel, level);
    EXPECT_EQ(BlocksOf(1), blocksBefore);
    EXPECT_EQ(Colours(1), before);
}

// A layer the file adds: its blocks go with the undo, and so does the layer.
TEST_F(ReimportTexelUndo, UndoingAReadPsdWithANewLayerLeavesNoBlockOfIt) {
    const int layers = PMS.Layers.NValues;
    ASSERT_NO_FATAL_FAILURE(WritePsd("new.psd", "Imported", 0xFF00FF00u));
    ASSERT_TRUE(LoadLayersFromPSD(Path("new.psd").c_str()));
    ASSERT_EQ(PMS.Layers.NValues, layers + 1);
    const int added = PMS.Layers[PMS.Layers.NValues - 1]->LayerID;
    ASSERT_GT(BlocksOf(added), 0);

    UndoMaster::Undo();
    EXPECT_EQ(PMS.Layers.NValues, layers);
    EXPECT_EQ(BlocksOf(added), 0);
}

} // namespace
