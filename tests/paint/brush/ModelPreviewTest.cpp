// Model stamp previews: the preview renderer's pixel rules (first wins when shading, nearest
// in depth, clipping and fog against the bowl), and the picture a model file gets on disk,
// with the ground of cut-out stamps and the black texture for models without extent.
#include "tests/support/ProcessFolder.h"
#include "paint/brush/MPRender.h"
#include "paint/brush/ModelPreviews.h"

#include "framework/images/cImage.h"
#include "framework/images/cImages.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/RgbaImages.h"
#include "framework/render/cRecordingDevice.h"
#include "framework/render/cRender.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A 4 x 4 canvas whose vectors own the pixels while the renderer holds bare pointers into them, so
// a copied Target would still draw into the original. Pixel (x, y) is at index x + 4 * y. Depth
// starts at FLT_MAX so that a first point at any ordinary depth is nearer, and a colour still at 0
// means nothing was drawn.
struct Target {
    std::vector<unsigned> Color = std::vector<unsigned>(16, 0u);
    std::vector<float> Depth = std::vector<float>(16, FLT_MAX);
    MPRender R;
    Target() {
        R.W = R.H = 4;
        R.Color = Color.data();
        R.Depth = Depth.data();
    }
    // Every corner at the same (a, b, c).
    void Corners(float a, float b, float c) {
        // With equal corners the result does not depend on where in the triangle the point lies,
        // so one triple decides the case.
        for (auto& k : R.Corner) {
            k[0] = a;
            k[1] = b;
            k[2] = c;
        }
    }
};

// Runs the preview generator on real model files, with a recording device in place of a graphics
// one. Each test starts with its own device and removes the model folder afterwards.
class ModelPreviewFiles : public ::testing::Test {
protected:
    void SetUp() override {
        comms::cImages::InstallCodecs();
        comms::cImages::InstallImageService();
        // The device has to be in place before Init, which works on the installed instance.
        comms::cRender::SetInstance(new comms::cRecordingDevice);
        ASSERT_TRUE(comms::cRender::Init(nullptr, 0));
        dir = std::filesystem::path(testsupport::ProcessFolder()) / "models";
        fs::create_directories(dir);
    }
    void TearDown() override {
        comms::cRender::Free(true);
        // The image service pointer is static, so it is cleared to keep it from reaching the next
        // test.
        comms::cRender::s_Images = nullptr;
        fs::remove_all(dir);
    }
    std::string Model(const char* name, const char* text) const {
        const std::string path = (dir / name).string();
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the path is handed out.
        std::ofstream(path) << text;
        return path;
    }
    // Builds the path only; a file found there was written by the generator.
    std::string Preview(const char* name) const { return (dir / name).string(); }
    fs::path dir;
};

// A cube of side 2 around the origin as OBJ text: indices count from 1, and each face is wound so
// that its normal points outwards.
const char* const kCube =
    "v -1 -1 -1\nv 1 -1 -1\nv 1 1 -1\nv -1 1 -1\nv -1 -1 1\nv 1 -1 1\nv 1 1 1\nv -1 1 1\n"
    "f 1 4 3 2\nf 5 6 7 8\nf 1 2 6 5\nf 2 3 7 6\nf 3 4 8 7\nf 4 1 5 8\n";

} // namespace

TEST(ModelPreviewPixels, ShadingKeepsTheFirstTriangleDepthKeepsTheNearest) {
    Target t;
    t.R.Shaded = true;
    t.R.LightDir = comms::cVec3(0, 1, 0);
    t.Corners(0, 0, 0);
    t.R.OnPoint(1, 1, 5, 0, 0);
    EXPECT_EQ(t.Color[5], 0xFFFFFFFFu) << "normal (0, 1, 0) facing the light, white base";
    t.R.BaseColor = 0xFF000000u;
    // Depth 1 would beat the 5 already stored, and the base is now black, so a replacement would
    // show in the colour.
    t.R.OnPoint(1, 1, 1, 0, 0);
    EXPECT_EQ(t.Color[5], 0xFFFFFFFFu) << "a nearer second triangle does not replace the first";
    t.Color[6] = MPRender::kFree;
    t.R.OnPoint(2, 1, 9, 0, 0);
    EXPECT_EQ(t.Color[6] & 0xFFFFFFu, 0u) << "a pixel marked free is taken";

    Target d;
    d.R.BaseColor = 0xFF102030u;
    d.R.OnPoint(0, 0, 5, 0, 0);
    d.R.BaseColor = 0xFF405060u;
    // Depths arrive as 5, 6, 4: the 6 loses to the 5 and leaves the first colour, then the 4 wins
    // and brings in the second.
    d.R.OnPoint(0, 0, 6, 0, 0);
    EXPECT_EQ(d.Color[0], 0xFF102030u);
    d.R.OnPoint(0, 0, 4, 0, 0);
    EXPECT_EQ(d.Color[0], 0xFF405060u);
    // Points outside the 4 x 4 area have to be dropped. Depth 0 would beat anything stored, so
    // clamping x = 4 to the last column would paint index 3.
    for (int x : {-1, 4}) d.R.OnPoint(x, 0, 0, 0, 0);
    d.R.OnPoint(0, 4, 0, 0, 0);
    EXPECT_EQ(d.Color[3], 0u);
}

TEST(ModelPreviewPixels, ClipAndFogAgainstTheReferenceBowl) {
    struct Case {
        bool Clip, NoFog;
        float FogDepth, Height;
        unsigned Expected;
    };
    // Scale 1 and a = c = 1: the bowl is at q = -2.
    const float k = std::exp(-1.f);
    // One unit below the bowl at fog depth 1 gives the factor exp(-1), about 0.368, so 200, 100,
    // 50 become 73, 36, 18 after truncation, with alpha left at 255.
    const unsigned dark = 0xFF000000u | unsigned(200 * k) << 16 | unsigned(100 * k) << 8 | unsigned(50 * k);
    // Heights -1 and -3 lie one unit above and one below the bowl. At fog depth 0.01 the exponent
    // would be 100 but is held at 10; 200 * exp(-10) still truncates to 0, so that pixel is opaque
    // black.
    for (const Case& c : {Case{true, true, 0, -1, 0u} /* above the bowl: clipped */, Case{true, true, 0, -3, 0xFFC86432u},
                          Case{false, true, 0, -1, 0xFFC86432u}, Case{false, false, 1, -3, dark},
                          Case{false, false, 0.01f, -3, 0xFF000000u | unsigned(200 * std::exp(-10.f)) << 16},
                          Case{false, true, 1, -3, 0xFFC86432u} /* no fog wanted */}) {
        // A fresh target per case, since each point comes at depth 1 and would otherwise meet the
        // depth left by the case before.
        Target t;
        t.R.Scale = 1;
        t.R.Clip = c.Clip;
        t.R.NoFog = c.NoFog;
        t.R.FogDepth = c.FogDepth;
        t.R.BaseColor = 0xFFC86432u;
        t.Corners(1, c.Height, 1);
        t.R.OnPoint(0, 0, 1, 0.25f, 0.25f);
        EXPECT_EQ(t.Color[0], c.Expected) << c.Clip << c.NoFog << " " << c.FogDepth << " " << c.Height;
    }
}

TEST_F(ModelPreviewFiles, AModelGetsASmallShadedPictureOnDisk) {
    const std::string model = Model("cube.obj", kCube), preview = Preview("cube_preview.png");
    EXPECT_GE(GenerateModelPreview(model.c_str(), preview.c_str()), 0);
    comms::cImage image;
    ASSERT_TRUE(LoadRgbaImage(image, preview.c_str()));
    ASSERT_EQ(image.GetWidth(), 128);
    ASSERT_EQ(image.GetHeight(), 128);
    // Each pixel is read as one word with alpha in the top byte; the pointer is good only while
    // the image lives.
    const unsigned* px = reinterpret_cast<const unsigned*>(image.GetPixels());
    EXPECT_EQ(px[64 + 64 * 128] >> 24, 255u) << "the cube covers the centre";
    EXPECT_NE(px[64 + 64 * 128] & 0xFFFFFFu, 0u);
    EXPECT_EQ(px[0] >> 24, 0u) << "the corner stays empty";
}

TEST_F(ModelPreviewFiles, ACutOutStampStandsOnGround) {
    // The cube is the same as in the test above, so the ground comes from the object name put
    // before it.
    std::string text = std::string("o stamp_negative\n") + kCube;
    const std::string model = Model("stamp.obj", text.c_str()), preview = Preview("stamp_preview.png");
    GenerateModelPreview(model.c_str(), preview.c_str());
    comms::cImage image;
    ASSERT_TRUE(LoadRgbaImage(image, preview.c_str()));
    const unsigned* px = reinterpret_cast<const unsigned*>(image.GetPixels());
    int ground = 0;
    // Counts fully opaque pixels. The plain cube leaves its corner transparent, so more than 8192
    // of the 16384 needs something behind the model.
    for (int k = 0; k < 128 * 128; ++k) ground += (px[k] >> 24) == 255 ? 1 : 0;
    EXPECT_GT(ground, 128 * 128 / 2) << "the bowl fills most of the picture";
}

TEST_F(ModelPreviewFiles, ModelsWithoutExtentGetTheBlackTextureAndNoFile) {
    const int black = IRS->GetTextureID("Textures/black.dds", false);
    struct Case {
        const char* Name;
        const char* Text;
    };
    // A null text means the file is never written. The last model has height 2 but every x is 0,
    // so there is no width to scale the view by.
    for (const Case& c : {Case{"missing.obj", nullptr}, Case{"empty.obj", "# nothing\n"},
                          Case{"line.obj", "v 0 0 0\nv 0 1 0\nv 0 2 0\nf 1 2 3\n"} /* no width across the view */}) {
        const std::string model = c.Text != nullptr ? Model(c.Name, c.Text) : (dir / c.Name).string();
        // The same name serves all cases, so the check for no file also covers what an earlier
        // case might have left.
        const std::string preview = Preview("p.png");
        EXPECT_EQ(GenerateModelPreview(model.c_str(), preview.c_str()), black) << c.Name;
        EXPECT_FALSE(fs::exists(preview)) << c.Name;
    }
}
