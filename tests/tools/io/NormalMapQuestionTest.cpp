// Loading a normal map through its question: the box shows the channel switches, OK paints the
// image with the answers into one new layer (the current layer stays), the answers are offered
// again on the next load, and Cancel paints nothing and adds no layer.
#include "tools/io/NM_question.h"
#include "tools/io/NormalMapFiles.h"

#include "tests/MC/volume/ModalAnswers.h"

#include "framework/images/cImage.h"
#include "framework/images/cImages.h"
#include "framework/render/RgbaImages.h"
#include "tests/support/TempFolder.h"
#include "tests/tools/io/SamplingFixture.h"
#include "ui/tools/StdButtons.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using A = ModalAnswers;

// One 8 x 8 quad covering the whole texture of render target 0, and an 8 x 8 image of one colour
// (red 0x10, green 0x20, blue 0x30) on disk.
class NormalMapQuestion : public ::testing::Test {
protected:
    PolyMesh m;
    TempFolder folder{"morv_nmq"};
    std::string image;

    void SetUp() override {
        if (!A::Start()) GTEST_SKIP() << "no display";
        InitStdButtons();
        comms::cImages::InstallCodecs();
        comms::cImages::InstallImageService();
        meshtest::BuildGrid(m, 1, 1, 8);
        m.TexWidth = m.TexHeight = 8;
        m.Faces[0].UVSetIdx = short(m.CurrRT = 0);
        m.CurrLayer = 0;
        comms::cImage colour;
        ASSERT_TRUE(CreateRgbaImage(colour, 8, 8));
        auto* px = reinterpret_cast<unsigned*>(colour.GetPixels());
        for (int i = 0; i < 64; ++i) px[i] = 0x00102030u;
        ARGB2RGBA(colour);
        image = folder / "n.png";
        ASSERT_TRUE(SaveRgbaImage(colour, image.c_str()));
    }
    void TearDown() override {
        A::Stop();
        m.Clear(true);
    }
    // The colour (without its top byte) that the layer `id` holds at a texel of the face.
    unsigned Painted(int id) {
        const OneFaceLayer* l = m.GetSomeLayer(0, id, false);
        return l != nullptr ? l->Points[9].Color & 0x00FFFFFFu : 0xDEADBEEFu;
    }
};

TEST_F(NormalMapQuestion, OkPaintsANewLayerWithTheAnswersAndKeepsThemForTheNextLoad) {
    const int layersBefore = m.Layers.NValues;
    A::Script({{A::kEnter, [](BaseClass* o) {
                    auto* q = dynamic_cast<NM_question*>(o);
                    ASSERT_NE(q, nullptr);
                    q->FlipRedChannel = q->FlipGreenChannel = q->SwapRedGreen = true;
                }}});
    EXPECT_EQ(LoadNormalmap(m, image.c_str(), false, false), 0);
    ASSERT_EQ(A::Objects().size(), 1u);
    ASSERT_EQ(m.Layers.NValues, layersBefore + 1);
    const OneLayerInfo* added = m.Layers[m.Layers.NValues - 1];
    EXPECT_STREQ(added->Name.GetText(), "Normalmap[ext]");
    EXPECT_EQ(added->ColorOp, 26);
    EXPECT_EQ(m.CurrLayer, 0);
    // Red and green inverted to 0xEF and 0xDF, then exchanged.
    EXPECT_EQ(Painted(added->LayerID), 0xDFEF30u);

    // Without the question the last answers apply again, into a further layer.
    EXPECT_EQ(LoadNormalmap(m, image.c_str(), false, true), 0);
    EXPECT_EQ(A::Objects().size(), 1u);
    ASSERT_EQ(m.Layers.NValues, layersBefore + 2);
    EXPECT_EQ(Painted(m.Layers[m.Layers.NValues - 1]->LayerID), 0xDFEF30u);
}

TEST_F(NormalMapQuestion, CancelPaintsNothingAndAddsNoLayer) {
    const int layersBefore = m.Layers.NValues;
    A::Script({{A::kEscape}});
    EXPECT_EQ(LoadNormalmap(m, image.c_str(), false, false), 1);  // Cancel is button 2
    EXPECT_EQ(A::Objects().size(), 1u);
    EXPECT_EQ(m.Layers.NValues, layersBefore);
    EXPECT_EQ(m.CurrLayer, 0);
}

TEST_F(NormalMapQuestion, AnImageThatCannotBeLoadedAddsNoLayer) {
    const int layersBefore = m.Layers.NValues;
    A::Script({{A::kEnter}});
    EXPECT_EQ(LoadNormalmap(m, (folder / "missing.png").c_str(), false, false), 0);
    EXPECT_EQ(m.Layers.NValues, layersBefore);
}

} // namespace
