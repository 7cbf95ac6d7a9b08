// The picker's image mode: the navigation box of the image row, the sizes the drawing hands to
// the image navigation, and a press that picks the pixel drawn under the pointer at any zoom
// and pan.
#include "InterfaceFixture.h"

#include "framework/core/cVec3.h"
#include "framework/images/cImage.h"
#include "ui/interface/ColorPickStruct.h"
#include "ui/interface/ImNavyAcceptor.h"
#include "ui/widgets/DrawTexRect.h"
#include "ui/widgets/FrameWidget.h"

#include <vector>

namespace {

using UI = PenInterface;
using N = ImNavyAcceptor;

void Send(BaseWidget* w, unsigned event) {
    w->PushCurrentWidget();
    w->CallCallbacks(event);
    BaseWidget::PopCurrentWidget();
}

class PickerImage : public InterfaceFixture {
protected:
    void SetUp() override {
        InterfaceFixture::SetUp();
        AppOptions::ImgPath.reset_class(&AppOptions::ImgPath);
        UI::Root = new BaseWidget;
        Widgets::AddActiveWidget(UI::Root);
        pick = ColorPickStruct{};
        pick.Targets[0] = &colour;
        pick.PickerType = 4;
        host = new BaseWidget;
        host->Width = host->Height = 300;
        UI::Root->AddSubWidget(host);
        UI::instance()->CreateColorPicker(host, &pick, false, false);
        // A 2 x 2 image kept bottom row first: grey 40, 80 below, 120, 160 above.
        ASSERT_TRUE(pick.PickImage.Create(comms::cFormat::Rgba8, 2, 2, 1, 1));
        const unsigned char greys[4] = {40, 80, 120, 160};
        for (int i = 0; i < 4; ++i)
            for (int k = 0; k < 4; ++k) pick.PickImage.GetPixels()[i * 4 + k] = greys[i];
        // Its texture, as the history gives it with the image.
        pick.PickTexture = 7;
        for (int i = 0; i < host->SubWidgets.NValues; ++i) {
            BaseWidget* w = host->SubWidgets[i];
            if (std::strcmp(w->Hint.GetText(), "COLOR_PICKER_HINT") == 0) area = w;
            if (w->Width == 56 && w->Height == 20) navy = w;
        }
        ASSERT_NE(area, nullptr);
        // 292 x 214 at (100, 50); the image fills 194 x 194 of it above the 20-pixel row.
        area->ScreenX = 100;
        area->ScreenY = 50;
    }
    void TearDown() override {
        N::ImScale = 1;
        N::imDx = N::imDy = 0;
        N::imW = N::imH = N::WW = N::WH = 128;
        Widgets::lPressed = false;
        AppOptions::ImgPath.reset_class(&AppOptions::ImgPath);
        InterfaceFixture::TearDown();
    }
    // The grey a left press at (x, y) picks; -1 when the colour is left as it was.
    int PressAt(int x, int y) {
        colour = comms::cVec4(0, 0, 1, 1);
        Widgets::MouseX = x;
        Widgets::MouseY = y;
        Widgets::lPressed = true;
        Send(area, EV_LBUTTONDOWN);
        Widgets::lPressed = false;
        if (colour.x == 0 && colour.z == 1) return -1;
        return static_cast<int>(colour.x * 255 + 0.5f);
    }

    ColorPickStruct pick;
    comms::cVec4 colour{0, 0, 1, 1};
    BaseWidget* host = nullptr;
    BaseWidget* area = nullptr;
    BaseWidget* navy = nullptr;
};

TEST_F(PickerImage, NavigationBoxHoldsMoveScaleAndResetButtons) {
    ASSERT_NE(navy, nullptr);
    EXPECT_EQ(navy->X, 4);
    std::vector<float> xs;
    for (int i = 0; i < navy->SubWidgets.NValues; ++i) {
        auto* b = dynamic_cast<DrawTexRect*>(navy->SubWidgets[i]);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->Width, 18);
        EXPECT_EQ(b->Height, 18);
        EXPECT_STREQ(b->Hint.GetText(), "");
        xs.push_back(b->X);
    }
    EXPECT_EQ(xs, (std::vector<float>{0, 18, 36}));
}

TEST_F(PickerImage, DrawingHandsTheSizesToTheNavigation) {
    Send(area, EV_DRAW);
    EXPECT_EQ(N::imW, 2);
    EXPECT_EQ(N::imH, 2);
    EXPECT_EQ(N::WW, 292);
    EXPECT_EQ(N::WH, 214);
}

TEST_F(PickerImage, APressPicksThePixelDrawnUnderThePointer) {
    struct Case {
        const char* what;
        float zoom, panX;
        int x, y, grey;
    };
    // Fitted, the image spans x 150..344 and y 50..244, its upper row first on screen.
    const Case cases[] = {
        {"upper left", 1, 0, 160, 60, 120},
        {"upper right", 1, 0, 340, 60, 160},
        {"lower left", 1, 0, 160, 240, 40},
        {"lower right", 1, 0, 340, 240, 80},
        {"left of the image", 1, 0, 120, 60, -1},
        {"in the image row", 1, 0, 200, 255, -1},
        // Zoomed twice and panned fully right: the right column fills the fitted view.
        {"zoomed and panned", 2, 1000, 160, 60, 160},
        {"zoomed, not panned", 2, 0, 160, 60, 120},
    };
    for (const Case& c : cases) {
        N::ImScale = 1;
        N::imDx = N::imDy = 0;
        Send(area, EV_DRAW);
        PIAC.tex_scale(0, 0, c.zoom, 0);
        PIAC.tex_translate(c.panX, 0);
        Send(area, EV_DRAW);
        EXPECT_EQ(PressAt(c.x, c.y), c.grey) << c.what;
    }
    // An image without its texture is not shown, so nothing is picked from it.
    pick.PickTexture = -1;
    N::ImScale = 1;
    Send(area, EV_DRAW);
    EXPECT_EQ(PressAt(160, 60), -1);
}

} // namespace
