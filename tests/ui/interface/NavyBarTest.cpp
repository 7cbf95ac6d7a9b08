// The navigation bar and the grid navigator as the interface builds them: their icons and what
// a press on each runs, the info line of the grid navigator, its hover rule and its entries.
#include "tests/ui/interface/InterfaceFixture.h"

#include "framework/platform/cDialogScript.h"
#include "ui/interface/GridNavigator.h"
#include "ui/widgets/DrawTexRect.h"
#include "ui/widgets/TextManager.h"
#include "ui/widgets/TextWidget.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

using UI = PenInterface;

// The argument words of the widget's first callback of the event.
const WBaseCallback* FirstCallback(BaseWidget* w, unsigned event) {
    // Callbacks are searched in the order they are stored, so the earliest match wins. The result
    // is null when the widget has no callback for the event; the tests assert on that before they
    // read its arguments.
    for (int i = 0; i < w->Callbacks.NValues; ++i)
        if (w->Callbacks[i]->EventID == event) return w->Callbacks[i];
    return nullptr;
}

// Looks at direct children and keeps their order, so an index into the result is also the place of
// the icon from left to right. The text lines of the grid navigator are passed over by the cast.
std::vector<DrawTexRect*> Icons(BaseWidget* parent) {
    std::vector<DrawTexRect*> icons;
    for (int i = 0; i < parent->SubWidgets.NValues; ++i)
        if (auto* icon = dynamic_cast<DrawTexRect*>(parent->SubWidgets[i])) icons.push_back(icon);
    return icons;
}

// The tests write to program-wide grid values and to the font colour, so the fixture has to put
// these back itself. Its name hides the interface's own pointer inside the tests, which is why
// they write UI::NavyBar.
class NavyBar : public InterfaceFixture {
protected:
    // The interface as built, its deletion pass over, so that callbacks run as in a frame.
    static void BuildInterface() {
        Build();
        BadWidgetsState = false;
    }
    // The bar draws its grid buttons in black and gives the font colour back after; it starts
    // from the program's own white, whatever theme an earlier test of the run left.
    void SetUp() override {
        InterfaceFixture::SetUp();
        // Saved before the white is written over it, otherwise TearDown would hand white on to
        // later tests.
        savedFont = AppOptions::FontColor;
        AppOptions::FontColor = 0xFFFFFFFF;
    }
    void TearDown() override {
        AppOptions::FontColor = savedFont;
        // Drops dialog answers a failed test may have left, so that they are not given to a later
        // test.
        comms::cDialogScript::ClearScript();
        // The grid goes back to fixed neutral values, not to saved ones: no offset, no turn, scale
        // 1 and a cell of 64. A test that sets another grid value has to add its reset here.
        Grid_trX = Grid_trY = Grid_AngleD = Grid_Angle = 0;
        Grid_Scale = 1;
        AppOptions::Grid2DSize = 64;
        InterfaceFixture::TearDown();
    }
    unsigned savedFont = 0;
};

} // namespace

TEST_F(NavyBar, ThreeIconsStartSlowRotateMoveAndScale) {
    BuildInterface();
    ASSERT_NE(UI::NavyBar, nullptr);
    EXPECT_STREQ(UI::NavyBar->Name.GetText(), "NAVIGATOR");
    const std::vector<DrawTexRect*> icons = Icons(UI::NavyBar);
    ASSERT_EQ(icons.size(), 3u);
    const char* const hints[3] = {"NAVY_RORATE_HINT", "NAVY_MOVE_HINT", "NAVY_SCALE_HINT"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // The lefts are 2, 34 and 66, so the icons stand side by side without a gap.
        EXPECT_EQ(icons[i]->X, 2 + 32 * i);
        EXPECT_EQ(icons[i]->Y, -4);
        EXPECT_EQ(icons[i]->Width, 32);
        EXPECT_EQ(icons[i]->Height, 32);
        EXPECT_STREQ(icons[i]->Hint.GetText(), TextManager::GetText(hints[i]));
        const WBaseCallback* press = FirstCallback(icons[i], EV_LBUTTONDOWN);
        ASSERT_NE(press, nullptr);
        // Gives 0x100, 0x101 and 0x102: the same high bit in the three icons, with the icon's
        // index in the low bits.
        EXPECT_EQ(press->Arguments[0], 0x100 + i) << "the slow mode bit and the drag kind";
        EXPECT_EQ(press->Arguments[1], 0) << "the camera, not an acceptor";
    }
    // The bar dies with the interface and its pointer is cleared then.
    UI::NavyBar->Destroy();
    // No widget pass runs between the two lines, so the pointer has to be cleared within Destroy
    // itself.
    EXPECT_EQ(UI::NavyBar, nullptr);
}

TEST_F(NavyBar, GridNavigatorHasFourGridButtonsAndFourHiddenInfoLines) {
    BuildInterface();
    BaseWidget* navy = UI::GridNavy;
    ASSERT_NE(navy, nullptr);
    EXPECT_STREQ(navy->Name.GetText(), "GridNavy");
    EXPECT_EQ(navy->GetParentWidget(), UI::Root);
    EXPECT_EQ(navy->Width, 128);
    EXPECT_EQ(navy->Height, 32);
    EXPECT_EQ(navy->Color, AppOptions::Grid2DColor);

    const std::vector<DrawTexRect*> buttons = Icons(navy);
    ASSERT_EQ(buttons.size(), 4u);
    // 259 is 0x103, so the fourth button continues the row of the other three. Four buttons of 32
    // fill the navigator's width of 128.
    const long long codes[4] = {0x100, 0x101, 0x102, 259};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(buttons[i]->X, 32 * i);
        EXPECT_EQ(buttons[i]->Width, 32);
        EXPECT_EQ(buttons[i]->Color, 0xFF000000u) << "the grid's buttons are drawn black";
        const WBaseCallback* press = FirstCallback(buttons[i], EV_LBUTTONDOWN);
        ASSERT_NE(press, nullptr);
        EXPECT_EQ(press->Arguments[0], codes[i]);
        // The acceptor travels as an address in an integer argument. The icons of the bar carry 0
        // in the same place.
        EXPECT_EQ(press->Arguments[1], reinterpret_cast<std::intptr_t>(&GNC_)) << "the grid takes the drag";
    }
    // This can tell a restored colour from a forgotten one because SetUp starts from white, not
    // from black.
    EXPECT_NE(AppOptions::FontColor, 0xFF000000u) << "the font colour is restored";

    struct Line {
        const char* name;
        float x, width;
    };
    // R and S span the whole width at the same height as the pair TX and TY, which split it at 64.
    // The lines overlap, so they start hidden and are shown by group.
    for (const Line& l : {Line{"R", 0, 128}, Line{"TX", 0, 64}, Line{"TY", 64, 64}, Line{"S", 0, 128}}) {
        SCOPED_TRACE(l.name);
        auto* line = dynamic_cast<TextWidget*>(navy->Find(l.name, false));
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->X, l.x);
        EXPECT_EQ(line->Y, 30);
        EXPECT_EQ(line->Width, l.width);
        EXPECT_EQ(line->Height, 16);
        EXPECT_FALSE(line->Visible);
        EXPECT_EQ(line->TextColor, 0xFF000000u);
        EXPECT_STREQ(line->Hint.GetText(), TextManager::GetText("CLICK_TO_CHANGE"));
    }
}

TEST_F(NavyBar, InfoLinesShowAngleInDegreesOffsetsAndCellSize) {
    BuildInterface();
    BaseWidget* navy = UI::GridNavy;
    ASSERT_NE(navy, nullptr);
    // The angle is kept in radians and shown in degrees: a quarter turn, pi / 2, reads 90.0.
    Grid_AngleD = static_cast<float>(std::acos(-1.0) / 2);
    // 12.25 is exact in binary and lies midway between two one-decimal values; the expected text
    // 12.2 is the tie rounded to the even digit.
    Grid_trX = 12.25f;
    Grid_trY = -3;
    AppOptions::Grid2DSize = 64;
    // The size line shows the product of the base cell and the scale, 64 * 1.5 = 96.0.
    Grid_Scale = 1.5f;
    struct Case {
        const char* name;
        const char* id;
        const char* value;
    };
    for (const Case& c : {Case{"R", "gRotation", ": 90.0"}, Case{"TX", "x", ": 12.2"}, Case{"TY", "y", ": -3.0"},
                          Case{"S", "gSize", ": 96.0"}}) {
        SCOPED_TRACE(c.name);
        auto* line = dynamic_cast<TextWidget*>(navy->Find(c.name, false));
        ASSERT_NE(line, nullptr);
        line->PushCurrentWidget();
        // The text is written by the draw callback, so it must run before the text is read. The
        // line is the current widget meanwhile, and the push needs its matching pop.
        line->CallCallbacks(EV_DRAW);
        BaseWidget::PopCurrentWidget();
        EXPECT_EQ(std::string(line->Text.GetText()), std::string(TextManager::GetText(c.id)) + c.value);
    }
}

TEST_F(NavyBar, HoveredButtonChoosesTheInfoLinesShown) {
    BuildInterface();
    BaseWidget* navy = UI::GridNavy;
    ASSERT_NE(navy, nullptr);
    // With the left edge at 500 the buttons begin at 500, 532, 564 and 596. The pointer at 520,
    // 550, 585 and 615 therefore falls on the first, second, third and fourth.
    navy->ScreenX = 500;
    navy->ScreenY = 100;
    struct Case {
        const char* what;
        bool over;
        int x, y;
        std::vector<std::string> shown;
    };
    // The last case repeats the point of the rotate button with the hover flag off, which shows
    // that the position alone does not bring up a line.
    const Case cases[] = {
        {"rotate button", true, 520, 110, {"R"}},
        {"move button", true, 550, 110, {"TX", "TY"}},
        {"scale button", true, 585, 110, {"S"}},
        {"reset button", true, 615, 110, {}},
        {"pointer off the navigator", false, 520, 110, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        navy->MouseOver = c.over;
        Widgets::MouseX = c.x;
        Widgets::MouseY = c.y;
        navy->PushCurrentWidget();
        navy->CallCallbacks(EV_DRAW);
        BaseWidget::PopCurrentWidget();
        // The drawing of the frame may have moved it: the rule is read against the place it had.
        navy->ScreenX = 500;
        navy->ScreenY = 100;
        // Names are gathered in the fixed order R, TX, TY, S, so the expected lists have to be
        // written in that order too.
        std::vector<std::string> shown;
        for (const char* name : {"R", "TX", "TY", "S"})
            if (navy->Find(name, false)->Visible) shown.push_back(name);
        EXPECT_EQ(shown, c.shown);
    }
    // The pointer still stands at 520, 110 from the last case, over the rotate button. The height
    // goes from 32 to 48, enough for an info line that runs from 30 to 46.
    navy->MouseOver = true;
    navy->PushCurrentWidget();
    navy->CallCallbacks(EV_DRAW);
    BaseWidget::PopCurrentWidget();
    EXPECT_EQ(navy->Height, 48) << "a hovered navigator grows to show its info line";
    navy->MouseOver = false;
    // The lines have hover flags of their own; they are cleared as well, so that no part of the
    // navigator counts as hovered.
    for (const char* name : {"R", "TX", "TY", "S"}) navy->Find(name, false)->MouseOver = false;
    navy->PushCurrentWidget();
    navy->CallCallbacks(EV_DRAW);
    BaseWidget::PopCurrentWidget();
    EXPECT_EQ(navy->Height, 32);
}

TEST_F(NavyBar, EnteredValuesSetTheGrid) {
    BuildInterface();
    BaseWidget* navy = UI::GridNavy;
    ASSERT_NE(navy, nullptr);
    AppOptions::Grid2DSize = 64;
    struct Case {
        const char* line;
        const char* typed;
        const float* target;
        float expected;
    };
    // Entries use the units of the display: 45 degrees is stored as pi / 4, and a cell size of 96
    // over the base of 64 as scale 1.5. Offsets are stored as typed.
    const Case cases[] = {
        {"R", "45", &Grid_AngleD, static_cast<float>(std::acos(-1.0) / 4)},
        {"TX", "-7.5", &Grid_trX, -7.5f},
        {"TY", "20", &Grid_trY, 20},
        {"S", "96", &Grid_Scale, 1.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // The answer must be in place before the press, since the press is what asks for it. The
        // angle and scale lines go the same way as the offsets.
        comms::cDialogScript::ScriptAnswers({c.typed});
        BaseWidget* line = navy->Find(c.line, false);
        line->PushCurrentWidget();
        line->CallCallbacks(EV_LBUTTONDOWN);
        BaseWidget::PopCurrentWidget();
        EXPECT_FLOAT_EQ(*c.target, c.expected);
    }
    EXPECT_FLOAT_EQ(Grid_Angle, static_cast<float>(std::acos(-1.0) / 4)) << "both angles take the entry";
    // A cancelled entry keeps the value.
    comms::cDialogScript::ScriptAnswers({""});
    // The offset still holds -7.5 from the cases above, so any value written by this press would
    // show.
    BaseWidget* line = navy->Find("TX", false);
    line->PushCurrentWidget();
    line->CallCallbacks(EV_LBUTTONDOWN);
    BaseWidget::PopCurrentWidget();
    EXPECT_FLOAT_EQ(Grid_trX, -7.5f);
}
