// The per-texel blocks of a render target's store in the scene file: a block writes its freeze
// values only when one is set and each layer block only the channels that hold a value, and
// the store comes back with its blocks, freeze values and layer channels.
#include "SceneFileFixture.h"

#include "paint/texels/ModelPointsScope.h"

#include <gtest/gtest.h>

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

} // namespace
