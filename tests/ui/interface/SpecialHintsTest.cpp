// Special tips, the pen's icons and the dock move: tips claimed by tools in registry order, the
// shape codes' bounds, the stroke-type icon, the dimmed radius switch, and a window moved into a
// dock place.
#include "InterfaceFixture.h"
#include "TestToolRegistry.h"

#include "paint/brush/GeneralPen.h"
#include "ui/interface/ColorPickStruct.h"
#include "ui/interface/SpecialHints.h"
#include "ui/widgets/DockableHeader.h"
#include "ui/widgets/DrawTexRect.h"
#include "ui/widgets/WidgetHooks.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using UI = PenInterface;

// Record of drawn tips. Each entry is the drawing tool's prefix followed by the x it was given, so
// one string tells both who drew and where. The list is global, so TearDown empties it; otherwise
// entries would carry over into the next test.
std::vector<std::string> g_Drawn;

// A tool that claims the tips starting with its prefix.
class HintTool : public BasicTool {
public:
    HintTool(const char* prefix, int width, bool active = false, bool ignoresRadius = false, int mode = 0)
        : m_Mode(mode), m_Prefix(prefix), m_Width(width), m_Active(active), m_IgnoresRadius(ignoresRadius) {}
    // A tip is claimed when it begins with the prefix, so a shorter prefix also claims the tips of
    // a longer one. On refusal w and h stay untouched.
    bool GetSpecificHintRect(const char* text, int& w, int& h) override {
        if (std::strncmp(text, m_Prefix, std::strlen(m_Prefix)) != 0) return false;
        w = m_Width;
        h = 10;
        return true;
    }
    bool HandleUnusualHint(const char* text, int x, int) override {
        if (std::strncmp(text, m_Prefix, std::strlen(m_Prefix)) != 0) return false;
        g_Drawn.push_back(std::string(m_Prefix) + std::to_string(x));
        return true;
    }
    bool IsActive() override { return m_Active; }
    bool IgnorePenRadius() override { return m_IgnoresRadius; }
    int GetActiveEnumMode() override { return m_Mode; }
    int m_Mode;

private:
    // Only the pointer is kept, so the text must outlive the tool; the tests pass string literals.
    const char* m_Prefix;
    int m_Width;
    bool m_Active, m_IgnoresRadius;
};

class Hints : public InterfaceFixture {
protected:
    // The registry receives raw pointers while the test's local array keeps ownership. The tools
    // are therefore destroyed when the test body ends, before TearDown runs, and must not be
    // called from there.
    void Use(std::unique_ptr<BasicTool> (&list)[2]) { registry.Use(list); }
    void TearDown() override {
        // Put back before the base fixture tears down, so that nothing there meets pointers to the
        // destroyed test tools.
        registry.Restore();
        g_Drawn.clear();
        InterfaceFixture::TearDown();
    }
    TestToolRegistry registry;
};

TEST_F(Hints, TheFirstToolThatKnowsATipDecidesItsSize) {
    // "@@@ABC" fits both prefixes, so a width of 111 can only come from asking the first tool
    // first. "@@@XYZ" fails "@@@A" and falls through to the second tool's 222.
    std::unique_ptr<BasicTool> tools[2] = {std::make_unique<HintTool>("@@@A", 111), std::make_unique<HintTool>("@@@", 222)};
    Use(tools);
    int w = 0, h = 0;
    EXPECT_TRUE(GetSpecificHintRect("@@@ABC", w, h));
    EXPECT_EQ(w, 111) << "registry order";
    EXPECT_TRUE(GetSpecificHintRect("@@@XYZ", w, h));
    EXPECT_EQ(w, 222);
    // An unclaimed tip returns false but still writes a size: the 222 left from the previous call
    // is replaced by the default 390 x 96.
    EXPECT_FALSE(GetSpecificHintRect("plain", w, h));
    EXPECT_EQ(w, 390);
    EXPECT_EQ(h, 96);
    // The widget system's hook answers the same sizes.
    ASSERT_NE(WidgetInterfaceHooks::GetSpecificHintRect, nullptr);
    float fw = 0, fh = 0;
    WidgetInterfaceHooks::GetSpecificHintRect("@@@ABC", fw, fh);
    EXPECT_EQ(fw, 111);
}

TEST_F(Hints, OtherTipsAreDrawnByTheFirstToolThatTakesThem) {
    std::unique_ptr<BasicTool> tools[2] = {std::make_unique<HintTool>("@@@SHD", 1), std::make_unique<HintTool>("@@@", 1)};
    Use(tools);
    // "@@@SHDx" fits both tools and must stop at the first; "@@@Q" reaches the second. The
    // different x values 5, 7 and 9 tie each record to its call, the last one made through the
    // hook without a size.
    HandleSpecificHints(5, 6, 390, 96, "@@@SHDx");
    HandleSpecificHints(7, 6, 390, 96, "@@@Q");
    ASSERT_NE(WidgetInterfaceHooks::HandleSpecificHints, nullptr);
    WidgetInterfaceHooks::HandleSpecificHints(9, 1, "@@@SHDy");
    EXPECT_EQ(g_Drawn, (std::vector<std::string>{"@@@SHD5", "@@@7", "@@@SHD9"}));
}

TEST_F(Hints, ShapeCodesOutsideTheListsDrawNothingAndReachNoTool) {
    // The "@@@" tool would take each of the codes below, so an empty record proves that none was
    // passed on. The codes cover a plain index, a negative one, a missing number and one too large
    // for a 64-bit integer.
    std::unique_ptr<BasicTool> tools[2] = {std::make_unique<HintTool>("@@@", 1), std::make_unique<HintTool>("x", 1)};
    Use(tools);
    // No shapes and no strips: every index is out of range, and the codes stay the interface's.
    for (const char* code : {"@@@PEN0", "@@@PEN-1", "@@@STR3", "@@@PEN", "@@@PEN99999999999999999999"})
        HandleSpecificHints(0, 0, 390, 96, code);
    EXPECT_TRUE(g_Drawn.empty());
}

TEST_F(Hints, TheStrokeTypeIconFollowsTheStrokeAndClearsTheSelection) {
    auto* icon = new DrawTexRect;
    Widgets::AddActiveWidget(icon);
    // AssignPenType takes no widget argument; it sets the icon of the current widget.
    icon->PushCurrentWidget();
    // Each row gives the stroke and selection mode before the call, the expected entry of st_icns
    // and the selection afterwards. With stroke 0, selection 3 picks entry 11 and survives; with
    // stroke 1, selection 2 is ignored for the icon and reset to 0.
    const struct {
        int Stroke, Selection, Entry, SelectionAfter;
    } cases[] = {{0, 0, 0, 0}, {0, 3, 11, 3}, {1, 2, 1, 0}, {2, 0, 4, 0}, {6, 0, 8, 0}, {7, 1, 2, 0}, {8, 0, 3, 0},
                 {9, 0, 14, 0}};
    for (const auto& c : cases) {
        GeneralPen::PenPressureType = c.Stroke;
        GeneralPen::SelectionMode = c.Selection;
        DrawTexRect expected;
        // The expected coordinates come from the same icon table through SetIcon, so moving an
        // icon within the texture does not break the test.
        expected.SetIcon(0, st_icns[c.Entry], 0, 0);
        UI::instance()->AssignPenType();
        EXPECT_EQ(icon->uv.x, expected.uv.x) << c.Stroke << "/" << c.Selection;
        EXPECT_EQ(icon->uv.y, expected.uv.y) << c.Stroke << "/" << c.Selection;
        EXPECT_EQ(GeneralPen::SelectionMode, c.SelectionAfter);
    }
    BaseWidget::PopCurrentWidget();
    // Both are static and would otherwise leak into later tests.
    GeneralPen::PenPressureType = GeneralPen::SelectionMode = 0;
}

TEST_F(Hints, TheRadiusSwitchIsDimmedForAToolThatIgnoresTheRadius) {
    // The first tool is active and ignores the radius; the second is neither.
    std::unique_ptr<BasicTool> tools[2] = {std::make_unique<HintTool>("a", 1, true, true), std::make_unique<HintTool>("b", 1)};
    Use(tools);
    auto* frame = new FrameWidget;
    frame->AddSubWidget(new DrawTexRect);
    Widgets::AddActiveWidget(frame);
    frame->PushCurrentWidget();
    // Both values of the switch are tried because dimming depends on the tool, not on whether the
    // switch is on.
    for (bool on : {true, false}) {
        GeneralPen::AllowRadiusVariation = on;
        // The switch is identified by the address of its flag, passed as an integer.
        UI::instance()->OnPenPaint(reinterpret_cast<long long>(&GeneralPen::AllowRadiusVariation));
        EXPECT_EQ(frame->FrameStyle, 6);
        // The top byte is the alpha: 0x40 of 0xFF, about a quarter.
        EXPECT_EQ(frame->Color >> 24, 0x40u) << on;
    }
    // Another switch with the same tool keeps its own state.
    bool other = true;
    // A different address means a different switch. The frame still carries the dimmed look from
    // the loop, so this also shows that the handler writes the normal style and colour back.
    UI::instance()->OnPenPaint(reinterpret_cast<long long>(&other));
    EXPECT_EQ(frame->FrameStyle, 0);
    EXPECT_EQ(frame->Color, WidgetOptionsHooks::InterfaceColor);
    BaseWidget::PopCurrentWidget();
    GeneralPen::AllowRadiusVariation = true;
}

TEST_F(Hints, ThePictureListsCloseButtonShowsOverItsLineAndRemovesItsEntry) {
    auto* line = new BaseWidget;
    line->Width = 300;
    auto* button = new BaseWidget;
    line->AddSubWidget(button);
    Widgets::AddActiveWidget(line);
    button->PushCurrentWidget();
    // Hovering the button counts only while its line is hovered too: the second row stays
    // invisible, the third is half-transparent white and the fourth opaque.
    const struct {
        bool OverLine, OverButton;
        unsigned Colour;
    } cases[] = {{false, false, 0u}, {false, true, 0u}, {true, false, 0x80FFFFFFu}, {true, true, 0xFFFFFFFFu}};
    for (const auto& c : cases) {
        line->MouseOver = c.OverLine;
        button->MouseOver = c.OverButton;
        UI::instance()->DrawImgClose();
        EXPECT_EQ(button->Color, c.Colour) << c.OverLine << c.OverButton;
    }
    BaseWidget::PopCurrentWidget();
    // 300 - 24: the button sits flush with the right end of its line.
    EXPECT_EQ(button->X, 276);
    EXPECT_EQ(button->Y, 5);
    EXPECT_EQ(button->Width, 24);

    auto& paths = AppOptions::ImgPath;
    // The list may already hold entries, so the indices below are relative to this count and the
    // loop at the end trims back to it.
    const int kept = paths.NValues;
    for (const char* p : {"a.jpg", "b.jpg", "c.jpg"}) paths.Add(new _str(p));
    ColorPickStruct pick;
    pick.NeedRefresh = false;
    // kept + 1 is "b.jpg". The picker travels as an integer made from its address.
    EXPECT_TRUE(UI::instance()->PressImgClose(kept + 1, reinterpret_cast<long long>(&pick)));
    ASSERT_EQ(paths.NValues, kept + 2);
    EXPECT_STREQ(paths[kept + 1]->GetText(), "c.jpg") << "later entries move down";
    EXPECT_TRUE(pick.NeedRefresh);
    pick.NeedRefresh = false;
    UI::instance()->PressImgClose(99, reinterpret_cast<long long>(&pick));
    EXPECT_EQ(paths.NValues, kept + 2) << "an index beyond the list removes nothing";
    EXPECT_TRUE(pick.NeedRefresh) << "but the picker is still rebuilt";
    while (paths.NValues > kept) paths.DelElement(paths.NValues - 1);
}

TEST_F(Hints, AWindowMovesIntoTheDockPlaceOfAnotherAndReplacesItsNamesake) {
    auto* dock = new DockSpace;
    Widgets::AddActiveWidget(dock);
    // The root dock is a static pointer, so it is set for this test and cleared at the end.
    UI::RootDock = dock;
    auto* place = new DockableHeader;
    dock->AddSubWidget(place);
    auto* pen = new FrameWidget;
    pen->Name.Assign("Pen");
    place->AddSubWidget(pen);
    auto* stale = new FrameWidget;
    stale->Name.Assign("Models");
    place->AddSubWidget(stale);
    auto* floating = new BaseWidget;
    Widgets::AddActiveWidget(floating);
    auto* window = new FrameWidget;
    window->Name.Assign("Models");
    window->Visible = false;
    floating->AddSubWidget(window);

    // One call does four things: it takes the window from its floating parent, puts it beside
    // "Pen", shows it as the active tab and kills the older "Models" there.
    UI::instance()->SubstWindow(window, "Pen", true);
    EXPECT_EQ(window->GetParentWidget(), place);
    EXPECT_TRUE(window->Visible);
    EXPECT_TRUE(stale->Dead);
    EXPECT_STREQ(place->ActiveTab.GetText(), "Models");
    // The old parent must let go of the window, or it would have two parents.
    for (int i = 0; i < floating->SubWidgets.NValues; ++i) EXPECT_NE(floating->SubWidgets[i], window);

    // No such place, or a window without a parent: nothing happens.
    auto* loose = new FrameWidget;
    loose->Name.Assign("Splines");
    UI::instance()->SubstWindow(loose, "Pen", false);
    EXPECT_EQ(loose->GetParentWidget(), nullptr);
    // It was never given a parent, so the test frees it itself.
    delete loose;
    UI::instance()->SubstWindow(window, "Nowhere", false);
    EXPECT_EQ(window->GetParentWidget(), place);
    UI::RootDock = nullptr;
}

} // namespace
