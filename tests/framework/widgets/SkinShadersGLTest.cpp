// The interface shaders the skins draw with, compiled by Mesa and read back: the standard skin's
// face fill, its dithered track, an icon cut from a sheet (normal and disabled) and a textured
// rectangle at a brightness level.
#include "framework/widgets/cTheme_WindowsStandard.h"

#include "tests/framework/render/cRenderGLTestFixture.h"

#include <optional>

using namespace comms;
using WS = cTheme_WindowsStandard::WindowsStandard;

namespace {

class SkinShadersGL : public gltest::GlDeviceTest {
protected:
    void SetUp() override {
        GlDeviceTest::SetUp();
        if (IsSkipped()) return;
        for (const char* name : {"SolidUI", "TexturedUI", "IconUI", "DitherUI", "LinesPointsUI"}) {
            std::ifstream shader(std::string(MORV_DATA_DIR) + "/Shaders/" + name + ".glsl");
            ASSERT_TRUE(shader) << name;
            std::stringstream text;
            text << shader.rdbuf();
            Write(std::string("Shaders/") + name + ".glsl", text.str());
        }
        skin.emplace();
        ClearWindow();
    }
    static int Channel(uint32_t pixel, int c) { return int((pixel >> (8 * c)) & 255); }
    void ExpectPixel(int x, int y, int r, int g, int b, int tolerance = 2) const {
        const uint32_t p = Pixel(x, y);
        EXPECT_NEAR(Channel(p, 0), r, tolerance) << x << "," << y;
        EXPECT_NEAR(Channel(p, 1), g, tolerance) << x << "," << y;
        EXPECT_NEAR(Channel(p, 2), b, tolerance) << x << "," << y;
    }
    std::optional<cTheme_WindowsStandard> skin;
};

} // namespace

TEST_F(SkinShadersGL, FillsDitherIconsAndTexturesReachThePixels) {
    cRender::BeginFrame();
    skin->FillRectangleWindowsStandard(cRect(8, 8, 40, 30), WS::RaisedEdge, nullptr, false, nullptr, 1);
    const cVec2 origin(44, 30);
    skin->FillRectangleWindowsStandard(cRect(44, 8, 60, 30), WS::DitherFill, &origin, false, nullptr, 1);
    Write("Textures/icon.tst", "32 32 200 40 40 255");
    const int sampler = cRender::GetSamplerStateID(cFilter::Enum(1), cAddressMode::Enum(0), cAddressMode::Enum(0),
                                                   cAddressMode::Enum(0));
    const int sheet = cRender::GetTextureID("Textures/icon.tst", sampler);
    ASSERT_GE(sheet, 0);
    cRender::DrawIcon(cRect(8, 34, 32, 58), sheet, 0, cRender::IconState::Normal, 1, 24, 24);
    cRender::DrawIcon(cRect(36, 34, 60, 58), sheet, 1, cRender::IconState::Disabled, 1, 24, 24);
    cRender::EndFrame();

    ExpectPixel(20, 20, 212, 208, 200);  // the raised edge's face
    // The track alternates white and face from pixel to pixel.
    const uint32_t a = Pixel(50, 20), b = Pixel(51, 20), c = Pixel(50, 21);
    EXPECT_NE(a, b);
    EXPECT_EQ(b, c);
    for (uint32_t p : {a, b}) EXPECT_TRUE(Channel(p, 2) == 255 || std::abs(Channel(p, 2) - 200) <= 2);
    ExpectPixel(20, 46, 200, 40, 40);  // the icon as it is
    const uint32_t grey = Pixel(48, 46);
    EXPECT_NEAR(Channel(grey, 0), Channel(grey, 2), 2);  // a disabled icon loses its colour
    EXPECT_GT(Channel(grey, 0), 20);

    ClearWindow();
    cRender::BeginFrame();
    cRender::FillRectangleTextured(cRect(0, 0, 32, 32), sheet, 0.5f, false);
    cRender::FillRectangleTextured(cRect(32, 0, 64, 32), sheet, 1.0f, true);
    cRender::EndFrame();
    ExpectPixel(16, 16, 100, 20, 20, 3);  // half brightness
    ExpectPixel(48, 16, 255, 255, 255, 3);  // the alpha channel shown as grey
}

TEST_F(SkinShadersGL, EveryVariantTheInterfaceAsksForCompiles) {
    const char* kinds[] = {"#define SRC_1D", "#define SRC_2D", "#define SRC_3D", "#define SRC_CUBE"};
    for (const char* kind : kinds) {
        for (const char* extra : {"", "\n#define OVERRIDE_ALPHA", "\n#define ALPHA_CHANNEL_AS_COLOR",
                                  "\n#define OVERRIDE_ALPHA\n#define ALPHA_CHANNEL_AS_COLOR"}) {
            const std::string defines = std::string(kind) + extra;
            SCOPED_TRACE(defines);
            EXPECT_GE(cRender::GetShaderID("TexturedUI", cVertex::PositionTextured::FormatID, defines.c_str()), 0);
        }
    }
    EXPECT_GE(cRender::GetShaderID("SolidUI", cVertex::PositionColored::FormatID, ""), 0);
    EXPECT_GE(cRender::GetShaderID("IconUI", cVertex::PositionTextured::FormatID, ""), 0);
    EXPECT_GE(cRender::GetShaderID("DitherUI", cVertex::PositionOnly::FormatID, ""), 0);
    EXPECT_FALSE(Logged("error"));
    // A variant that does not compile is refused, so the checks above mean something.
    EXPECT_EQ(cRender::GetShaderID("DitherUI", cVertex::PositionOnly::FormatID, "#error refused"), -1);
}
