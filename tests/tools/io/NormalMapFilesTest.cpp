#include "tools/io/NormalMapFiles.h"

#include "framework/images/cImage.h"
#include "framework/images/cImages.h"
#include "framework/render/RgbaImages.h"
#include "framework/render/cRender.h"
#include "tests/support/TempFolder.h"
#include "tests/tools/io/SamplingFixture.h"
#include "ui/interface/PenInterface.h"
#include "ui/options/AppOptions.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

using comms::cVec3;

namespace {

// One 8 x 8 quad covering the whole texture of a 8 x 8 map, frames T = x, B = y, N = z; the
// texels of its left half (u < 0.5) point along z, the right half along x. (Columns are sampled
// at their centres exactly, rows a little above.)
struct NormalMaps : ::testing::Test {
    PolyMesh m;
    TempFolder folder{"morv_nmap"};
    void SetUp() override {
        comms::cImages::InstallCodecs();
        comms::cImages::InstallImageService();
        meshtest::BuildGrid(m, 1, 1, 8);
        m.TexWidth = m.TexHeight = 8;
        m.CurrRT = -2;
        iotest::EditPoints(m, 0, [](SurfPoint3D& p, int x, int) {
            p.N = x < 4 ? cVec3(0, 0, 1) : cVec3(1, 0, 0);
            p.Color = 0x40000000u;
        });
        iotest::PlaceOnQuad(m, 0, 0, 0, 0);
        iotest::SetFrames(m, cVec3(1, 0, 0), cVec3(0, 1, 0));
    }
    void TearDown() override {
        PenInterface::SaveSpecInNM = PenInterface::SaveDispInNM = false;
        comms::cRender::s_Images = nullptr;
        m.Clear(true);
    }
    // The file's pixels (0xAARRGGBB) counted by value.
    std::map<unsigned, int> Saved(bool tangentSpace) {
        const std::string path = folder / "n.png";
        EXPECT_TRUE(SaveNormalmap(m, path.c_str(), tangentSpace, false));
        comms::cImage image;
        EXPECT_TRUE(LoadRgbaImage(image, path.c_str()));
        std::map<unsigned, int> count;
        const auto* px = reinterpret_cast<const unsigned*>(image.GetPixels());
        for (int i = 0; px != nullptr && i < image.GetWidth() * image.GetHeight(); ++i) ++count[px[i]];
        return count;
    }
};

TEST_F(NormalMaps, TheAlphaChannelHoldsWhatTheInterfaceAsks) {
    // Layer 0 lies one unit below the left half and half a unit above the right half.
    iotest::FillLayer(m, 0, 0, [&](int x, int y) {
        const cVec3 p = m.Faces[0].Points[x + 8 * y].Pos;
        return OneLayerPoint{p - cVec3(0, 0, x < 4 ? 1.0f : -0.5f), 0, 1, 0};
    });
    // In the file red is n.T, green -n.B and blue n.N, each as 127 c + 128.
    const unsigned facingUp = 0x8080FFu, facingX = 0xFF8080u;
    struct Case {
        bool spec, disp;
        unsigned alphaUp, alphaX;
    } cases[] = {
        {false, false, 0xFF, 0xFF},
        {true, false, 0x40, 0x40},
        {false, true, 255, 64},  // 128 + d 127 / 1: d = 1 and d = -0.5
        {true, true, 255, 64},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spec * 2 + c.disp);
        PenInterface::SaveSpecInNM = c.spec;
        PenInterface::SaveDispInNM = c.disp;
        const std::map<unsigned, int> want = {{c.alphaUp << 24 | facingUp, 32}, {c.alphaX << 24 | facingX, 32}};
        EXPECT_EQ(Saved(true), want);
    }
}

TEST_F(NormalMaps, AFlatDisplacementGivesTheMiddleAlphaAndWorldSpaceTakesTheNormalAsItIs) {
    iotest::FillLayer(m, 0, 0, [&](int x, int y) { return OneLayerPoint{m.Faces[0].Points[x + 8 * y].Pos, 0, 1, 0}; });
    PenInterface::SaveDispInNM = true;
    // World space: red n.z, green n.y, blue n.x.
    const std::map<unsigned, int> want = {{0x80FF8080u, 32}, {0x808080FFu, 32}};
    EXPECT_EQ(Saved(false), want);
}

TEST_F(NormalMaps, OnlyTheFacesOfTheCurrentMaterialOrUVSetWithCurrentOnly) {
    m.Faces[0].MtlIdx = 1;
    m.Faces[0].RTIdx = 1;  // its UV set once the sizes are taken
    const std::string path = folder / "n.png";
    ASSERT_TRUE(SaveNormalmap(m, path.c_str(), true, true));
    comms::cImage image;
    ASSERT_TRUE(LoadRgbaImage(image, path.c_str()));
    EXPECT_EQ(reinterpret_cast<const unsigned*>(image.GetPixels())[0], 0x17171717u);
    m.TexWidth = 0;
    EXPECT_FALSE(SaveNormalmap(m, path.c_str(), true, false));
}

TEST(NormalMapChannels, FlipsComeBeforeTheSwapAndAlphaBecomesOpaque) {
    comms::cImages::InstallImageService();
    struct Case {
        bool flipRed, flipGreen, swap;
        unsigned want;
    } cases[] = {
        {false, false, false, 0xFF102030u}, {true, false, false, 0xFFEF2030u}, {false, true, false, 0xFF10DF30u},
        {false, false, true, 0xFF201030u},  {true, true, true, 0xFFDFEF30u},
    };
    for (const Case& c : cases) {
        comms::cImage image;
        ASSERT_TRUE(CreateRgbaImage(image, 1, 1));
        *reinterpret_cast<unsigned*>(image.GetPixels()) = 0x00102030u;
        ApplyNormalMapChannels(image, c.flipRed, c.flipGreen, c.swap);
        EXPECT_EQ(*reinterpret_cast<unsigned*>(image.GetPixels()), c.want);
    }
    comms::cRender::s_Images = nullptr;
}

TEST_F(NormalMaps, AMapBecomesTheColourOfItsOwnLayerAndTheCurrentLayerStays) {
    m.CurrLayer = 0;
    comms::cImage image;
    ASSERT_TRUE(CreateRgbaImage(image, 8, 8));
    auto* px = reinterpret_cast<unsigned*>(image.GetPixels());
    for (int i = 0; i < 64; ++i) px[i] = 0x00FF0000u;  // red 255
    m.Faces[0].UVSetIdx = short(m.CurrRT = 0);
    PaintNormalMapLayer(m, image, 3, true, false, false);
    EXPECT_EQ(m.CurrLayer, 0);
    EXPECT_EQ(m.GetLayer(3)->ColorOp, 26);
    EXPECT_STREQ(m.GetLayer(3)->Name.GetText(), "Normalmap[ext]");
    const OneFaceLayer* l = m.GetSomeLayer(0, 3, false);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->Points[9].Color & 0x00FFFFFFu, 0x000000u);  // red inverted to 0
    EXPECT_FLOAT_EQ(l->Points[9].Opacity, 1.0f);
    EXPECT_EQ(LoadNormalmap(m, (folder / "missing.png").c_str(), false, true), 0);
}

} // namespace
