// The fill preview window's outline in a real frame: drawn by the OpenGL device on the test
// display with the shipped shaders around the window's client area, read back pixel by pixel,
// and left out while the preview covers the whole view.
#include "paint/tools/FillTool.h"

#include "framework/platform/cIO.h"
#include "framework/render/AppVertexFormats.h"
#include "framework/render/cRender.h"
#include "framework/render/cRenderGL.h"
#include "framework/render/cViewer.h"
#include "tests/support/GlTestContext.h"
#include "tests/support/TempFolder.h"
#include "ui/widgets/TextWidget.h"
#include "ui/widgets/WidgetPaint.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

constexpr int kSide = 64;
// The window's client area on the screen (y down).
constexpr int kX = 10, kY = 12, kW = 40, kH = 30;

bool IsOutline(uint32_t p) {
    const int r = int(p & 0xFF), g = int((p >> 8) & 0xFF), b = int((p >> 16) & 0xFF);
    return std::abs(r - 48) <= 2 && std::abs(g - 176) <= 2 && std::abs(b - 48) <= 2;
}

bool IsBlack(uint32_t p) { return (p & 0xFFFFFF) == 0; }

class FillPreviewGLTest : public ::testing::Test {
protected:
    void SetUp() override {
        context = std::make_unique<morv_test::GlTestContext>(kSide, kSide);
        if (!context->IsValid()) GTEST_SKIP() << "no GL context: " << context->Error();
        comms::cIO::SetDefaultSourceFolder(MORV_DATA_DIR);
        comms::cIO::SetDefaultSourceWriteFolder(folder.Path().c_str());
        comms::cRender::SetInstance(new comms::cRenderGL);
        ASSERT_TRUE(comms::cRender::Init(nullptr, 0));
        comms::RegisterAppVertexFormats();
        viewer = std::make_unique<comms::cViewer>();
        viewer->SetLookAtViewProjection(comms::cVec3(0, 0, 80), comms::cVec3(0, 0, 0), 60, comms::cRect(0, 0, kSide, kSide),
                                        1, 1000);
        comms::cRender::SetViewer(viewer.get());
        savedVP = WidgetPaint::InitVP;
        WidgetPaint::InitVP = {0, 0, kSide, kSide};
        window.ScreenX = kX;
        window.ScreenY = kY;
        window.Width = kW;
        window.Height = kH;
        hint = new TextWidget;
        window.AddSubWidget(hint);
        FillTool::PreviewFrame = &window;
    }
    void TearDown() override {
        FillTool::PreviewFrame = nullptr;
        FillTool::FullScreenPreview = false;
        WidgetPaint::InitVP = savedVP;
        comms::cRender::s_Viewer = nullptr;
        if (comms::cRender::GetInstance()) comms::cRender::Free(true);
        context.reset();
        // The window and its hint are destroyed after this and log their clean-up: the log must
        // go where it went before the test, never into the shipped data folder.
        comms::cIO::SetDefaultSourceWriteFolder("");
        comms::cIO::SetDefaultSourceFolder(savedSource.c_str());
    }
    // (x, y) in window pixels, y down.
    uint32_t At(int x, int y) const { return context->ReadPixel(x, kSide - 1 - y); }
    // One frame of the window's draw callback; `read` runs before the frame ends.
    template <class Read>
    void Draw(Read read) {
        comms::cRender::BeginFrame();
        comms::cRender::Clear(true, true, comms::cColor(0, 0, 0, 1), 1);
        WidgetPaint::SetViewPort(WidgetPaint::InitVP);
        m_FillTool.DrawDragHint(reinterpret_cast<long long>(hint));
        read();
        comms::cRender::EndFrame();
    }

    TempFolder folder{"morv_fill_preview_gl"};
    const std::string savedSource = comms::cIO::GetDefaultSourceFolder().m_Str;
    std::unique_ptr<morv_test::GlTestContext> context;
    std::unique_ptr<comms::cViewer> viewer;
    BaseWidget window;
    TextWidget* hint = nullptr;
    WidgetPaint::Rect savedVP;
};

TEST_F(FillPreviewGLTest, TheWindowIsOutlinedInGreenAroundItsClientArea) {
    Draw([&] {
        // Each edge, away from the corners.
        const int edges[4][2] = {{kX + kW / 2, kY}, {kX + kW / 2, kY + kH - 1}, {kX, kY + kH / 2}, {kX + kW - 1, kY + kH / 2}};
        for (const auto& e : edges) EXPECT_TRUE(IsOutline(At(e[0], e[1]))) << e[0] << ", " << e[1] << std::hex << ": " << At(e[0], e[1]);
        // Inside and outside stay as they were.
        EXPECT_TRUE(IsBlack(At(kX + kW / 2, kY + kH / 2)));
        EXPECT_TRUE(IsBlack(At(kX - 3, kY + kH / 2)));
        EXPECT_TRUE(IsBlack(At(kX + kW / 2, kY + kH + 3)));
    });
    EXPECT_TRUE(hint->Visible);
}

TEST_F(FillPreviewGLTest, ThePreviewOverTheWholeViewHasNoOutline) {
    FillTool::FullScreenPreview = true;
    Draw([&] {
        for (int x = 0; x < kSide; ++x)
            for (int y = 0; y < kSide; ++y) ASSERT_FALSE(IsOutline(At(x, y))) << x << ", " << y;
    });
}

} // namespace
