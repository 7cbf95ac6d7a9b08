// One real frame: the widget tree drawn by the OpenGL device on an off-screen context, with a
// clipping panel, read back pixel by pixel.
#include "WidgetTestSupport.h"

#include "framework/images/cImage.h"
#include "framework/images/cImages.h"
#include "framework/platform/cIO.h"
#include "framework/render/cRender.h"
#include "framework/render/cRenderGL.h"
#include "framework/render/cViewer.h"
#include "tests/support/GlTestContext.h"
#include "tests/support/TempFolder.h"
#include "ui/widgets/IntfWidget.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

using namespace wtest;

namespace {

// A screen shader in window pixels (y down) that shows the vertex colour.
const char* const kScreenShader = R"(// Vertex shader
uniform float g_ViewportWidth;
uniform float g_ViewportHeight;
attribute vec3 Pos;
attribute vec4 Color;
attribute vec2 TexCoord;
varying vec4 v_Color;
void main() {
    gl_Position = vec4(2.0 * Pos.x / g_ViewportWidth - 1.0, 1.0 - 2.0 * Pos.y / g_ViewportHeight, 0.0, 1.0);
    v_Color = Color;
}
// Fragment shader
varying vec4 v_Color;
void main() { gl_FragColor = v_Color; }
)";

struct Fill {
    unsigned Colour;
    int Texture = -1;
    bool Paint() {
        BaseWidget* w = BaseWidget::CurrentWidget;
        WidgetPaint::FillRect({w->ScreenX, w->ScreenY, w->Width, w->Height}, Colour, Texture);
        return false;
    }
};

class WidgetFrameGLTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        context = std::make_unique<morv_test::GlTestContext>(64, 64);
        if (!context->IsValid()) GTEST_SKIP() << "no GL context: " << context->Error();
        const std::string pattern = MakeTempFolder("morv-widgets-gl-");
        ASSERT_FALSE(pattern.empty());
        root = pattern;
        comms::cIO::SetDefaultSourceFolder(root.c_str());
        comms::cIO::SetDefaultSourceWriteFolder("");
        std::filesystem::create_directories(root + "/Shaders");
        std::ofstream(root + "/Shaders/hud.glsl") << kScreenShader;
        comms::cRender::SetInstance(new comms::cRenderGL);
        ASSERT_TRUE(comms::cRender::Init(nullptr, 0));
        viewer = std::make_unique<comms::cViewer>();
        viewer->Viewport = comms::cRect(0, 0, 64, 64);
        viewer->Update();
        comms::cRender::SetViewer(viewer.get());
        WidgetPaint::InitVP = {0, 0, 64, 64};
    }
    void TearDown() override {
        WidgetTest::TearDown();
        comms::cRender::s_Viewer = nullptr;
        if (comms::cRender::GetInstance()) comms::cRender::Free(true);
        context.reset();
        if (!root.empty()) std::filesystem::remove_all(root);
        WidgetPaint::InitVP = {0, 0, 1000, 800};
    }
    // Draws the widget tree in one frame; `read` runs before the frame ends, while the pixels
    // are still in the back buffer.
    template <class Read>
    void DrawFrame(Read read) {
        comms::cRender::BeginFrame();
        comms::cRender::Clear(true, true, comms::cColor(0, 0, 0, 1), 1);
        WidgetPaint::SetViewPort(WidgetPaint::InitVP);
        IntfWidget2 bridge;
        bridge.OnRender();
        read();
        comms::cRender::EndFrame();
    }
    std::unique_ptr<morv_test::GlTestContext> context;
    std::unique_ptr<comms::cViewer> viewer;
    std::string root;
};

TEST_F(WidgetFrameGLTest, AFrameDrawsTheTreeClippedToTheClientArea) {
    Fill red{0xFF0000FF}, green{0xFF00FF00}, blue{0xFFFF0000};
    BaseWidget* back = Box(0, 0, 64, 64);
    back->AddCallback(EV_DRAW, new wpcallback<Fill>(&red, &Fill::Paint), true);
    BaseWidget* panel = Box(0, 0, 32, 64);
    panel->ClipChildren = true;
    BaseWidget* overflow = Box(0, 0, 64, 32, panel);  // wider than its panel
    overflow->AddCallback(EV_DRAW, new wpcallback<Fill>(&green, &Fill::Paint), true);
    BaseWidget* top = Box(48, 48, 16, 16);
    top->Topmost = true;
    top->AddCallback(EV_DRAW, new wpcallback<Fill>(&blue, &Fill::Paint), true);

    uint32_t inside = 0, clipped = 0, below = 0, topmost = 0;
    DrawFrame([&] {  // ReadPixel counts rows from the bottom
        inside = context->ReadPixel(10, 63 - 10);
        clipped = context->ReadPixel(50, 63 - 10);
        below = context->ReadPixel(10, 63 - 40);
        topmost = context->ReadPixel(56, 63 - 56);
    });
    EXPECT_EQ(inside, 0xFF00FF00u);   // green inside the panel
    EXPECT_EQ(clipped, 0xFF0000FFu);  // the overflow is clipped: red background
    EXPECT_EQ(below, 0xFF0000FFu);
    EXPECT_EQ(topmost, 0xFFFF0000u);  // drawn over everything
}

TEST_F(WidgetFrameGLTest, AClientAreaInTheTopHalfClipsTheTopHalfOfTheWindow) {
    Fill red{0xFF0000FF}, green{0xFF00FF00};
    BaseWidget* back = Box(0, 0, 64, 64);
    back->AddCallback(EV_DRAW, new wpcallback<Fill>(&red, &Fill::Paint), true);
    BaseWidget* panel = Box(0, 0, 64, 24);
    panel->ClipChildren = true;
    BaseWidget* overflow = Box(0, 0, 64, 64, panel);  // taller than its panel
    overflow->AddCallback(EV_DRAW, new wpcallback<Fill>(&green, &Fill::Paint), true);

    uint32_t inside = 0, below = 0;
    DrawFrame([&] {
        inside = context->ReadPixel(10, 63 - 10);
        below = context->ReadPixel(10, 63 - 50);
    });
    EXPECT_EQ(inside, 0xFF00FF00u);  // the panel's own rows, at the top of the window
    EXPECT_EQ(below, 0xFF0000FFu);   // the overflow below the panel is cut away
}

// The shipped painter's shader: a textured fill shows its texture the right way up, tinted by the
// colour, and a plain fill after it shows its colour, not the texture left bound.
TEST_F(WidgetFrameGLTest, TheShippedShaderShowsATexturedFillUprightAndAPlainFillInItsColour) {
    std::filesystem::copy_file(std::filesystem::path(MORV_DATA_DIR) / "Shaders" / "hud.glsl", root + "/Shaders/hud.glsl",
                               std::filesystem::copy_options::overwrite_existing);
    comms::cImages::InstallImageService();
    struct NoImages {
        ~NoImages() { comms::cRender::s_Images = nullptr; }
    } restore;
    // Two rows: red above blue, as the picture's first row is its top.
    const unsigned char pixels[] = {255, 0, 0, 255, 0, 0, 255, 255};
    const int sampler = comms::cRender::GetSamplerStateID(comms::cFilter::Nearest, comms::cAddressMode::Clamp,
                                                          comms::cAddressMode::Clamp, comms::cAddressMode::Clamp);
    const int texture = comms::cRender::AddTexture(
        comms::cImage(comms::cImage::CopyCtor, pixels, comms::cFormat::Rgba8, 1, 2, 1, 1), sampler);
    ASSERT_GE(texture, 0);
    Fill picture{0xFFFFFFFF, texture}, tinted{0xFF00FF00, texture}, plain{0xFF00FF00};
    BaseWidget* left = Box(0, 0, 16, 64);
    left->AddCallback(EV_DRAW, new wpcallback<Fill>(&picture, &Fill::Paint), true);
    BaseWidget* middle = Box(16, 0, 16, 64);
    middle->AddCallback(EV_DRAW, new wpcallback<Fill>(&tinted, &Fill::Paint), true);
    BaseWidget* right = Box(32, 0, 32, 64);
    right->AddCallback(EV_DRAW, new wpcallback<Fill>(&plain, &Fill::Paint), true);

    uint32_t top = 0, bottom = 0, tintedTop = 0, fill = 0;
    DrawFrame([&] {  // ReadPixel counts rows from the bottom
        top = context->ReadPixel(8, 63 - 8);
        bottom = context->ReadPixel(8, 63 - 56);
        tintedTop = context->ReadPixel(24, 63 - 8);
        fill = context->ReadPixel(48, 63 - 8);
    });
    EXPECT_EQ(top, 0xFF0000FFu) << "the picture's first row at the top";
    EXPECT_EQ(bottom, 0xFFFF0000u);
    EXPECT_EQ(tintedTop, 0xFF000000u) << "red tinted green";
    EXPECT_EQ(fill, 0xFF00FF00u) << "a plain fill samples no picture";
}

} // namespace
