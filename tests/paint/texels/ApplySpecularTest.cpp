// Applying a renderer texture's image as the specular of the current layer: onto surface points
// (undoable, opacity only ever raised) and into a texel store (upside down relative to a colour
// image), and a texture whose file cannot be read changing nothing.
#include "FaceUndoFixture.h"

#include "framework/images/cImage.h"
#include "framework/images/cImages.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/RgbaImages.h"
#include "tests/support/ProcessFolder.h"

#include <cstring>
#include <string>

namespace {

unsigned char Byte(unsigned c, int k) { return (unsigned char)(c >> (8 * k)); }

// A side x side image whose rows below `split` hold `low` and the others `high`, saved in the
// scratch folder as `name`; the renderer texture of that file.
int TextureOfRows(const char* name, int side, int split, unsigned low, unsigned high) {
    comms::cImage image;
    if (!CreateRgbaImage(image, side, side)) return -1;
    auto* px = reinterpret_cast<unsigned*>(image.GetPixels());
    for (int i = 0; i < side * side; ++i) px[i] = i / side < split ? low : high;
    const std::string file = std::string(testsupport::ProcessFolder()) + "/" + name;
    if (!SaveRgbaImage(image, file.c_str())) return -1;
    return IRS->GetTextureID(file.c_str(), false);
}

class SpecularOnPoints : public FaceUndoManager {
protected:
    void SetUp() override {
        FaceUndoManager::SetUp();
        comms::cImages::InstallCodecs();
        comms::cImages::InstallImageService();
        meshtest::BuildGrid(PMS, 2, 1, 2);
        for (int id : {0, 1}) PMS.GetLayer(id);
        PMS.CurrLayer = 1;
    }
    void TearDown() override {
        FaceUndoManager::TearDown();
        comms::cRender::s_Images = nullptr;
    }
    static OneLayerPoint* Values(int face) {
        OneFaceLayer* l = PMS.GetSomeLayer(face, 1, false);
        return l != nullptr ? l->Points : nullptr;
    }
    texeltest::RecordingRender render;
};

TEST_F(SpecularOnPoints, GreenBecomesTheSpecularAndOpacityOnlyRisesAndUndoRestores) {
    // Red and blue alike, so that the byte order of the file cannot matter; alpha about 0.5.
    const int texture = TextureOfRows("spec.png", 4, 0, 0, 0x80406040u);
    ASSERT_GE(texture, 0);
    const float opacity[2] = {0.25f, 0.75f};
    OneLayerPoint before[2][4];
    for (int f = 0; f < 2; ++f)
        for (int k = 0; k < 4; ++k) {
            PMS.GetSomeLayer(f, 1, true)->Points[k] = OneLayerPoint{comms::cVec3(0, 0, 0), 0x11223344u, opacity[f], 0};
            before[f][k] = Values(f)[k];
        }
    PMS.ApplySpecular(texture, false);
    for (int f = 0; f < 2; ++f) {
        ASSERT_NE(Values(f), nullptr);
        for (int k = 0; k < 4; ++k) {
            const OneLayerPoint& p = Values(f)[k];
            EXPECT_EQ(Byte(p.Color, 3), 0x60) << f << "/" << k;
            EXPECT_EQ(p.Color & 0x00FFFFFFu, 0x223344u) << f << "/" << k;  // the colour is kept
        }
    }
    EXPECT_NEAR(Values(0)[0].Opacity, 128.0f / 255.0f, 1e-3f);  // raised to the alpha
    EXPECT_EQ(Values(1)[0].Opacity, 0.75f);                      // already above it
    PMS.Undo();
    for (int f = 0; f < 2; ++f) EXPECT_EQ(std::memcmp(Values(f), before[f], sizeof before[f]), 0) << f;
}

TEST_F(SpecularOnPoints, ATextureWithoutAReadableFileChangesNothing) {
    PMS.GetSomeLayer(0, 1, true)->Points[0] = OneLayerPoint{comms::cVec3(0, 0, 0), 0x11223344u, 0.5f, 0};
    const int missing = IRS->GetTextureID("no-such-file.png", false);
    for (const int texture : {missing, 12345}) {
        PMS.ApplySpecular(texture, false);
        EXPECT_EQ(Values(0)[0].Color, 0x11223344u) << texture;
        EXPECT_EQ(Values(1), nullptr) << texture;
    }
}

TEST(SpecularInTexels, TheImageLandsUpsideDownRelativeToAColourImage) {
    texeltest::RecordingRender render;
    comms::cImages::InstallCodecs();
    comms::cImages::InstallImageService();
    texeltest::SceneStore scene(32);
    ModelPointsScope& s = *scene.Store;
    // Image rows 0-3 of 8 bright green, the others dark; opaque with blue set.
    const unsigned dark = 0xFF201020u, bright = 0xFF20C820u;
    const int texture = TextureOfRows("rows.png", 8, 4, bright, dark);
    ASSERT_GE(texture, 0);
    comms::cImage colour;
    ASSERT_TRUE(LoadRgbaImage(colour, IRS->GetTextureName(texture)));
    PMS.ApplyTexture(colour, false);
    PMS.ApplySpecular(texture, false);
    ASSERT_NE(Byte(texeltest::PointAt(s, 5, 2, 1)->Color, 1), Byte(texeltest::PointAt(s, 5, 29, 1)->Color, 1));
    // Away from the blended middle rows, a bright colour row and the bright specular rows are
    // mirror images of each other.
    for (const int y : {2, 29}) {
        const OneLayerPoint2D* c = texeltest::PointAt(s, 5, y, 1);
        const OneLayerPoint2D* m = texeltest::PointAt(s, 5, 31 - y, 1);
        ASSERT_NE(c, nullptr) << y;
        ASSERT_NE(m, nullptr) << y;
        const bool brightColour = Byte(c->Color, 1) == 0xC8;
        EXPECT_EQ(brightColour ? 0xC8 : 0x10, Byte(c->Color, 1)) << y;
        EXPECT_EQ(m->Specular, brightColour ? 0xC8 : 0x10) << y;
    }
    // An unreadable texture leaves the store as it was.
    const unsigned char kept = texeltest::PointAt(s, 5, 2, 1)->Specular;
    PMS.ApplySpecular(IRS->GetTextureID("gone.png", false), false);
    EXPECT_EQ(texeltest::PointAt(s, 5, 2, 1)->Specular, kept);
    comms::cRender::s_Images = nullptr;
}

} // namespace
