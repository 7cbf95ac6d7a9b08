// The standard skin through the program's own start-up on a display of the test's own: a form
// with a button, an icon button and a check box on layer 3 shows the skin's face, bevels, check
// mark and caption blue in the read-back frame, its icon comes from the shipped tool-bar sheet, resting
// the pointer on the icon button brings up the tool tip, every interface shader loads, and a
// tool-bar sheet cut in half leaves a skin without icons and one line in the log.
#include "app/AppCallbacks.h"
#include "app/Startup.h"

#include "framework/platform/cLog.h"
#include "framework/render/cRender.h"
#include "framework/render/cVertex.h"
#include "framework/render/cViewer.h"
#include "framework/render/cWidgets.h"
#include "framework/widgets/cButton.h"
#include "framework/widgets/cCheckBox.h"
#include "framework/widgets/cForm.h"
#include "framework/widgets/cTheme_WindowsStandard.h"

#include <gtest/gtest.h>

// The window module and the X headers last: their macros would clash with the names above.
#include "framework/platform/cLinuxMain.h"
#include "tests/framework/platform/WindowPump.h"
#include "tests/app/InProcessProgram.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace comms;

namespace {

struct Rgb {
    int r, g, b;
};

class StandardSkinEndToEnd : public inprocess::ProgramTest {
protected:
    StandardSkinEndToEnd() : ProgramTest("morv_skin") {}

    /// The pixel at framework coordinates (origin bottom-left, y up).
    static Rgb At(const std::vector<unsigned long>& frame, int x, int y) {
        const int w = cLinuxMain_GetClientWidth(), h = cLinuxMain_GetClientHeight();
        const unsigned long p = frame[size_t(h - 1 - y) * size_t(w) + size_t(x)];
        return Rgb{int((p >> 16) & 255), int((p >> 8) & 255), int(p & 255)};
    }
    static bool Near(const Rgb& a, const Rgb& b, int tolerance = 3) {
        return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
    }
    /// Whether some pixel of the column x between rows y0 and y1 has the colour.
    static bool InColumn(const std::vector<unsigned long>& frame, int x, int y0, int y1, const Rgb& c) {
        for (int y = y0; y <= y1; y++)
            if (Near(At(frame, x, y), c)) return true;
        return false;
    }
    /// Moves the pointer to framework coordinates; whether the program took the move.
    static bool PointAt(float x, float y) {
        return inprocess::PointerTo(int(x), cLinuxMain_GetClientHeight() - 1 - int(y));
    }
};

const Rgb Face{212, 208, 200}, White{255, 255, 255}, Dark{64, 64, 64}, CaptionBlue{10, 36, 106},
    ToolTip{255, 255, 225};

} // namespace

TEST_F(StandardSkinEndToEnd, AFormShowsTheStandardLookAndItsToolTip) {
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_TRUE(inprocess::Focus(5, 5));
    const cTheme* skin = cTheme::WindowsStandard;
    ASSERT_NE(skin, nullptr);  // made by the start-up
    ASSERT_NE(skin->m_ToolBarTexture, -1);
    EXPECT_EQ(cRender::GetTextureWidth(skin->m_ToolBarTexture), 512);
    EXPECT_EQ(cRender::GetTextureHeight(skin->m_ToolBarTexture), 32);

    const float top = float(cLinuxMain_GetClientHeight()) - 120;
    cForm* form = new cForm(nullptr, "Skin", cRect(100, top - 200, 420, top), skin);
    cWidgets::AddWidget(form, 3);
    bool value = true;
    cButton* button = new cButton(form, "OK", 10, -10, cRect::TopLeft, true, true);
    form->AddChild(button);
    cButton* icon = new cButton(form, "Save", 110, -10, cRect::TopLeft, true, true);
    icon->m_Image = 2;
    form->AddChild(icon);
    cCheckBox* check = new cCheckBox(form, &value, "Check", 10, -50, cRect::TopLeft, true, true);
    form->AddChild(check);
    form->Activate();
    ASSERT_TRUE(PointAt(5, 5));
    inprocess::Frames(3);

    std::vector<unsigned long> frame = inprocess::Pixels();
    ASSERT_FALSE(frame.empty());
    const cRect& box = button->m_BoxRect;  // left, lower, right, upper edge
    const int midY = int((box.top + box.bottom) / 2), midX = int((box.left + box.right) / 2);
    EXPECT_TRUE(Near(At(frame, int(box.left) + 4, midY), Face));
    EXPECT_TRUE(InColumn(frame, midX, int(box.bottom) - 3, int(box.bottom) - 1, White));  // light top edge
    // The dark right edge (the bottom one lies on the clip's edge, where the renderer's whole-pixel
    // lines may fall outside it).
    bool dark = false;
    for (int x = int(box.right) - 3; x <= int(box.right) - 1; x++) dark = dark || Near(At(frame, x, midY), Dark);
    EXPECT_TRUE(dark);
    // The check mark's 21 black points stand inside the white box, where their placement puts them.
    const cRect& mark = check->m_BoxRect;
    int black = 0;
    for (int y = int(mark.bottom) - 12; y <= int(mark.bottom) - 2; y++)
        for (int x = int(mark.left) + 2; x <= int(mark.left) + 12; x++) black += At(frame, x, y).r < 40;
    EXPECT_EQ(black, 21);
    const cRect& caption = form->m_CaptionRect;
    EXPECT_TRUE(Near(At(frame, int(caption.left) + 2, int(caption.top) + 3), CaptionBlue, 8));

    // The floppy of the Save icon: its dark blue body at the icon's left edge, the light label
    // in its upper part and the white paper in its lower part.
    const cRect& iconBox = icon->m_BoxRect;
    const float cx = (iconBox.left + iconBox.right) / 2, cy = (iconBox.top + iconBox.bottom) / 2;
    const int il = int(cx - 12), iu = int(cy + 12);  // the icon's left and upper edges
    EXPECT_TRUE(Near(At(frame, il + 4, iu - 12), Rgb{64, 92, 168}, 6));
    EXPECT_TRUE(Near(At(frame, il + 11, iu - 6), Rgb{226, 226, 232}, 6));
    EXPECT_TRUE(Near(At(frame, il + 11, iu - 18), Rgb{250, 250, 246}, 6));

    // Resting on the icon button: once the half-second delay has run, the tool tip shows.
    ASSERT_TRUE(PointAt(cx, cy));
    const cRect& view = cRender::s_Viewer->Viewport;
    const auto tipShown = [&] {
        frame = inprocess::Pixels();
        bool tip = false;
        for (int y = int(cy); y < int(cy) + 30 && !tip; y++)
            for (int x = int(cx); x < int(cx) + 30 && !tip; x++)
                tip = x < view.right && y < view.bottom && Near(At(frame, x, y), ToolTip, 2);
        return tip;
    };
    EXPECT_TRUE(inprocess::FramesUntil(tipShown, testsupport::kEffectWaitMs, "the icon button's tool tip"));

    // Every interface shader the skins draw with is there and compiles.
    EXPECT_GE(cRender::GetShaderID("SolidUI", cVertex::PositionColored::FormatID, ""), 0);
    EXPECT_GE(cRender::GetShaderID("IconUI", cVertex::PositionTextured::FormatID, ""), 0);
    EXPECT_GE(cRender::GetShaderID("DitherUI", cVertex::PositionOnly::FormatID, ""), 0);
    EXPECT_GE(cRender::GetShaderID("TexturedUI", cVertex::PositionTextured::FormatID, "#define SRC_2D"), 0);
    const std::string log = cLog::GetLog()->ToCharPtr();
    for (const char* name : {"SolidUI", "TexturedUI", "IconUI", "DitherUI", "LinesPointsUI", "RadialGradientUI"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(log.find(std::string("Can't load file \"Shaders/") + name), std::string::npos);
    }
    form->Close();
    inprocess::Frames(1);
}

TEST_F(StandardSkinEndToEnd, ASheetCutInHalfLeavesTheSkinWithoutIcons) {
    if (IsSkipped() || HasFatalFailure()) return;
    // The shipped sheet cut in half, in a data folder of the test's own.
    const std::string data = scratch.Path() + "/data";
    std::filesystem::create_directories(data + "/Textures/WindowsStandard");
    std::ifstream in(std::string(MORV_DATA_DIR) + "/Textures/WindowsStandard/ToolBar.tga", std::ios::binary);
    const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(whole.size(), 100u);
    std::ofstream(data + "/Textures/WindowsStandard/ToolBar.tga", std::ios::binary) << whole.substr(0, whole.size() / 2);
    // The renderer keeps loaded textures by name: let go of the shipped one first.
    cRender::FreeTexture(cTheme::WindowsStandard->m_ToolBarTexture);
    cIO::SetDefaultSourceFolder(data.c_str());
    const size_t before = cLog::GetLog()->Length();
    const cTheme_WindowsStandard cut;
    cIO::SetDefaultSourceFolder(MORV_DATA_DIR);
    EXPECT_EQ(cut.m_ToolBarTexture, -1);
    EXPECT_FLOAT_EQ(cut.m_ButtonHeight, 23);
    const std::string log = std::string(cLog::GetLog()->ToCharPtr()).substr(before);
    size_t lines = 0;
    for (size_t at = 0; (at = log.find("WindowsStandard/ToolBar", at)) != std::string::npos; at++) lines++;
    EXPECT_EQ(lines, 1u);

    // Its icon button shows the form's face where the icon would be.
    ASSERT_TRUE(inprocess::Focus(5, 5));
    const float top = float(cLinuxMain_GetClientHeight()) - 120;
    cForm* form = new cForm(nullptr, "Cut", cRect(100, top - 200, 420, top), &cut);
    cWidgets::AddWidget(form, 3);
    cButton* icon = new cButton(form, "Save", 10, -10, cRect::TopLeft, true, true);
    icon->m_Image = 2;
    form->AddChild(icon);
    form->Activate();
    inprocess::Frames(4);
    const std::vector<unsigned long> frame = inprocess::Pixels();
    const cRect& box = icon->m_BoxRect;
    const int cx = int((box.left + box.right) / 2), cy = int((box.top + box.bottom) / 2);
    for (int dy = -8; dy <= 8; dy += 4)
        for (int dx = -8; dx <= 8; dx += 4) EXPECT_TRUE(Near(At(frame, cx + dx, cy + dy), Face)) << dx << "," << dy;
    form->Close();
    inprocess::Frames(1);
}
