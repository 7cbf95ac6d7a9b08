// The per-texel blocks of a render target's store in the scene file: a block writes its freeze
// values only when one is set and each layer block only the channels that hold a value, and
// the store comes back with its blocks, freeze values and layer channels. The older form's
// blocks are read whole, texel records, link lists and layer values.
#include "SceneFileFixture.h"

#include "paint/texels/ModelPointsScope.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace scenetest;

TEST_F(SceneFile, TexelBlocksKeepTheirFreezeAndTheChannelsThatHoldValues) {
    BuildPainted(PMS);
    ModelPointsScope* store = new ModelPointsScope;
    PMS.RenderTargets[0]->Store = store;
    store->Width = store->Height = 32;
    store->Mesh = &PMS;
    MapQuad* frozen = store->CreateQuad(bi_DWORD{1, 0});
    frozen->Summ[17].Freeze = 40000;
    LayerQuad* paint = frozen->GetLayerRef(&PMS, PMS.GetLayer(1), true);
    paint->Points[5].Color = 0x80FF0000u;
    paint->Points[6].Depth = 0.5f;
    MapQuad* empty = store->CreateQuad(bi_DWORD{0, 1});
    empty->GetLayerRef(&PMS, PMS.GetLayer(1), true);

    const Bytes file = Saved("texels.hrb");
    const std::vector<Block> blocks = BlocksOf(file);
    const Block* texels = Find(blocks, "MAQ2");
    ASSERT_NE(texels, nullptr);
    // Header 12; the frozen block 4 + 2 + 512 + 2 + (4 + 1024 depths + 1024 colours); the empty
    // block 4 + 2 + 2 + 4.
    EXPECT_EQ(texels->Size, 12u + 4 + 2 + 512 + 2 + 4 + 1024 + 1024 + 4 + 2 + 2 + 4);

    PMS.Clear(false);
    ASSERT_TRUE(LoadMesh(PMS, Path("texels.hrb").c_str())) << LogSince();
    ModelPointsScope* loaded = PMS.GetMPS(0);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->Width, 32);
    EXPECT_TRUE(PMS.RenderTargets[0]->UseExternalTexture);
    EXPECT_EQ(PMS.RenderTargets[0]->rtSizeX, 32);
    const MapQuad* q = loaded->FindQuad(1, 0);
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->Summ[17].Freeze, 40000);
    const LayerQuad* l = q->FindLayer(1);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->Points[5].Color, 0x80FF0000u);
    EXPECT_FLOAT_EQ(l->Points[6].Depth, 0.5f);
    EXPECT_EQ(l->Points[6].Specular, 0);
}

std::vector<int> Destinations(const DynArray<PadLink, 15>& links) {
    std::vector<int> out;
    for (int i = 0; i < links.NValues; ++i) out.push_back(links[i].DstX);
    return out;
}

TEST_F(SceneFile, OlderTexelBlocksAreReadRecordByRecord) {
    BuildPainted(PMS);
    const Bytes file = Inserted(Saved("plain.hrb"), "none", "MAQ1", OlderTexelStore(1));
    WriteFile(Path("older.hrb"), file);
    PMS.Clear(false);
    ASSERT_TRUE(LoadMesh(PMS, Path("older.hrb").c_str())) << LogSince();
    ModelPointsScope* store = PMS.GetMPS(0);
    ASSERT_NE(store, nullptr);
    const MapQuad* q = store->FindQuad(1, 0);
    ASSERT_NE(q, nullptr);
    const LayersSumm& marked = q->Summ[5];
    EXPECT_EQ(marked.Freeze, 1234);
    EXPECT_FLOAT_EQ(marked.ScaleU, 2.5f);
    EXPECT_FLOAT_EQ(marked.ScaleV, 0.5f);
    EXPECT_EQ(marked.SrcX(), 3);
    EXPECT_EQ(marked.SrcY(), 4);
    EXPECT_EQ(marked.Kind(), 2u);
    // The texels after it start where their records do.
    EXPECT_EQ(q->Summ[6].Freeze, 0);
    EXPECT_FLOAT_EQ(q->Summ[255].ScaleU, 2.5f);
    EXPECT_EQ(q->Summ[255].Kind(), 1u);
    // The second list replaces the first among the copy links; the third are the padding links.
    const std::vector<int> copies = Destinations(q->CopyLinks), pads = Destinations(q->PadLinks);
    EXPECT_EQ(std::count(copies.begin(), copies.end(), 100), 0);
    ASSERT_GE(copies.size(), 2u);
    EXPECT_EQ(std::vector<int>(copies.end() - 2, copies.end()), (std::vector<int>{200, 201}));
    ASSERT_GE(pads.size(), 3u);
    EXPECT_EQ(std::vector<int>(pads.end() - 3, pads.end()), (std::vector<int>{300, 301, 302}));
    const LayerQuad* l = q->FindLayer(1);
    ASSERT_NE(l, nullptr);
    EXPECT_FLOAT_EQ(l->Points[7].Depth, 0.75f);
    EXPECT_EQ(l->Points[7].Color, 0x80112233u);
    EXPECT_EQ(l->Points[7].Specular, 9);
    EXPECT_EQ(l->Points[8].Color, 0u);
}

} // namespace
