// Vector displacement map files: the vector per space and its encoding, the range and the
// coefficient, the layer rule, the round trip into the current layer, and damaged input.
#include "framework/scene/tiff32.h"
#include "tests/tools/io/LayerMapFixture.h"
#include "tools/io/DispMapFiles.h"
#include "tools/io/VectorDisplacement.h"
#include "ui/widgets/TextManager.h"

#include <cmath>

namespace {

// The two faces of the map fixture in one UV set of the texture's size, their base layer on the
// quads and the composed surface `offset` above it.
struct VectorMaps : maptest::Maps {
    // Adds to the map fixture what the vector export needs: one material, and one UV set of the
    // texture's size, selected as the current one. The skip flag is not part of the mesh, so
    // TearDown has to clear it.
    void SetUp() override {
        Maps::SetUp();
        m.Materials.Add(new OneMaterial);
        auto* set = new RTUVSet;
        set->uvTexSizeX = maptest::kW;
        set->uvTexSizeY = maptest::kH;
        set->AddMaterial();
        m.UVSets.Add(set);
        m.CurrRT = 0;
        m.CurrMtl = -2;
        SkipHeightMBox = true;
    }
    void TearDown() override {
        SkipHeightMBox = false;
        Maps::TearDown();
    }
    void Offset(const comms::cVec3& offset) {
        // The order matters: the base layer copies the point positions while they still lie on the
        // quads, and only then are the points moved. The other way round, base and surface would
        // coincide and each vector would be zero. The index x + 4 * y walks a face of 4 x 4
        // points.
        for (int f = 0; f < 2; ++f) {
            iotest::FillLayer(m, f, 0, [&](int x, int y) {
                return OneLayerPoint{m.Faces[f].Points[x + 4 * y].Pos, 0u, 1.0f, 0.0f};
            });
            iotest::EditPoints(m, f, [&](SurfPoint3D& p, int, int) { p.Pos = p.Pos + offset; });
        }
    }
    /// Channel c of the file at the texel (x, y) of the map (rows bottom-up).
    static float Pixel(const tiff_io& image, int x, int y, int c) { return image.GetPixel(x, image.Height - 1 - y, c); }
    // Saves a map, reads it back into `image` and passes the returned coefficient out through `K`.
    // A test that loads the file again has to hand over that same K.
    std::string Written(const char* name, int layer, int space, int type, float& K, tiff_io& image) {
        const std::string path = folder / name;
        K = SaveLayersVectorDisplacement(m, path.c_str(), layer, space, type);
        // EXPECT and not ASSERT, because a fatal assertion can only stand in a function that
        // returns void.
        EXPECT_TRUE(image.read(path.c_str())) << path;
        return path;
    }
};

// An offset of +1 along z is stored as -1. Reading does not turn it back, so the layer ends up
// with -1 as well.
TEST_F(VectorMaps, ObjectSpaceFlipsZAndTheRoundTripKeepsTheFlippedValue) {
    Offset(comms::cVec3(0, 0, 1));
    float K = 0;
    tiff_io image;
    const std::string path = Written("v.exr", -1, VDISP_OBJECT, ZEROBASED, K, image);
    ASSERT_EQ(image.GetNumChannels(), 3);
    EXPECT_EQ(image.GetBitsPerChannel(), 32);
    EXPECT_NEAR(Pixel(image, 2, 1, 0), 0.0f, 1e-5f);
    EXPECT_NEAR(Pixel(image, 2, 1, 2), -1.0f, 1e-5f);
    // No face covers the far corner of the texture: all bits set.
    EXPECT_TRUE(std::isnan(Pixel(image, 31, 31, 0)));
    // Layer 1 is made current and then dropped, so whatever it holds afterwards came from the
    // file.
    m.SetActiveLayer(1);
    DropLayer1();
    LoadLayerVDisplacement(m, path.c_str(), K, false, VDISP_OBJECT, ZEROBASED);
    const OneFaceLayer* l = m.GetSomeLayer(0, 1, false);
    ASSERT_NE(l, nullptr);
    // Index 5 is the point (1, 1) in the row length of 4, away from the border of the face.
    iotest::ExpectVec(l->Points[5].Disp, comms::cVec3(0, 0, -1), 1e-3f);
}

// With the longest vector at 1, a component c is stored as c / 4 + 0.5. So 0 gives 0.5, 0.6 gives
// 0.65, and 0.8 along z, flipped to -0.8, gives 0.3. The extremes -1 and +1 land on 0.25 and 0.75,
// which is the middle half.
TEST_F(VectorMaps, GreyValuesLieInTheMiddleHalfAndTheCoefficientIsTwiceTheRange) {
    Offset(comms::cVec3(0, 0.6f, 0.8f));  // length 1
    float K = 0;
    tiff_io image;
    Written("g.exr", -1, VDISP_OBJECT, GREYBASED, K, image);
    EXPECT_NEAR(K, 2.0f * m.Scale, 1e-4f);
    EXPECT_NEAR(Pixel(image, 2, 1, 0), 0.5f, 1e-4f);
    EXPECT_NEAR(Pixel(image, 2, 1, 1), 0.6f / 4 + 0.5f, 1e-4f);
    EXPECT_NEAR(Pixel(image, 2, 1, 2), -0.8f / 4 + 0.5f, 1e-4f);
    for (int c = 0; c < 3; ++c) {
        const float v = Pixel(image, 3, 2, c);
        EXPECT_GE(v, 0.25f - 1e-4f);
        EXPECT_LE(v, 0.75f + 1e-4f);
    }
}

TEST_F(VectorMaps, AbsoluteSpaceWritesPositionsAndReadingSubtractsTheSurface) {
    Offset(comms::cVec3(0, 0, 0.25f));
    float K = 0;
    tiff_io image;
    const std::string path = Written("a.exr", -1, VDISP_ABSOLUTE, ZEROBASED, K, image);
    // Taken after the offset, so it is the position on the moved surface. Unlike in object space,
    // the file holds z with its sign unchanged.
    const comms::cVec3 p = m.Faces[0].Points[0].Pos;
    // Texel (0, 0) of the map is the centre of face 0's first texel.
    EXPECT_NEAR(Pixel(image, 0, 0, 2), p.z, 1e-2f);
    m.SetActiveLayer(1);
    DropLayer1();
    LoadLayerVDisplacement(m, path.c_str(), K, false, VDISP_ABSOLUTE, ZEROBASED);
    const OneFaceLayer* l = m.GetSomeLayer(0, 1, false);
    ASSERT_NE(l, nullptr);
    // The file holds the very positions the surface has now, so subtracting the surface leaves
    // almost nothing.
    EXPECT_NEAR(l->Points[5].Disp.Length(), 0.0f, 1e-2f);
}

TEST_F(VectorMaps, AnInvisibleOrMissingLayerGivesAMapWithoutValues) {
    Offset(comms::cVec3(0, 0, 1));
    // Position 1 is the layer hidden below, and 5 stands for a layer that does not exist.
    const int cases[] = {1, 5};
    ASSERT_GE(m.Layers.NValues, 2);
    m.Layers[1]->Visible = false;  // the layer at stack position 1, whichever it is
    for (int layer : cases) {
        float K = 0;
        tiff_io image;
        Written("n.exr", layer, VDISP_OBJECT, GREYBASED, K, image);
        // No vector is found, yet the coefficient is that of a range of 1, not zero.
        EXPECT_NEAR(K, 2.0f * m.Scale, 1e-5f) << layer;
        EXPECT_TRUE(std::isnan(Pixel(image, 2, 1, 0))) << layer;
        EXPECT_TRUE(std::isnan(Pixel(image, 2, 1, 2))) << layer;
    }
}

TEST_F(VectorMaps, A16BitFileHoldsThreeChannels) {
    Offset(comms::cVec3(0, 0, 1));
    // The extension in capitals must still select the 16-bit format.
    const std::string path = folder / "v.TIF";
    SaveLayersVectorDisplacement(m, path.c_str(), -1, VDISP_OBJECT, GREYBASED);
    tiff_io image;
    ASSERT_TRUE(image.read(path.c_str()));
    EXPECT_EQ(image.GetNumChannels(), 3);
    EXPECT_EQ(image.GetBitsPerChannel(), 16);
    // Row 30 from the top is row 1 of the map. The offset of 1 is flipped to -1 and stored as -1 /
    // 4 + 0.5 = 0.25.
    EXPECT_NEAR(image.GetPixel(2, 30, 2), 0.25f, 1e-3f);
}

// A readable file with one channel and a file that does not exist are treated alike: no layer is
// created on either face, and each logs the message once, hence the count of 2.
TEST_F(VectorMaps, AFileWithoutThreeChannelsChangesNothing) {
    const std::string grey = folder / "one.tiff";
    tiff_io one;
    ASSERT_TRUE(one.Create(maptest::kW, maptest::kH, 1, 32));
    ASSERT_TRUE(one.write(grey.c_str()));
    const std::string paths[] = {grey, folder / "missing.exr"};
    m.SetActiveLayer(1);
    DropLayer1();
    for (const std::string& path : paths) {
        LoadLayerVDisplacement(m, path.c_str(), 1, false, VDISP_OBJECT, ZEROBASED);
        EXPECT_EQ(m.GetSomeLayer(0, 1, false), nullptr) << path;
        EXPECT_EQ(m.GetSomeLayer(1, 1, false), nullptr) << path;
    }
    EXPECT_EQ(Count(LogSince(), TextManager::GetText("3CNL_REQ")), 2);
}

} // namespace

namespace {

TEST_F(VectorMaps, TheBaseLayerTakesNoVectors) {
    Offset(comms::cVec3(0, 0, 1));
    const std::string path = folder / "v.exr";
    const float K = SaveLayersVectorDisplacement(m, path.c_str(), -1, VDISP_OBJECT, ZEROBASED);
    // The value is copied before loading. The comparison below uses a tolerance of zero, since the
    // base layer must stay exactly as it was.
    const comms::cVec3 before = m.GetSomeLayer(0, 0, false)->Points[5].Disp;
    m.SetActiveLayer(0);
    LoadLayerVDisplacement(m, path.c_str(), K, false, VDISP_OBJECT, ZEROBASED);
    iotest::ExpectVec(m.GetSomeLayer(0, 0, false)->Points[5].Disp, before, 0.0f);
}

} // namespace
