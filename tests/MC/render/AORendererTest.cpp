// The AO renderer: its random helpers and light table, what one progressive call lights and
// restores, and the files of final renders (frame names, crops, tiles) on a recording device.
#include "RecordingFixture.h"

#include "MC/render/AORenderer.h"
#include "MC/render/RenderGlobals.h"
#include "MC/render/RenderImageFiles.h"
#include "MC/render/VolumeRenderHooks.h"
#include "MC/volume/VoxTreeBranch.h"
#include "MC/volume/VolumeObject.h"
#include "framework/core/cMath.h"
#include "framework/images/cImage.h"
#include "framework/images/cImages.h"
#include "framework/render/RgbaImages.h"
#include "framework/render/cViewer.h"
#include "ui/tools/CommandLine.h"

#include <cmath>
#include <memory>
#include <vector>

namespace {

using comms::cVec3;
using rendertest::RecordingTest;
using rendertest::ScratchFolder;

// The fixed seed makes the 200 draws the same on each run. Both ends of the range 0 to 32768 are
// allowed, so code that divides a draw by 32768 can get exactly 1. The unit vectors are checked
// with a loose tolerance because the fast normalisation is approximate.
TEST(AOHelpers, DrawsAndUnitVectors) {
    comms::cMath::Randomize(7);
    for (int i = 0; i < 200; ++i) {
        const int r = RenderDraw();
        ASSERT_GE(r, 0);
        ASSERT_LE(r, 32768);
        const cVec3 v = RandomUnitVector();
        ASSERT_NEAR(v.Length(), 1, 0.01f);
    }
    // A zero vector has no direction; it has to come back as zero, not as the NaN a division by
    // its length would give.
    EXPECT_EQ(FastNormalize(cVec3::Zero).x, 0);
    EXPECT_NEAR(FastNormalize(cVec3(3, 4, 0)).x, 0.6f, 0.002f);
    // The angles are in degrees and start at +z: the first turns the light towards -x, the second
    // towards -y.
    const cVec3 d = LightDirection(90, 0);
    EXPECT_NEAR(d.x, -1, 1e-6f);
    EXPECT_NEAR(LightDirection(0, 90).y, -1, 1e-6f);
    EXPECT_NEAR(LightDirection(0, 0).z, 1, 1e-6f);
}

TEST(AOHelpers, LightTableSharesAndFirstLight) {
    std::vector<std::unique_ptr<ExtraLight>> owned;
    auto table = [&](std::vector<float> powers, int edited) {
        // The lights of the previous call are destroyed here. The table returned below is read
        // through indices, so the pointers in list need to last only until MakeLightTable returns.
        owned.clear();
        std::vector<const ExtraLight*> list;
        for (float p : powers) {
            owned.push_back(std::make_unique<ExtraLight>());
            owned.back()->Power = p;
            list.push_back(owned.back().get());
        }
        return MakeLightTable(list.data(), static_cast<int>(list.size()), edited);
    };
    // The 256 entries are shared out by power. With powers 1 and 3 the first light gets 256 * 1 /
    // 4 = 64 entries, 0 to 63, and the second the rest, so a uniform pick of an entry favours the
    // stronger light. The -1 means that no light is being edited.
    ExtraLightTable t = table({1, 3}, -1);
    EXPECT_EQ(t.First, 1) << "the strongest";
    EXPECT_EQ(t.Entries[0], 0);
    EXPECT_EQ(t.Entries[63], 0);
    EXPECT_EQ(t.Entries[64], 1);
    EXPECT_EQ(t.Entries[255], 1);
    // The sum of the powers is 0 here, so shares cannot be worked out by dividing by it.
    t = table({0, 0}, -1);
    EXPECT_EQ(t.First, 0);
    for (int e : t.Entries) ASSERT_EQ(e, 0) << "all powers 0: light 0 always";
    t = table({0.5f, 0.5f, 0.5f}, -1);
    EXPECT_EQ(t.First, 0) << "the earliest of equals";
    // The edited light comes first although the other one is stronger, 0.9 against 0.5.
    t = table({0.5f, 0.9f}, 0);
    EXPECT_EQ(t.First, 0) << "the edited light";
    t = table({0.5f, 0.9f}, 5);
    EXPECT_EQ(t.First, 1) << "an edited index outside the list is ignored";
}

class Progressive : public RecordingTest {
protected:
    // Puts in place the globals that a progressive call reads: the viewer, whose 64 x 48 view
    // gives the accumulation its size, the main light and the current volume.
    void SetUp() override {
        RecordingTest::SetUp();
        viewer = std::make_unique<comms::cViewer>();
        viewer->SetLookAtViewProjection(cVec3(0, 0, 50), cVec3(0, 0, 0), 60, comms::cRect(0, 0, 64, 48), 1, 1000);
        comms::cRender::SetViewer(viewer.get());
        SetupVPTM();
        saved = GlobalLightList[0];
        // Length 2 instead of 1, so the tests can tell whether a ray keeps the strength of the
        // main light.
        GlobalLightList[0] = cVec3(0, 0, 2);
        lights.clear();
        // Takes a snapshot while the mesh is being drawn, because the call puts these globals back
        // before it returns. Draws in mode 1 are skipped, which leaves one entry per ray.
        VolumeRenderHooks::DrawPaintMesh = [](int mode) {
            if (mode != 1) lights.push_back({GlobalLightList[0], VolumeObject::LightColor, Global_Shadow_Value});
        };
        CurVObj = &volume;
        // AOR is shared by the tests, so rays and textures left by an earlier one must go before
        // the first call.
        AOR.FreeTextures();
    }
    // The textures are freed while the recording device still exists, and the global pointers to
    // the fixture's viewer and volume are cleared before those objects are destroyed.
    void TearDown() override {
        AOR.FreeTextures();
        VolumeRenderHooks::DrawPaintMesh = nullptr;
        CurVObj = nullptr;
        GlobalLightList[0] = saved;
        comms::cRender::s_Viewer = nullptr;
        RecordingTest::TearDown();
    }
    struct Seen {
        cVec3 Light;
        comms::cVec4 Colour;
        float Shadow;
    };
    // Static, so that the hook can fill it without capturing the fixture; SetUp empties it for
    // each test.
    static inline std::vector<Seen> lights;
    std::unique_ptr<comms::cViewer> viewer;
    VolumeObject volume;
    cVec3 saved;
};

// The first ray after a reset is the strongest light, exactly along its direction.
TEST_F(Progressive, FirstRayIsTheStrongestLightWithoutScatter) {
    AddDefaultLight(RParam.Lights);
    AddDefaultLight(RParam.Lights);
    // Makes the second light the stronger one, so a renderer that just took light 0 would fail.
    RParam.Lights[0]->Power = 0.2f;
    RParam.Lights[1]->xPos = 30;
    RParam.Lights[1]->yPos = 10;
    RParam.Lights[1]->Color = 0xFF402010;
    RParam.ShadowPercent = 50;
    AOR.RenderFrames(1, true, true);
    ASSERT_EQ(lights.size(), 1u);
    // The direction comes from the light's angles and the length, 2, from the main light set in
    // SetUp.
    const cVec3 expected = FastNormalize(LightDirection(30, 10)) * 2;
    EXPECT_NEAR(lights[0].Light.x, expected.x, 1e-5f);
    EXPECT_NEAR(lights[0].Light.y, expected.y, 1e-5f);
    EXPECT_NEAR(lights[0].Light.z, expected.z, 1e-5f);
    // A channel of 128 means full strength, so 0x40 = 64 gives 0.5. Red, green and blue end up in
    // x, y and z.
    EXPECT_FLOAT_EQ(lights[0].Colour.x, 0x40 / 128.0f);
    EXPECT_FLOAT_EQ(lights[0].Colour.y, 0x20 / 128.0f);
    EXPECT_FLOAT_EQ(lights[0].Colour.z, 0x10 / 128.0f);
    EXPECT_FLOAT_EQ(lights[0].Shadow, 0.5f);
    EXPECT_EQ(AOR.NumRays, 1);
    EXPECT_EQ(AOR.Width, 64);
    EXPECT_EQ(AOR.Height, 48);
    EXPECT_EQ(AOR.MaxRays, 320) << "the 16-bit accumulation";
    // Restored after the call.
    EXPECT_EQ(GlobalLightList[0].z, 2);
    EXPECT_EQ(VolumeObject::LightColor.x, 1);
    EXPECT_EQ(Global_Shadow_Value, 0.25f);
    EXPECT_FALSE(InRender);
    EXPECT_TRUE(Logged("16-bit render target") || AOR.AccumTextureID != -1);
}

// With every ray a sky ray, six rays after the first use one set of ± three perpendicular axes,
// grey light and no shadow level.
TEST_F(Progressive, SkyRaysComeInSetsOfSix) {
    RParam.AO_Percent = 100;
    AddDefaultLight(RParam.Lights);
    // Even at 100 percent sky the first ray goes to the strongest light, so the sky rays start at
    // index 1.
    AOR.RenderFrames(1, true, true);
    // Six separate calls share one set of directions: the unused ones wait in AOR.AODirections
    // between calls.
    for (int i = 0; i < 6; ++i) AOR.RenderFrames(1, true, true);
    ASSERT_EQ(lights.size(), 7u);
    std::vector<cVec3> sky;
    for (size_t i = 1; i < lights.size(); ++i) {
        EXPECT_EQ(lights[i].Shadow, 0);
        EXPECT_FLOAT_EQ(lights[i].Colour.x, 1.0f);
        sky.push_back(FastNormalize(lights[i].Light));
    }
    // d, -d, e1, -e1, e2, -e2 taken from the end of the list.
    EXPECT_NEAR((sky[0] + sky[1]).Length(), 0, 0.01f);
    EXPECT_NEAR((sky[2] + sky[3]).Length(), 0, 0.01f);
    EXPECT_NEAR((sky[4] + sky[5]).Length(), 0, 0.01f);
    EXPECT_NEAR(cVec3::Dot(sky[0], sky[2]), 0, 0.01f);
    EXPECT_NEAR(cVec3::Dot(sky[0], sky[4]), 0, 0.01f);
    EXPECT_NEAR(cVec3::Dot(sky[2], sky[4]), 0, 0.01f);
    // The sixth sky ray used up the set, so the next one would need new directions.
    EXPECT_EQ(AOR.AODirections.NValues, 0);
}

TEST_F(Progressive, EmptyListAndLowLightness) {
    // RParam.Lights stays empty here. The main light has length 2, and a lightness of 0.5 halves
    // it to the 1 expected in z.
    RParam.Lightness = 0.5f;
    AOR.RenderFrames(1, true, true);
    ASSERT_EQ(lights.size(), 1u);
    EXPECT_NEAR(lights[0].Light.z, 1, 5e-3f) << "the default light along the main light, half as strong";
    EXPECT_NEAR(lights[0].Light.x, 0, 1e-6f);
    EXPECT_EQ(RParam.Lightness, 0.5f) << "restored";
    EXPECT_EQ(RParam.Lights.NValues, 0) << "the default light is the call's own";
}

TEST_F(Progressive, TilesAddOneRayEachIntoTheSameAccumulation) {
    // A render size of 1 doubles the image in both directions, so a single call goes through 2 x 2
    // = 4 tiles.
    RParam.RenderSize = 1;
    AddDefaultLight(RParam.Lights);
    AOR.RenderFrames(1, true, true);
    EXPECT_EQ(lights.size(), 4u);
    EXPECT_EQ(AOR.NumRays, 4);
    EXPECT_EQ(recorder.CountCalls("SaveRenderTarget"), 0) << "progressive mode writes nothing";
}

TEST_F(Progressive, ResetAndFreeing) {
    AOR.RenderFrames(1, true, true);
    ASSERT_NE(AOR.AccumTextureID, -1);
    // Without freeing, the ray count starts over but the texture is kept for the next
    // accumulation; with true the textures go too and their ids return to -1.
    AOR.Reset(false);
    EXPECT_EQ(AOR.NumRays, 0);
    EXPECT_NE(AOR.AccumTextureID, -1);
    AOR.Reset(true);
    EXPECT_EQ(AOR.AccumTextureID, -1);
    EXPECT_EQ(AOR.RayDepthID, -1);
    // Made-up ids: what counts is that they are set back to -1, so a deleted texture is not taken
    // for a live one.
    ShadowTextureID = 5;
    DepthTexureID = 6;
    DeleteTempTextures();
    EXPECT_EQ(ShadowTextureID, -1);
    EXPECT_EQ(DepthTexureID, -1);
}

using ImageFiles = ScratchFolder;

// Frame numbers are padded to six digits. FreeFileName looks for a name not yet on disk and
// creates nothing, so the test writes each file itself before asking for the next name.
TEST_F(ImageFiles, FrameNamesAndFreeNames) {
    EXPECT_EQ(SequenceFrameFile("seq/", 0, false, false), "seq/000000.jpg");
    EXPECT_EQ(SequenceFrameFile("seq/", 359, false, false), "seq/000359.jpg");
    EXPECT_EQ(SequenceFrameFile("seq/", 12, false, true), "seq/000012.bmp");
    EXPECT_EQ(SequenceFrameFile("seq/", 12, true, true), "seq/000012.tga") << "alpha wins";
    const std::string path = root + "/a.png";
    EXPECT_EQ(FreeFileName(path), path);
    Write("a.png", "x");
    EXPECT_EQ(FreeFileName(path), root + "/a_1.png");
    Write("a_1.png", "x");
    EXPECT_EQ(FreeFileName(path), root + "/a_2.png");
}

TEST_F(ImageFiles, CropKeepsTheCentre) {
    comms::cImage image(comms::cFormat::Rgba8, 6, 4, 1, 1);
    auto* p = reinterpret_cast<unsigned*>(image.GetPixels());
    // Each pixel holds its own index, so a value read after the crop tells where it came from.
    for (int i = 0; i < 24; ++i) p[i] = static_cast<unsigned>(i);
    CropImageRGBA(image, 2, 10);  // taller than the image: only the width is cut
    ASSERT_EQ(image.GetWidth(), 2);
    ASSERT_EQ(image.GetHeight(), 4);
    p = reinterpret_cast<unsigned*>(image.GetPixels());
    // Cutting 6 columns to 2 drops (6 - 2) / 2 = 2 on the left: row 0 keeps 2 and 3, and row 1
    // starts at 6 + 2 = 8.
    EXPECT_EQ(p[0], 2u);
    EXPECT_EQ(p[1], 3u);
    EXPECT_EQ(p[2], 8u);
    CropImageRGBA(image, 2, 4);
    EXPECT_EQ(image.GetWidth(), 2) << "the same size changes nothing";
}

TEST_F(ImageFiles, UnpremultiplyDividesByAlpha) {
    comms::cImage image(comms::cFormat::Rgba8, 2, 1, 1, 1);
    unsigned char* p = image.GetPixels();
    const unsigned char pixels[8] = {64, 32, 200, 128, 9, 9, 9, 0};
    std::copy(pixels, pixels + 8, p);
    Unpremultiply(image);
    p = image.GetPixels();
    // The quotient is cut, not rounded: 64 * 255 / 128 = 127.5 gives 127 and 32 * 255 / 128 =
    // 63.75 gives 63. For 200 the result is 398, beyond a byte, hence the cap. Alpha 0 is left out
    // because it cannot be divided by.
    EXPECT_EQ(p[0], 127);
    EXPECT_EQ(p[1], 63);
    EXPECT_EQ(p[2], 255) << "capped";
    EXPECT_EQ(p[4], 9) << "no alpha: left alone";
}

// Four tiles of a doubled image are interleaved pixel by pixel, tile 0 at the odd columns and rows.
TEST_F(ImageFiles, TilesAreInterleaved) {
    // Saving and loading the tiles goes through these global services; the last line of the test
    // clears the image service again.
    comms::cImages::InstallCodecs();
    comms::cImages::InstallImageService();
    // Four different colours, so the tile a pixel came from can be told by its value.
    const unsigned colours[4] = {0xFF0000FF, 0xFF00FF00, 0xFFFF0000, 0xFF808080};
    for (int t = 0; t < 4; ++t) {
        comms::cImage tile(comms::cFormat::Rgba8, 3, 2, 1, 1);
        auto* p = reinterpret_cast<unsigned*>(tile.GetPixels());
        for (int i = 0; i < 6; ++i) p[i] = colours[t];
        ASSERT_TRUE(SaveRgbaImage(tile, TileFile(t).c_str())) << TileFile(t);
    }
    comms::cImage big;
    ASSERT_TRUE(AssembleTiles(2, big));
    ASSERT_EQ(big.GetWidth(), 6);
    ASSERT_EQ(big.GetHeight(), 4);
    auto* p = reinterpret_cast<const unsigned*>(big.GetPixels());
    auto at = [&](int x, int y) { return p[y * 6 + x]; };
    comms::cImage probe;
    ASSERT_TRUE(LoadRgbaImage(probe, TileFile(0).c_str()));
    // The expected value is read back from the stored tile instead of taken from colours[0], so a
    // change made by the file format itself does not fail the test.
    const unsigned stored0 = reinterpret_cast<const unsigned*>(probe.GetPixels())[0];
    // Swaps the first and third colour bytes and keeps green and alpha: 0xFF0000FF becomes
    // 0xFFFF0000. The assembled image holds these two channels in the opposite order to a loaded
    // tile.
    auto back = [](unsigned v) { return (v & 0xFF00FF00u) | ((v >> 16) & 0xFFu) | ((v & 0xFFu) << 16); };
    EXPECT_EQ(at(1, 1), back(stored0)) << "tile 0 at column and row 1 of each pair";
    EXPECT_NE(at(0, 1), at(1, 1));
    EXPECT_NE(at(1, 0), at(1, 1));
    EXPECT_EQ(at(3, 3), at(1, 1));
    EXPECT_EQ(at(0, 0), at(2, 2)) << "tile 3 at the even columns and rows";
    comms::cRender::s_Images = nullptr;
}

} // namespace
