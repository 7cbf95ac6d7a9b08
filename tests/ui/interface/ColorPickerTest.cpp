// The colour picker: its layout in the hosts it serves, the image history (including images
// that do not read), the mode toggle and the sliders it shows, a press on the hue bar, the
// rebuild on resize, and the colour dialog's picker.
#include "InterfaceFixture.h"

#include "framework/core/cVec3.h"
#include "framework/images/cImages.h"
#include "paint/brush/ColorConversions.h"
#include "paint/brush/GeneralPen.h"
#include "ui/interface/ColorPickStruct.h"
#include "ui/interface/ColorPicker.h"
#include "ui/interface/NavigationState.h"
#include "ui/options/OptionsBoundState.h"
#include "ui/widgets/ComboBox.h"
#include "ui/widgets/FrameWidget.h"
#include "ui/widgets/SimpleSlider.h"
#include "ui/widgets/TextWidget.h"
#include "ui/widgets/WidgetHooks.h"

#include <fstream>
#include <vector>

namespace {

using UI = PenInterface;
using A = AppOptions;
namespace fs = std::filesystem;

// Every live widget below `w` (not `w` itself), depth first.
void Collect(BaseWidget* w, std::vector<BaseWidget*>& out) {
    for (int i = 0; i < w->SubWidgets.NValues; ++i) {
        BaseWidget* c = w->SubWidgets[i];
        // A dead widget is skipped together with its whole subtree, so counts taken after a
        // rebuild cover the live widgets only.
        if (c == nullptr || c->Dead) continue;
        out.push_back(c);
        // The child was stored before this descent, so parents come ahead of their children and
        // siblings keep their list order. Tests that index into the result, such as sliders[1],
        // rely on that.
        Collect(c, out);
    }
}

// Filters the list from Collect with dynamic_cast, so classes derived from W match too and the
// order is kept. The root itself is not part of the result.
template <class W>
std::vector<W*> All(BaseWidget* root) {
    std::vector<BaseWidget*> all;
    Collect(root, all);
    std::vector<W*> out;
    for (BaseWidget* w : all)
        if (auto* t = dynamic_cast<W*>(w)) out.push_back(t);
    return out;
}

// Returns the first live text widget, in depth-first order, whose text matches exactly, or null.
// The flat host test uses the null to show that a tab was not made.
TextWidget* WithText(BaseWidget* root, const char* text) {
    for (TextWidget* t : All<TextWidget>(root))
        if (std::strcmp(t->Text.GetText(), text) == 0) return t;
    return nullptr;
}

// The callbacks run with the widget pushed as the current one, and the pop must follow so that the
// stack is left as it was found.
void Draw(BaseWidget* w) {
    w->PushCurrentWidget();
    w->CallCallbacks(EV_DRAW);
    BaseWidget::PopCurrentWidget();
}

// Each test gets a fresh pick whose first target is the fixture's own colour, so most can pick and
// slide without touching the global CPick. Tests that do use CPick put back what they change in
// it.
class ColorPicker : public InterfaceFixture {
protected:
    void SetUp() override {
        InterfaceFixture::SetUp();
        comms::cImages::InstallCodecs();
        // The image history is static and outlives a test, so it is emptied here and again in
        // TearDown.
        A::ImgPath.reset_class(&A::ImgPath);
        RightEdgeRoot();
        pick = ColorPickStruct{};
        pick.Targets[0] = &colour;
    }
    void TearDown() override {
        A::ImgPath.reset_class(&A::ImgPath);
        // This pointer is static too; clearing it keeps a later test from finding this test's
        // window.
        UI::ColorPicker = nullptr;
        Widgets::lPressed = false;
        InterfaceFixture::TearDown();
    }
    // A plain child of the root, with no dockable window around it, which gives the floating
    // layout with tabs.
    BaseWidget* Host(float w, float h) {
        BaseWidget* host = new BaseWidget;
        host->Width = w;
        host->Height = h;
        UI::Root->AddSubWidget(host);
        return host;
    }
    BaseWidget* DockedHost(float w, float h) {
        BaseWidget* window =
            UI::instance()->CreatePopUpWindow("Picker", "Picker", Rct{0, 0, w, h}, true, 40, 3000, 50, 3000, false, false, true);
        // The size is set again after creation so that the picker is laid out from exactly w by h,
        // whatever the window call made of the rectangle.
        window->Width = w;
        window->Height = h;
        return window;
    }
    fs::path App() const { return fs::path(root / "app"); }
    // Puts the default image where the picker looks for it. Tests that leave this out run with
    // that file missing. Call it once per test, since copy_file throws when the target already
    // exists.
    void ShipSky() {
        fs::create_directories(App() / "PickData");
        fs::copy_file(fs::path(MORV_SHIPPED_DATA) / "PickData" / "sky.jpg", App() / "PickData" / "sky.jpg");
    }
    // Binary mode keeps the bytes unchanged, which matters for the cut-off JPEG.
    void WriteFile(const char* name, const std::string& bytes) {
        std::ofstream(App() / name, std::ios::binary) << bytes;
    }
    // Reads the rows the combo box shows, including its clearing command, while History() reads
    // the stored paths. Comparing both tells a list entry from a mere menu row.
    std::vector<std::string> HistoryLines(BaseWidget* host) {
        std::vector<std::string> lines;
        for (ComboBox* box : All<ComboBox>(host))
            for (int i = 0; i < box->Holder->SubWidgets.NValues; ++i)
                if (auto* t = dynamic_cast<TextWidget*>(box->Holder->SubWidgets[i])) lines.push_back(t->Text.GetText());
        return lines;
    }
    std::vector<std::string> History() {
        std::vector<std::string> out;
        for (int i = 0; i < A::ImgPath.NValues; ++i) out.push_back(A::ImgPath[i]->GetText());
        return out;
    }

    ColorPickStruct pick;
    // Colours are kept blue first, so x is blue and z is red: this start value is opaque red.
    comms::cVec4 colour{0, 0, 1, 1};
};

TEST(PickerLayout, SwatchColumnSidesAndFlatHosts) {
    struct Case {
        float w, h;
        bool docked;
        int c;
        bool wide, flat;
        float side, sliderY;
    };
    // Normal layout: sliders begin 20 below the image row, which sits 80 above the bottom margin.
    const Case cases[] = {
        {300, 300, false, 60, false, false, 0, 300 - 8 - 80 + 20},
        {120, 300, false, 40, false, false, 0, 300 - 8 - 80 + 20},
        {400, 150, true, 60, true, false, 150, 60 + 6},
        {400, 120, true, 60, true, false, 200, 6},
        {400, 70, true, 60, true, true, 0, 6},
        {400, 150, false, 60, false, false, 0, 150 - 8 - 80 + 20},
        {340, 100, true, 60, false, false, 0, 100 - 8 - 80 + 20},
    };
    for (const Case& k : cases) {
        const PickerLayout L = ComputePickerLayout(k.w, k.h, k.docked);
        SCOPED_TRACE(std::to_string(k.w) + "x" + std::to_string(k.h) + (k.docked ? " docked" : ""));
        EXPECT_EQ(L.c, k.c);
        EXPECT_EQ(L.wide, k.wide);
        EXPECT_EQ(L.flat, k.flat);
        EXPECT_EQ(L.side, k.side);
        // A flat host shows no sliders, so the sliderY in its row is not compared.
        if (!k.flat) {
            EXPECT_EQ(L.sliderY, k.sliderY);
        }
    }
    // The picker area leaves room for the tabs (18) when floating, none when docked.
    EXPECT_EQ(ComputePickerLayout(300, 300, false).areaY, 18);
    // The two heights are 214 floating and 232 docked, and differ by the same 18 pixels of tabs.
    EXPECT_EQ(ComputePickerLayout(300, 300, false).areaH, 300 - 86);
    EXPECT_EQ(ComputePickerLayout(300, 300, true).areaH, 300 - 68);
    EXPECT_EQ(PickerTabWidth(206), 39);
}

TEST_F(ColorPicker, EmptyHistoryFallsBackToTheSkyImage) {
    ShipSky();
    BaseWidget* host = Host(300, 300);
    UI::instance()->CreateColorPicker(host, &pick, false, false);
    EXPECT_EQ(History(), std::vector<std::string>{"PickData\\sky.jpg"});
    // The clearing command is a row of the combo box only; it must not turn up in the stored
    // history.
    const std::vector<std::string> expected{"PickData\\sky.jpg", "ClearImagesList"};
    EXPECT_EQ(HistoryLines(host), expected);
    EXPECT_EQ(pick.PickImage.GetWidth(), 128);
    // A JPEG has no alpha channel, so this format shows that the loaded picture was converted to
    // four channels.
    EXPECT_EQ(pick.PickImage.GetFormat(), comms::cFormat::Rgba8);
}

TEST_F(ColorPicker, UnreadableHistoryImagesAreSkippedAndTheRestStays) {
    ShipSky();
    // A copy of the sky image under another name, so a width of 128 at the end proves that this
    // file was decoded.
    fs::copy_file(App() / "PickData" / "sky.jpg", App() / "good.jpg");
    WriteFile("text.jpg", "this is not an image");
    const std::string jpeg = [&] {
        std::ifstream in(App() / "good.jpg", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    // Forty bytes keep the JPEG signature but not a whole picture, so this file fails in decoding
    // and not for want of a signature, as text.jpg does.
    WriteFile("truncated.jpg", jpeg.substr(0, 40));
    // The order matters: later.png is missing and stands after the readable image, so its removal
    // shows that missing files are dropped from the whole list and not just up to the first
    // success.
    for (const char* p : {"missing.png", "truncated.jpg", "text.jpg", "good.jpg", "later.png"}) A::ImgPath.Add(new _str(p));
    BaseWidget* host = Host(300, 300);
    UI::instance()->CreateColorPicker(host, &pick, false, false);
    // The missing files go, the damaged ones before the first readable image go; the sky image
    // is not forced in.
    EXPECT_EQ(History(), std::vector<std::string>{"good.jpg"});
    EXPECT_EQ(pick.PickImage.GetWidth(), 128);
}

// The only entry is dropped as unreadable, which leaves the list empty, and the sky path is then
// added just as for a history that was empty from the start.
TEST_F(ColorPicker, NoReadableImageLeavesThePickImageAlone) {
    WriteFile("text.jpg", "not an image");
    A::ImgPath.Add(new _str("text.jpg"));
    // A 2 x 2 image made beforehand serves as a marker: if a failed load replaced or cleared it,
    // the width at the end would no longer be 2.
    ASSERT_TRUE(pick.PickImage.Create(comms::cFormat::Rgba8, 2, 2, 1, 1));
    BaseWidget* host = Host(300, 300);
    UI::instance()->CreateColorPicker(host, &pick, false, false);
    // No sky image shipped here: it is listed but does not read either.
    EXPECT_EQ(History(), std::vector<std::string>{"PickData\\sky.jpg"});
    EXPECT_EQ(pick.PickImage.GetWidth(), 2);
}

TEST_F(ColorPicker, FloatingHostHasTabsSwatchToggleAndSixSliders) {
    BaseWidget* host = Host(300, 300);
    UI::instance()->CreateColorPicker(host, &pick, false, false);
    for (const char* tab : {"HSL1", "HSL2", "HSL3", "HSL4", "IMG"}) EXPECT_NE(WithText(host, tab), nullptr) << tab;
    EXPECT_EQ(WithText(host, "HSL4")->X, 4 + 3 * 58);
    // The last tab takes what the other four leave: 292 - 232 = 60 pixels instead of 58, so the
    // row ends flush with the picker area.
    EXPECT_EQ(WithText(host, "IMG")->Width, 292 - 4 * 58);
    // The sliders are created in pairs, HSL at the even places and RGB at the odd ones: 0 is hue
    // with its 360 degrees, 1 is red shown on a scale of 255.
    const std::vector<SimpleSlider*> sliders = All<SimpleSlider>(host);
    ASSERT_EQ(sliders.size(), 6u);
    for (SimpleSlider* s : sliders) {
        // The sliders start right of the 4-pixel margin and the 60-pixel swatch column, at 64, and
        // are 238 wide.
        EXPECT_EQ(s->X, 4 + 60);
        EXPECT_EQ(s->Width, 300 - 4 - 60 + 2);
    }
    EXPECT_EQ(sliders[0]->Max, 360);
    EXPECT_EQ(sliders[1]->Scale, 255);
    // At a lightness of exactly 0 the colour is black whatever the hue and saturation, and neither
    // could be worked back from it; the minimum stays just above that.
    EXPECT_EQ(sliders[4]->Min, 0.00001f);
}

TEST_F(ColorPicker, DockedFlatHostHasNoTabsSwatchOrSliders) {
    BaseWidget* host = DockedHost(400, 70);
    // A precondition: without a dockable header above it, the host would get the floating layout
    // and the checks below would test the wrong case.
    ASSERT_NE(host->CheckIfInDockableHeader(), nullptr);
    ShipSky();
    UI::instance()->CreateColorPicker(host, &pick, true, false);
    EXPECT_EQ(WithText(host, "HSL1"), nullptr);
    EXPECT_EQ(All<SimpleSlider>(host).size(), 0u);
    EXPECT_EQ(WithText(host, "HSL"), nullptr);
    EXPECT_EQ(All<ComboBox>(host).size(), 1u);
    // The image row is all that is left at the bottom of the host, at 70 - 23 - 1 = 46.
    EXPECT_EQ(All<ComboBox>(host)[0]->Y, 70 - 23 - 1);
}

TEST_F(ColorPicker, ModeToggleSwapsSlidersInTheSamePlaces) {
    BaseWidget* host = Host(300, 300);
    UI::instance()->CreateColorPicker(host, &pick, false, false);
    TextWidget* toggle = WithText(host, "HSL");
    ASSERT_NE(toggle, nullptr);
    Draw(host);
    const std::vector<SimpleSlider*> s = All<SimpleSlider>(host);
    ASSERT_EQ(s.size(), 6u);
    // All six sliders exist in both modes and the toggle only changes which are visible, so the
    // pointers in s stay good after the click.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(s[i]->Visible, i % 2 == 0) << i;
    toggle->PushCurrentWidget();
    toggle->CallCallbacks(EV_LBUTTONDOWN);
    BaseWidget::PopCurrentWidget();
    // Visibility is read after a draw of the host, and the label after a draw of the toggle
    // itself, so both are checked in the state they are drawn in.
    Draw(host);
    Draw(toggle);
    EXPECT_STREQ(toggle->Text.GetText(), "RGB");
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(s[i]->Visible, i % 2 == 1) << i;
        // i ^ 1 gives the other slider of a pair: 0 and 1, 2 and 3, 4 and 5 share a row.
        EXPECT_EQ(s[i]->Y, s[i ^ 1]->Y);
    }
}

TEST_F(ColorPicker, SlidersSetTheColourBothWays) {
    pick.Hue = 240;
    pick.Saturation = 1;
    pick.Lightness = 0.5f;
    // Channel mode 0 works from hue, saturation and lightness to the colour and the RGB fields.
    // Lightness acts as the value of HSV: 240, 1, 0.5 gives a blue of 0.5, where true HSL would
    // give full blue. The picker is passed as its address in an integer.
    UI::instance()->ChannelChange(reinterpret_cast<long long>(&pick), 0);
    EXPECT_NEAR(colour.x, 0.5f, 0.003f);  // blue, in the pen's 0..1
    EXPECT_NEAR(colour.z, 0, 0.01f);
    EXPECT_EQ(colour.w, 1);
    EXPECT_NEAR(pick.Blue, 0.5f, 0.01f);
    pick.Red = 1;
    pick.Green = 1;
    pick.Blue = 0;
    // Mode 1 goes the other way. Full red and green make yellow, so hue becomes 60 and lightness
    // 1, the largest of the three channels.
    UI::instance()->ChannelChange(reinterpret_cast<long long>(&pick), 1);
    EXPECT_NEAR(colour.z, 1, 0.001f);
    EXPECT_NEAR(pick.Hue, 60, 0.01f);
    EXPECT_NEAR(pick.Lightness, 1, 0.001f);
}

TEST_F(ColorPicker, PressOnTheHueBarSetsThePensFirstColour) {
    // The checks below read the pen's colour, so the global picker must really write to it.
    ASSERT_EQ(CPick.Targets[0], &GeneralPen::Color);
    const ColorPickStruct saved = CPick;
    CPick.PickerType = 1;
    CPick.Saturation = 1;
    CPick.Lightness = 1;
    BaseWidget* host = Host(300, 300);
    UI::instance()->CreateColorPicker(host, &CPick, false, false);
    BaseWidget* area = nullptr;
    // The picker area is recognised by its hint, its width of 300 - 8 and its place just below the
    // 18 pixels of tabs.
    for (BaseWidget* w : All<BaseWidget>(host))
        if (std::strcmp(w->Hint.GetText(), "") != 0 && w->Width == 292 && w->Y == 18) area = w;
    ASSERT_NE(area, nullptr);
    area->ScreenX = 100;
    area->ScreenY = 50;
    Draw(area);
    // For hue 90 the pointer goes to 100 + 292 * 90 / 360 = 173.
    for (const float hue : {0.0f, 90.0f, 200.0f, 300.0f}) {
        // The hue-saturation field fills the area's top 225 of 256 rows, full saturation at its
        // top; its x runs through the hues.
        Widgets::MouseX = static_cast<int>(100 + area->Width * hue / 360 + 0.5f);
        // With an area 214 high this is 1.67 rows down, cut to 51: just inside the top edge, where
        // saturation is still almost full.
        Widgets::MouseY = static_cast<int>(50 + area->Height * 2 / 256);
        Widgets::lPressed = true;
        area->PushCurrentWidget();
        area->CallCallbacks(EV_LBUTTONDOWN);
        BaseWidget::PopCurrentWidget();
        comms::cVec3 bgr(GeneralPen::Color.x, GeneralPen::Color.y, GeneralPen::Color.z), hsv;
        RGBtoHSV(bgr, hsv);
        // One pixel across 292 spans about 1.23 degrees of hue, so the tolerance allows for the
        // rounding of the pointer to whole pixels.
        EXPECT_NEAR(hsv.x, hue, 1.5f) << hue;
        EXPECT_NEAR(hsv.y, 1, 0.01f);
    }
    Widgets::lPressed = false;
    CPick = saved;
}

// The main picker's window is made at start-up, hidden; its widgets wait for its first draw.
TEST_F(ColorPicker, ThePickersWidgetsAreMadeByItsWindowsFirstDraw) {
    ShipSky();
    UI::instance()->CreatePicker();
    BaseWidget* window = UI::ColorPicker;
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(All<SimpleSlider>(window).empty());
    // The second draw must find the widgets already made; building them again would change the
    // count of six.
    for (int draw = 0; draw < 2; ++draw) {
        window->PushCurrentWidget();
        window->CallCallbacks(EV_DRAW);
        BaseWidget::PopCurrentWidget();
        EXPECT_EQ(All<SimpleSlider>(window).size(), 6u) << "draw " << draw;
    }
    window->Destroy();
    EXPECT_EQ(UI::ColorPicker, nullptr);
}

TEST_F(ColorPicker, ResizedPickerWindowRebuildsAndKeepsLeadingChildrenAndColour) {
    ShipSky();
    UI::instance()->CreatePicker();
    BaseWidget* window = UI::ColorPicker;
    ASSERT_NE(window, nullptr);
    // A second call while the window exists must keep it and not make another.
    UI::instance()->CreatePicker();
    EXPECT_EQ(UI::ColorPicker, window);
    // The first children belong to the window itself and not to the picker. A rebuild replaces
    // only what comes after this many, so their pointers are noted to compare afterwards.
    const int leading = CPick.LeadingChildren;
    std::vector<BaseWidget*> kept;
    for (int i = 0; i < leading; ++i) kept.push_back(window->SubWidgets[i]);
    // A mode other than the default, so a rebuild that reset it would be noticed.
    CPick.ColorMode = 1;
    const comms::cVec4 before = GeneralPen::Color;
    window->Width = 400;
    window->PushCurrentWidget();
    window->CallCallbacks(EV_RESIZED);
    BaseWidget::PopCurrentWidget();
    for (int i = 0; i < leading; ++i) {
        EXPECT_EQ(window->SubWidgets[i], kept[i]);
        EXPECT_FALSE(kept[i]->Dead);
    }
    EXPECT_EQ(CPick.LeadingChildren, leading);
    EXPECT_EQ(CPick.ColorMode, 1);
    EXPECT_EQ(GeneralPen::Color.x, before.x);
    // The new frame host follows the new width.
    const std::vector<SimpleSlider*> s = All<SimpleSlider>(window);
    ASSERT_EQ(s.size(), 6u);
    EXPECT_EQ(s[0]->Width, 400 - 4 - 60 + 2);
    // CPick is global, so the mode goes back to 0 for the tests that follow.
    CPick.ColorMode = 0;
    window->Destroy();
    EXPECT_EQ(UI::ColorPicker, nullptr);
}

TEST_F(ColorPicker, RebuildRequestIsServedOnceByTheNextDraw) {
    BaseWidget* host = Host(300, 300);
    UI::instance()->CreateColorPicker(host, &pick, false, false);
    // Kept to look at after the rebuild, which relies on a replaced widget being marked dead
    // before its memory is released.
    SimpleSlider* first = All<SimpleSlider>(host)[0];
    Draw(host);
    EXPECT_FALSE(first->Dead);
    // The flag only asks for a rebuild. The next draw carries it out and clears the flag, so later
    // draws do not rebuild again.
    pick.NeedRefresh = true;
    Draw(host);
    EXPECT_TRUE(first->Dead);
    EXPECT_FALSE(pick.NeedRefresh);
    EXPECT_EQ(All<SimpleSlider>(host).size(), 6u);
}

TEST_F(ColorPicker, DialogPickerWritesColourModeAndTypeBack) {
    ASSERT_NE(WidgetDialogHooks::CreateColorPicker, nullptr);
    BaseWidget* host = Host(300, 300);
    // The dialog keeps red first, unlike the picker's own colours, so the red slider must end up
    // in rgba[0].
    float rgba[4] = {1, 0, 0, 1};
    int mode = 0, type = 1;
    WidgetDialogHooks::CreateColorPicker(host, rgba, &mode, &type);
    TextWidget* toggle = WithText(host, "HSL");
    ASSERT_NE(toggle, nullptr);
    toggle->CallCallbacks(EV_LBUTTONDOWN);
    EXPECT_EQ(mode, 1);
    WithText(host, "HSL3")->CallCallbacks(EV_LBUTTONDOWN);
    // Picker types count from 0 in tab order, so the third tab gives 2.
    EXPECT_EQ(type, 2);
    // The red slider (mode 1) moved to half: the dialog's colour follows.
    SimpleSlider* red = All<SimpleSlider>(host)[1];
    *red->FloatTarget = 0.5f;
    // Writing the slider's value does not reach the colour by itself; this event makes the picker
    // work it out and pass it to the dialog.
    red->CallCallbacks(EV_VALUE_CHANGED);
    EXPECT_NEAR(rgba[0], 0.5f, 0.01f);
    EXPECT_NEAR(rgba[3], 1, 0.001f);

    WidgetDialogHooks::StorePickerState(1, 3);
    EXPECT_EQ(CPick.ColorMode, 1);
    EXPECT_EQ(ColorPickerOptionState::PickerType, 3);
    // Leaves mode 0 and type 1 behind, since both are static and outlive the test.
    WidgetDialogHooks::StorePickerState(0, 1);
}

} // namespace

namespace {

TEST_F(ColorPicker, APressDuringANavigationDragPicksNothing) {
    pick.PickerType = 1;
    BaseWidget* host = Host(300, 300);
    UI::instance()->CreateColorPicker(host, &pick, false, false);
    BaseWidget* area = nullptr;
    for (BaseWidget* w : All<BaseWidget>(host))
        if (std::strcmp(w->Hint.GetText(), "") != 0 && w->Width == 292 && w->Y == 18) area = w;
    ASSERT_NE(area, nullptr);
    Draw(area);
    const comms::cVec4 before = colour;
    Widgets::MouseX = static_cast<int>(area->ScreenX + area->Width / 2);
    Widgets::MouseY = static_cast<int>(area->ScreenY + 2);
    Widgets::lPressed = true;
    // Any value but 0 would do no harm to the meaning here: 2 stands for a navigation drag in
    // progress, during which the press must be refused.
    CurNavyMode = 2;
    area->PushCurrentWidget();
    EXPECT_FALSE(UI::instance()->PickColorClick(reinterpret_cast<long long>(&pick)));
    // DragTarget must stay 0 as well, or the refused press would still have begun a drag in the
    // picker.
    EXPECT_EQ(pick.DragTarget, 0);
    EXPECT_EQ(colour.x, before.x);
    EXPECT_EQ(colour.y, before.y);
    EXPECT_EQ(colour.z, before.z);
    CurNavyMode = 0;
    EXPECT_TRUE(UI::instance()->PickColorClick(reinterpret_cast<long long>(&pick)));
    BaseWidget::PopCurrentWidget();
    Widgets::lPressed = false;
    EXPECT_NE(pick.DragTarget, 0) << "the same press picks once the drag is over";
}

} // namespace
