// The pen channel switches and the dimming of the controls of channels the active tool does not
// use, with the small per-frame handlers: colour use, the far-plane tint, the hover-revealed
// control, panel folding and the subdivided-export text.
#include "InterfaceFixture.h"

#include "paint/brush/GeneralPen.h"
#include "paint/brush/PenStyles.h"
#include "paint/mesh/PolyMesh.h"
#include "ui/options/OptionRecords.h"
#include "ui/tools/BasicTool.h"
#include "ui/tools/FrameHooks.h"
#include "ui/widgets/FrameWidget.h"
#include "ui/widgets/TextManager.h"
#include "ui/widgets/TextWidget.h"

#include <memory>
#include <string>

namespace {

using UI = PenInterface;

// Calls the PenInterface handlers straight on widgets the tests own and checks what they change.
// Most of the state is static: the widget lists in ChWidgets, the choices in GeneralPen, the
// pointer position and the current widget, which handlers without a widget argument work on. A
// test sets that state, pushes a widget where one is needed, calls and pops.
class ChannelSwitches : public InterfaceFixture {
protected:
    // The lists and current pointers hold raw addresses of objects local to a test body, already
    // destroyed when this runs, so they are emptied before the base class tears down. A static
    // newly changed by a test needs resetting here or in the test itself.
    void TearDown() override {
        for (auto& list : UI::ChWidgets) list.Clear();
        GeneralPen::EnableColor = true;
        GeneralPen::EnableFarPlane = false;
        GeneralPen::Strips.Clear();
        GeneralPen::Pens.Clear();
        GeneralPen::CurrentStrip = GeneralPen::CurrentPen = 0;
        GeneralPen::CurrentStripPtr = nullptr;
        GeneralPen::CurrentPenPtr = nullptr;
        PMS.Faces.Clear();
        BaseWidget::CurrentWidget = nullptr;
        InterfaceFixture::TearDown();
        AppOptions::SlidersStates.reset_class(&AppOptions::SlidersStates);
    }
    // The handlers take no argument and find their widget as the current one, hence the push and
    // the matching pop. The colour changes in w itself, so a second run starts from the first
    // one's result.
    static unsigned Run(bool (PenInterface::*handler)(), BaseWidget& w) {
        w.PushCurrentWidget();
        (UI::instance()->*handler)();
        BaseWidget::PopCurrentWidget();
        return w.Color;
    }
};

TEST_F(ChannelSwitches, DisabledChannelsDimTheirControlsAndEnablingRestoresThem) {
    struct Case {
        const char* what;
        unsigned colour, dimmed, restored;
    } cases[] = {
        {"opaque", 0xFF123456, 0x40123456, 0xFF123456},
        {"half transparent keeps only bit 6 of its alpha", 0x80ABCDEF, 0x00ABCDEF, 0xFFABCDEF},
        {"alpha with bit 6", 0x7F010203, 0x40010203, 0xFF010203},
        {"transparent stays transparent", 0, 0, 0},
    };
    // Dimming keeps only bit 0x40 of the alpha and leaves the colour bytes: 0xFF and 0x7F give
    // 0x40, 0x80 gives 0. The old alpha is not remembered, so enabling sets 0xFF, even for
    // 0x80ABCDEF. A colour of 0 stays 0 both ways, while the dimmed 0x00ABCDEF comes back opaque.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UI::ChWidgets[1].Clear();
        BaseWidget plain;
        TextWidget text;
        plain.Color = text.Color = c.colour;
        UI::ChWidgets[1].Add(&plain);
        UI::ChWidgets[1].Add(&text);
        UI::instance()->EnableChannelInterface(1, false);
        EXPECT_EQ(plain.Color, c.dimmed);
        EXPECT_EQ(text.Color, c.dimmed);
        EXPECT_EQ(text.TextColor, 0xFF999999u);
        EXPECT_FALSE(plain.Flag1) << "the enabled flag is cleared";
        EXPECT_TRUE(plain.Visible) << "dimmed, not hidden";
        UI::instance()->EnableChannelInterface(1, true);
        EXPECT_EQ(plain.Color, c.restored);
        EXPECT_EQ(text.TextColor, 0xFFFFFFFFu);
        EXPECT_TRUE(plain.Flag1);
        // The widgets die with this turn of the loop, so the list must drop their addresses first.
        UI::ChWidgets[1].Clear();
    }
}

TEST_F(ChannelSwitches, TheFrameStepReachesTheDimmingThroughItsHook) {
    ASSERT_NE(FrameStepHooks::EnableChannelInterface, nullptr);
    BaseWidget depth, colour;
    depth.Color = colour.Color = 0xFF000000;
    UI::ChWidgets[0].Add(&depth);
    UI::ChWidgets[1].Add(&colour);
    FrameStepHooks::EnableChannelInterface(1, false);
    EXPECT_EQ(colour.Color, 0x40000000u);
    EXPECT_EQ(depth.Color, 0xFF000000u) << "only the named channel's list";
    FrameStepHooks::EnableChannelInterface(1, true);
    EXPECT_EQ(colour.Color, 0xFF000000u);
}

TEST_F(ChannelSwitches, ToolsWithoutStripsOrMaterialsKeepTheFirstOnes) {
    auto first = std::make_unique<OnePenStyle>(), second = std::make_unique<OnePenStyle>();
    GeneralPen::Pens.Add(first.get());
    GeneralPen::Pens.Add(second.get());
    GeneralPen::CurrentPen = 1;
    GeneralPen::CurrentPenPtr = second.get();
    // These are distinct non-null addresses, not real shapes: each entry points at its own slot in
    // the array. The code under test may store and compare them but must not read through them.
    BasicPenShape* strips[2] = {reinterpret_cast<BasicPenShape*>(&strips[0]), reinterpret_cast<BasicPenShape*>(&strips[1])};
    GeneralPen::Strips.Add(strips[0]);
    GeneralPen::Strips.Add(strips[1]);
    GeneralPen::CurrentStrip = 1;
    GeneralPen::CurrentStripPtr = strips[1];

    UI::instance()->EnableChannelInterface(4, true);
    UI::instance()->EnableChannelInterface(5, true);
    EXPECT_EQ(GeneralPen::CurrentStrip, 1) << "enabling changes no choice";
    EXPECT_EQ(GeneralPen::CurrentPen, 1);

    // Both choices start on the second entry so that a reset shows. Index and pointer are separate
    // statics that must move together: CurrentStrip goes from 1 to 0 and CurrentStripPtr from
    // strips[1] to strips[0].
    UI::instance()->EnableChannelInterface(4, false);
    EXPECT_EQ(GeneralPen::CurrentStrip, 0);
    EXPECT_EQ(GeneralPen::CurrentStripPtr, strips[0]);
    EXPECT_EQ(GeneralPen::CurrentPen, 1) << "the strips leave the material alone";
    UI::instance()->EnableChannelInterface(5, false);
    EXPECT_EQ(GeneralPen::CurrentPen, 0);
    EXPECT_EQ(GeneralPen::CurrentPenPtr, first.get());
}

TEST_F(ChannelSwitches, ColourUseAndFarPlaneHandlers) {
    BaseWidget overlay;
    overlay.Visible = true;
    EXPECT_TRUE(UI::instance()->ToggleColorUsage());
    EXPECT_FALSE(GeneralPen::EnableColor);
    UI::instance()->ControlColorEnable(reinterpret_cast<long long>(&overlay));
    EXPECT_TRUE(overlay.Visible) << "the overlay shows while the pen paints no colour";
    UI::instance()->ToggleColorUsage();
    EXPECT_FALSE(UI::instance()->ControlColorEnable(reinterpret_cast<long long>(&overlay)));
    EXPECT_FALSE(overlay.Visible);

    BaseWidget slider;
    slider.Color = 0x12ABCDEF;
    GeneralPen::EnableFarPlane = true;
    // Only the alpha follows the switch: 0x12 becomes 0xFF with the far plane on, then 0x80 with
    // it off.
    EXPECT_EQ(Run(&UI::SetFarSlColor, slider), 0xFFABCDEFu);
    GeneralPen::EnableFarPlane = false;
    EXPECT_EQ(Run(&UI::SetFarSlColor, slider), 0x80ABCDEFu);
}

TEST_F(ChannelSwitches, HoverRevealedControlFollowsThePointerInTheTopBand) {
    BaseWidget host, sub;
    host.ScreenX = 100;
    host.ScreenY = 200;
    host.Width = host.Height = 96;
    const long long offset = 16, widget = reinterpret_cast<long long>(&sub);
    struct Case {
        const char* what;
        bool over;
        int x, y;
        bool before, after;
    } cases[] = {
        {"off the host: hidden", false, 120, 210, true, false},
        {"in the square: shown", true, 120, 210, false, true},
        {"left of the square: hidden", true, 116, 210, true, false},
        {"right of the square: hidden", true, 148, 210, true, false},
        {"below the band keeps it shown", true, 140, 232, true, true},
        {"below the band keeps it hidden", true, 120, 250, false, false},
    };
    // The square starts at the host's left edge plus the offset, 100 + 16 = 116. Both 116 and 148,
    // 32 further right, already hide the control, while 120 shows it. At y 232, 32 below the
    // host's top, the pointer has left the band and visibility stays as it was, so each case sets
    // it beforehand.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host.MouseOver = c.over;
        sub.Visible = c.before;
        Widgets::MouseX = c.x;
        Widgets::MouseY = c.y;
        host.PushCurrentWidget();
        EXPECT_FALSE(ControlSubVis(offset, widget));
        BaseWidget::PopCurrentWidget();
        EXPECT_EQ(sub.Visible, c.after);
    }
}

TEST_F(ChannelSwitches, SectionHeaderFoldsItsSectionForThePage) {
    FrameWidget header;
    header.Name.Assign("*BRUSH_MODES");
    BasicTool::CurrentPage = 2;
    const int hash = EDockHash;
    header.PushCurrentWidget();
    EXPECT_TRUE(UI::instance()->PanelClick());
    BaseWidget::PopCurrentWidget();
    EXPECT_FALSE(AppOpt.GetSliderState("*BRUSH_MODES", true)->State);
    EXPECT_TRUE(AppOpt.GetSliderState("*BRUSH_MODES", false)->State) << "the state is kept per page";
    EXPECT_EQ(EDockHash, hash + 1);
    // CurrentPage is static and the fixture's own TearDown does not reset it, so the test does.
    BasicTool::CurrentPage = 0;
}

TEST_F(ChannelSwitches, SubdividedExportLinesShowTheFaceCountOfTheirLevel) {
    // Only the number of faces matters here. Level 0 already multiplies it by four and each
    // further level by four again: 3000 gives 12000, 48000 and 192000, shown in thousands.
    PMS.Faces.Add(OneFace::Fresh(), 3000);
    struct Case {
        long long level;
        const char* id;
        const char* ending;
    } cases[] = {{0, "SAVEHIPOLYX4", "(12k poly)"}, {1, "SAVEHIPOLYX16", "(48k poly)"}, {2, "SAVEHIPOLYX64", "(192k poly)"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        TextWidget line;
        line.PushCurrentWidget();
        UI::instance()->SetHPText(c.level);
        const std::string expected = std::string(TextManager::GetText(c.id)) + c.ending;
        EXPECT_EQ(line.Text.GetText(), expected);
        EXPECT_EQ(line.Width, line.GetRealWidth());
        // The 5 is a marker: if the second call measured the same text again, it would be
        // overwritten.
        line.Width = 5;
        UI::instance()->SetHPText(c.level);
        EXPECT_EQ(line.Width, 5) << "an unchanged text keeps the line as it is";
        BaseWidget::PopCurrentWidget();
    }
    // 999 faces at level 0 are 3996 subdivided ones: 3k, the thousands truncated.
    PMS.Faces.Clear();
    PMS.Faces.Add(OneFace::Fresh(), 999);
    TextWidget line;
    line.PushCurrentWidget();
    UI::instance()->SetHPText(0);
    BaseWidget::PopCurrentWidget();
    EXPECT_EQ(std::string(line.Text.GetText()), std::string(TextManager::GetText("SAVEHIPOLYX4")) + "(3k poly)");
}

} // namespace
