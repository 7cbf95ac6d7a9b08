#include "tools/io/LayerMaps.h"

#include "tests/tools/io/LayerMapFixture.h"

#include <cmath>
#include <memory>
#include <sstream>

using maptest::kH;
using maptest::kW;

namespace {

// Packed maps run top-down: texel (x, y) at x + W (H - 1 - y).
size_t Packed(int x, int y) { return size_t(x) + size_t(kW) * size_t(kH - 1 - y); }
size_t Float(int x, int y) { return size_t(x) + size_t(kW) * size_t(y); }

// Blue tells the faces apart, green the column, red the row.
unsigned ColourOf(int f, int x, int y) {
    return 0x00102030u + unsigned(f) * 0x40u + unsigned(x) * 0x0800u + unsigned(y) * 0x080000u;
}

// The rasterizer blends the samples in floats and packing truncates, so a component may come
// out one below the texel's own.
::testing::AssertionResult NearPacked(unsigned got, unsigned want) {
    for (int shift = 0; shift < 32; shift += 8) {
        const int g = int((got >> shift) & 0xFFu), w = int((want >> shift) & 0xFFu);
        if (g != w && g != w - 1)
            return ::testing::AssertionFailure() << std::hex << got << " is not " << want;
    }
    return ::testing::AssertionSuccess();
}

bool AllOnes(float v) {
    unsigned bits;
    std::memcpy(&bits, &v, sizeof bits);
    return bits == 0xFFFFFFFFu;
}

struct LayerMaps : maptest::Maps {
    void SetUp() override {
        Maps::SetUp();
        maptest::PaintLayer1(
            m, [](int f, int x, int) { return 0.25f * float(f + 1) + 0.01f * float(x); }, ColourOf);
    }
};

TEST_F(LayerMaps, TheColourGetterHoldsTheLayersTexelsWithTheirOpacityAndNothingElsewhere) {
    m.GetSomeLayer(1, 1, false)->Points[5].Opacity = 0.5f;
    std::unique_ptr<unsigned[]> map(GetLayerColor(m, 1, false));
    ASSERT_NE(map, nullptr);
    for (int f = 0; f < 2; ++f)
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) {
                const unsigned alpha = f == 1 && x + 4 * y == 5 ? 127u : 255u;
                EXPECT_TRUE(NearPacked(map[Packed(4 * f + x, y)], alpha << 24 | ColourOf(f, x, y))) << f << x << y;
            }
    EXPECT_EQ(map[Packed(20, 10)], 0u);
    // A layer no face holds draws nothing.
    std::unique_ptr<unsigned[]> none(GetLayerColor(m, 7, false));
    for (int i = 0; i < kW * kH; ++i) ASSERT_EQ(none[size_t(i)], 0u);
}

TEST_F(LayerMaps, TheSpecularGetterGivesTheComposedSurfaceWhateverLayerIsAsked) {
    for (int f = 0; f < 2; ++f) iotest::EditPoints(m, f, [&](SurfPoint3D& p, int x, int) { p.Color = unsigned(40 + x) << 24; });
    std::unique_ptr<unsigned[]> a(GetLayerSpecular(m, 0, false)), b(GetLayerSpecular(m, 1, false));
    EXPECT_EQ(a[Packed(2, 1)], 0xFF2A2A2Au);
    EXPECT_EQ(a[Packed(20, 10)], 0u);
    EXPECT_EQ(std::memcmp(a.get(), b.get(), sizeof(unsigned) * kW * kH), 0);
}

TEST_F(LayerMaps, TheDepthGetterIsPaddedTenTexelsAndEmptyBeyond) {
    m.GetLayer(1)->DepthTransparency = 0.5f;
    std::unique_ptr<float[]> map(GetLayerDisplacement(m, 1, false));
    ASSERT_NE(map, nullptr);
    EXPECT_NEAR(map[Float(1, 2)], 0.5f * 0.26f, 1e-5f);
    EXPECT_NEAR(map[Float(6, 0)], 0.5f * 0.52f, 1e-5f);
    // The padding copies the island's edge; beyond it the texels stay all ones.
    EXPECT_FALSE(std::isnan(map[Float(12, 2)]));
    EXPECT_FALSE(std::isnan(map[Float(3, 12)]));
    // The padding wraps around the map's borders like the texture; these two are out of reach.
    EXPECT_TRUE(AllOnes(map[Float(19, 2)]));
    EXPECT_TRUE(AllOnes(map[Float(20, 10)]));
    // A flat layer is 0 on the island.
    maptest::PaintLayer1(m, [](int, int, int) { return 0.0f; }, ColourOf);
    map.reset(GetLayerDisplacement(m, 1, false));
    EXPECT_EQ(map[Float(5, 3)], 0.0f);
    EXPECT_TRUE(AllOnes(map[Float(20, 10)]));
}

TEST_F(LayerMaps, TheColourSetterWritesOnlyChangedTexelsAndDropsRecordsLeftWithoutPaint) {
    std::unique_ptr<unsigned[]> map(GetLayerColor(m, 1, false));
    for (int i = 0; i < kW * kH; ++i) map[size_t(i)] = 0x80FF0000u;  // red, half opaque
    struct Case {
        const char* name;
        bool samePrevious;
        unsigned wantColour;  // of every texel of layer 2, 0 when the record should be gone
    } cases[] = {
        {"previous equal to the map", true, 0},
        {"no previous map", false, 0x00FF0000u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int f = 0; f < 2; ++f) m.DelLayerOnFace(f, 2);
        SetLayerColor(m, 2, false, map.get(), c.samePrevious ? map.get() : nullptr);
        for (int f = 0; f < 2; ++f) {
            const OneFaceLayer* l = m.GetSomeLayer(f, 2, false);
            if (c.wantColour == 0) {
                EXPECT_EQ(l, nullptr);
                continue;
            }
            ASSERT_NE(l, nullptr);
            for (int i = 0; i < 16; ++i) {
                EXPECT_EQ(l->Points[i].Color & 0x00FFFFFFu, c.wantColour);
                EXPECT_NEAR(l->Points[i].Opacity, 128.0f / 255.0f, 1e-4f);
            }
        }
    }
    // A fully transparent map clears the colour; a face whose depth is not zero keeps its record.
    for (int i = 0; i < kW * kH; ++i) map[size_t(i)] = 0x00000000u;
    maptest::PaintLayer1(m, [](int f, int, int) { return f == 0 ? 0.0f : 0.1f; }, ColourOf);
    SetLayerColor(m, 1, false, map.get(), nullptr);
    EXPECT_EQ(m.GetSomeLayer(0, 1, false), nullptr);
    ASSERT_NE(m.GetSomeLayer(1, 1, false), nullptr);
    EXPECT_EQ(m.GetSomeLayer(1, 1, false)->Points[3].Opacity, 0.0f);
}

TEST_F(LayerMaps, TheColourSetterPutsBackWhatTheGetterTookAndKeepsTheSpecularByte) {
    std::unique_ptr<unsigned[]> map(GetLayerColor(m, 1, false));
    for (int f = 0; f < 2; ++f) iotest::EditPoints(m, f, [](SurfPoint3D&, int, int) {});
    for (int f = 0; f < 2; ++f) {
        OneFaceLayer* l = m.GetSomeLayer(f, 1, false);
        for (int i = 0; i < 16; ++i) l->Points[i].Color = 0x7F000000u;
    }
    SetLayerColor(m, 1, false, map.get(), nullptr);
    for (int f = 0; f < 2; ++f)
        for (int i = 0; i < 16; ++i)
            EXPECT_TRUE(NearPacked(m.GetSomeLayer(f, 1, false)->Points[i].Color, 0x7F000000u | ColourOf(f, i % 4, i / 4)));
}

TEST_F(LayerMaps, TheSpecularSetterTakesTheLowByteScaledByTheTopByte) {
    std::unique_ptr<unsigned[]> map(new unsigned[kW * kH]);
    for (int i = 0; i < kW * kH; ++i) map[size_t(i)] = 0x80000000u | 200u;  // 200 x 128 / 255 = 100
    SetLayerSpecular(m, 1, false, map.get(), nullptr);
    const OneLayerPoint& p = m.GetSomeLayer(0, 1, false)->Points[6];
    EXPECT_EQ(p.Color, 100u << 24 | ColourOf(0, 2, 1));
}

TEST_F(LayerMaps, TheDepthSetterFollowsTheBaseNormalsAndNeverWritesTheBaseLayer) {
    for (int f = 0; f < 2; ++f) iotest::EditPoints(m, f, [](SurfPoint3D& p, int, int) { p.BaseN = comms::cVec3(0, 1, 0); });
    std::vector<float> map(size_t(kW * kH), 0.0f);
    // Depth 0.3 over the first face's texels only (x 0..3), 0 elsewhere.
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < 4; ++x) map[Float(x, y)] = 0.3f;
    DropLayer1();
    SetLayerDisplacement(m, 1, false, map.data(), nullptr);
    ASSERT_NE(m.GetSomeLayer(0, 1, false), nullptr);
    iotest::ExpectVec(m.GetSomeLayer(0, 1, false)->Points[5].Disp, comms::cVec3(0, 0.3f, 0));
    // Texel values sit at integer positions: the first face's last column (U W = 3.5) lies
    // half-way to the zeros, and the second face samples only zeros, so it gets no record.
    iotest::ExpectVec(m.GetSomeLayer(0, 1, false)->Points[3].Disp, comms::cVec3(0, 0.15f, 0));
    EXPECT_EQ(m.GetSomeLayer(1, 1, false), nullptr);
    std::vector<float> zeros(size_t(kW * kH), 0.0f);
    DropLayer1();
    SetLayerDisplacement(m, 1, false, zeros.data(), nullptr);
    EXPECT_EQ(m.GetSomeLayer(0, 1, false), nullptr);
    // Layer 0 holds the base positions: nothing is written there.
    const comms::cVec3 before = m.GetSomeLayer(0, 0, true)->Points[2].Disp;
    SetLayerDisplacement(m, 0, false, map.data(), nullptr);
    iotest::ExpectVec(m.GetSomeLayer(0, 0, false)->Points[2].Disp, before);
}

TEST_F(LayerMaps, TheDepthGetterAndSetterRoundTrip) {
    std::unique_ptr<float[]> map(GetLayerDisplacement(m, 1, false));
    DropLayer1();
    SetLayerDisplacement(m, 1, false, map.get(), nullptr);
    // The setter samples between texel corners: interior texels of the island come back as they
    // were within the interpolation between neighbours.
    for (int f = 0; f < 2; ++f)
        for (int x = 0; x < 4; ++x) EXPECT_NEAR(Depth(f, x, 1), 0.25f * float(f + 1) + 0.01f * float(x), 0.13f);
}

TEST_F(LayerMaps, OnlyTheCurrentMaterialsFacesWithCurrentOnly) {
    m.Faces[1].MtlIdx = 1;
    m.CurrMtl = 0;
    std::unique_ptr<unsigned[]> map(GetLayerColor(m, 1, true));
    EXPECT_NE(map[Packed(1, 1)], 0u);
    EXPECT_EQ(map[Packed(5, 1)], 0u);
}

struct ColourFiles : LayerMaps {
    void SetUp() override {
        LayerMaps::SetUp();
        for (int f = 0; f < 2; ++f)
            iotest::EditPoints(m, f, [&](SurfPoint3D& p, int x, int y) {
                p.Color = 0x40000000u | ColourOf(f, x, y);
                p.Opacity = 1;
            });
    }
    // The saved file's pixels as 0xAARRGGBB as the image loader gives them: bottom row (v near
    // 0) first.
    std::vector<unsigned> Saved(const std::string& path) {
        comms::cImage image;
        EXPECT_TRUE(LoadRgbaImage(image, path.c_str()));
        const auto* px = reinterpret_cast<const unsigned*>(image.GetPixels());
        EXPECT_EQ(image.GetWidth(), kW);
        EXPECT_EQ(image.GetHeight(), kH);
        return px != nullptr ? std::vector<unsigned>(px, px + kW * kH) : std::vector<unsigned>();
    }
};

TEST_F(ColourFiles, TheTextureFileHoldsTheComposedColourAndTheUntouchedTexelsTheMarker) {
    EdgeFillHooks::FillBordersMode = [] { return 2; };  // "FILLB_NOFILL"
    const std::string path = folder / "c.png";
    SaveTexture(m, path.c_str(), false);
    const std::vector<unsigned> px = Saved(path);
    ASSERT_EQ(px.size(), size_t(kW * kH));
    EXPECT_TRUE(NearPacked(px[Float(1, 2)], 0xFF000000u | ColourOf(0, 1, 2)));
    EXPECT_TRUE(NearPacked(px[Float(6, 3)], 0xFF000000u | ColourOf(1, 2, 3)));
    EXPECT_EQ(px[Float(20, 10)], 0x80808080u);
    EXPECT_EQ(Files(), std::vector<std::string>{"c.png"});
}

TEST_F(ColourFiles, TheSpecularFileIsOpaqueGreyAndPadded) {
    const std::string path = folder / "s.png";
    SaveSpecular(m, path.c_str(), false);
    const std::vector<unsigned> px = Saved(path);
    ASSERT_EQ(px.size(), size_t(kW * kH));
    EXPECT_EQ(px[Float(3, 0)], 0xFF404040u);
    EXPECT_EQ(px[Float(9, 1)], 0xFF404040u);  // padding of two texels
    EXPECT_EQ(px[Float(20, 10)], 0x80808080u);
}

TEST_F(ColourFiles, AnotherProgramReadsThePaintedColours) {
    if (!maptest::HaveTool("identify") || !maptest::HaveTool("convert")) GTEST_SKIP() << "ImageMagick is not installed";
    const std::string path = folder / "m.png";
    SaveTexture(m, path.c_str(), false);
    EXPECT_EQ(maptest::Run("identify -format '%w %h' " + path), "32 32");
    const std::string txt = maptest::Run("convert " + path + " txt:");
    // One line per pixel: "x,y: (r,g,b,a) #RRGGBBAA ..."; the file's top row holds v near 1.
    const auto line = [&](int x, int row) {
        const std::string key = "\n" + std::to_string(x) + "," + std::to_string(row) + ":";
        const size_t at = txt.find(key);
        return at == std::string::npos ? std::string() : txt.substr(at + 1, txt.find('\n', at + 1) - at - 1);
    };
    for (const auto& [f, x, y] : {std::tuple{0, 1, 2}, std::tuple{1, 3, 0}, std::tuple{0, 0, 3}}) {
        const std::string got = line(4 * f + x, kH - 1 - y);
        const size_t hash = got.find('#');
        ASSERT_NE(hash, std::string::npos) << got;
        const unsigned rgba = unsigned(std::stoul(got.substr(hash + 1, 8), nullptr, 16));
        EXPECT_TRUE(NearPacked(rgba >> 8 | (rgba & 0xFFu) << 24, 0xFF000000u | ColourOf(f, x, y))) << got;
    }
}

TEST_F(ColourFiles, AFileThatCannotBeWrittenIsReportedAndLeavesNothing) {
    std::FILE* blocker = std::fopen((folder / "notafolder").c_str(), "w");
    ASSERT_NE(blocker, nullptr);
    std::fclose(blocker);
    const std::string path = folder / "notafolder/c.png";
    SaveTexture(m, path.c_str(), false);
    const std::string log = LogSince();
    EXPECT_EQ(Count(log, "EXP_ERROR"), 1) << log;
    EXPECT_NE(log.find(path), std::string::npos) << log;
    EXPECT_EQ(Files(), std::vector<std::string>{"notafolder"});
}

} // namespace
