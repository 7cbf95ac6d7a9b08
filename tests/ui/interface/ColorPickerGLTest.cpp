// The picker shapes in a real frame: drawn by the OpenGL device with the shipped "inrect" shader
// and picker textures into a 256 x 256 area (one pixel per picker unit), read back pixel by pixel.
#include "framework/core/cVec4.h"
#include "framework/images/cImages.h"
#include "framework/platform/cIO.h"
#include "framework/render/AppVertexFormats.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/cRender.h"
#include "framework/render/cRenderGL.h"
#include "framework/render/cViewer.h"
#include "tests/support/GlTestContext.h"
#include "ui/interface/ColorPickStruct.h"
#include "ui/interface/PenInterface.h"
#include "ui/widgets/BaseWidget.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

// The frame, the viewport, InitVP and the widget's area all take this side. The test table gives
// its points in picker units and At uses them as pixels, so another size would need scaling there.
constexpr int kSide = 256;
// The cleared frame, where no shape covers it.
constexpr unsigned kBackground = 0x336699;

// 0xRRGGBB of a read-back pixel (red in its lowest byte).
unsigned Rgb(uint32_t p) { return ((p & 0xFF) << 16) | (p & 0xFF00) | ((p >> 16) & 0xFF); }

// Compares the three colour bytes one by one and ignores the top byte. The bytes are cast to int
// before subtracting, as an unsigned difference would wrap below zero. A difference equal to the
// tolerance still passes.
bool Near(unsigned a, unsigned b, int tolerance) {
    for (int shift = 0; shift < 24; shift += 8)
        if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > tolerance) return false;
    return true;
}

// Sets up a GL context, the device and a viewer for each test, then lets At draw a fresh frame for
// every pixel asked for. Renderer, viewer, InitVP and source folder are global, so TearDown has to
// undo them.
class PickerShapesGL : public ::testing::Test {
protected:
    // Taken at construction, before SetUp changes the folder, so TearDown has the right value even
    // after a skipped SetUp.
    const std::string savedSource = comms::cIO::GetDefaultSourceFolder().m_Str;
    void SetUp() override {
        context = std::make_unique<morv_test::GlTestContext>(kSide, kSide);
        if (!context->IsValid()) GTEST_SKIP() << "no GL context: " << context->Error();
        comms::cIO::SetDefaultSourceFolder(MORV_SHIPPED_DATA);
        comms::cImages::InstallCodecs();
        comms::cImages::InstallImageService();
        comms::cRender::SetInstance(new comms::cRenderGL);
        ASSERT_TRUE(comms::cRender::Init(nullptr, 0));
        comms::RegisterAppVertexFormats();
        viewer.Viewport = comms::cRect(0, 0, kSide, kSide);
        viewer.Update();
        comms::cRender::SetViewer(&viewer);
        savedVP = InitVP;
        InitVP = Rct{0, 0, kSide, kSide};
        area.ScreenX = area.ScreenY = 0;
        area.Width = area.Height = kSide;
        // The picker reaches the colour through this pointer. Components are kept blue first, so
        // {0, 0, 1, 1} is red.
        pick.Targets[0] = &colour;
    }
    void TearDown() override {
        InitVP = savedVP;
        comms::cRender::s_Viewer = nullptr;
        // TearDown also runs after a skip, when there may be no device to free. The device goes
        // before the context because releasing GL objects needs a living one.
        if (comms::cRender::GetInstance()) comms::cRender::Free(true);
        comms::cRender::s_Images = nullptr;
        context.reset();
        // The shipped data folder was borrowed: text tables written later must not land in it.
        comms::cIO::SetDefaultSourceFolder(savedSource.c_str());
    }
    // The colour (0xRRGGBB) at picker unit (u, v) of the shape drawn in one frame.
    unsigned At(int shape, int u, int v) {
        pick.PickerType = shape;
        comms::cRender::BeginFrame();
        // In bytes these are 51, 102 and 153, which is kBackground, 0x336699.
        comms::cRender::Clear(true, true, comms::cColor(0.2f, 0.4f, 0.6f, 1), 1);
        area.PushCurrentWidget();
        PenInterface::instance()->DrawPickColor(reinterpret_cast<long long>(&pick));
        BaseWidget::PopCurrentWidget();
        // Read before the frame ends, while the drawn picture is still in the buffer. GL counts
        // rows from the bottom and picker units from the top, so v = 4 reads row 251.
        const unsigned rgb = Rgb(context->ReadPixel(u, kSide - 1 - v));
        comms::cRender::EndFrame();
        return rgb;
    }

    std::unique_ptr<morv_test::GlTestContext> context;
    comms::cViewer viewer;
    Rct savedVP{};
    BaseWidget area;
    ColorPickStruct pick;
    // Pure red: hue 0, saturation and value 1.
    comms::cVec4 colour{0, 0, 1, 1};
};

TEST_F(PickerShapesGL, EachShapeShowsItsColoursInsideItsOutline) {
    // Expected colours follow from the position. On the bar, u = 64 of 256 is hue 90, so full
    // saturation gives 0x80FF00. The square runs from 45 to 213, so 129 is halfway: value 0.5 and
    // saturation 0.5 give 0x804040. Background points have a tolerance of just 2, since any trace
    // of a shape there means its outline is wrong.
    struct Case {
        const char* what;
        int shape, u, v;
        unsigned rgb;
        int tolerance;
    } cases[] = {
        {"ring at hue 0, clear of its marker", 0, 244, 128, 0xFF0000, 12},
        {"ring at hue 90, below the centre", 0, 128, 240, 0x80FF00, 12},
        {"ring at hue 180", 0, 16, 128, 0x00FFFF, 12},
        {"ring at hue 270, above the centre", 0, 128, 16, 0x8000FF, 12},
        {"between triangle and ring", 0, 128, 215, kBackground, 2},
        {"outside the ring", 0, 5, 5, kBackground, 2},
        {"near the triangle's white corner", 0, 86, 55, 0xF5EAEA, 12},
        {"hue field's top: the texture is not upside down", 1, 64, 4, 0x80FF00, 12},
        {"hue field's middle row", 1, 192, 111, 0xBF80FF, 16},
        {"between field and strip", 1, 64, 225, kBackground, 2},
        {"value strip", 1, 128, 240, 0x800000, 12},
        {"below the strip", 1, 128, 253, kBackground, 2},
        {"wheel's centre", 2, 128, 119, 0xFFFFFF, 12},
        {"wheel towards hue 180", 2, 30, 119, 0x2BFFFF, 24},
        {"wheel's corner", 2, 3, 3, kBackground, 2},
        {"wheel's strip", 2, 128, 245, 0x800000, 12},
        {"square's middle", 3, 129, 129, 0x804040, 12},
        {"square's top right", 3, 208, 50, 0xF70808, 16},
        {"frame above the square", 3, 128, 20, 0x8000FF, 12},
        {"between frame and square", 3, 128, 42, kBackground, 2},
    };
    for (const Case& c : cases) {
        const unsigned got = At(c.shape, c.u, c.v);
        EXPECT_TRUE(Near(got, c.rgb, c.tolerance)) << c.what << ": " << std::hex << got << " wanted " << c.rgb;
    }
}

} // namespace
