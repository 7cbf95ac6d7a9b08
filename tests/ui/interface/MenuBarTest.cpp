// The top menu bar: which titles it holds for an empty and a loaded scene, how titles are placed
// and highlighted, the controls appended after them, the tool commands listed in menus and the
// small callbacks that menus and drop menus share.
#include "MenuFixture.h"
#include "TestToolRegistry.h"

#include "MC/volume/VolumeObject.h"
#include "framework/render/TextHelpers.h"
#include "ui/interface/InterfaceWidgets.h"
#include "ui/interface/MenuBuilders.h"
#include "ui/widgets/ComboBox.h"
#include "ui/options/OneHotKey.h"
#include "ui/options/OptionRecords.h"
#include "ui/widgets/SimpleSlider.h"

#include <algorithm>
#include <memory>

namespace {

using UI = PenInterface;
using Lines_t = std::vector<std::string>;

// An active tool that asks for some of the scene menus and publishes four commands.
class MenuTool : public BasicTool {
public:
    bool IsActive() override { return true; }
    bool NeedLayersMenu() override { return layers; }
    bool NeedFreezeMenu() override { return freeze; }
    bool NeedHideMenu() override { return hide; }
    int GetNumCommands() override { return 4; }
    // Command 3 goes to category 4 and commands 0 to 2 to category 5, so each menu must leave out
    // the other's commands.
    int GetMenuItemCategoty(int k) override { return k == 3 ? 4 : 5; }
    // The hints cover the four cases a menu meets: a lone star, no hint, a starred hint and a
    // plain one. The index is not checked, so k must stay within 0 to 3.
    const char* GetCommandHint(int k) override {
        static const char* const hints[] = {"*", nullptr, "*SHRINK_HINT", "GROW_HINT"};
        return hints[k];
    }
    const char* GetCommandMessage(int k) override {
        static const char* const ids[] = {"C0", "C1", "SHRINK", "GROW"};
        return ids[k];
    }
    // Only command 2 has a key, Ctrl+K. For the others the outputs are left untouched, so a caller
    // has to look at the result first.
    bool GetHotkey(int k, int& key, bool& shift, bool& ctrl, bool& alt) override {
        if (k != 2) return false;
        key = 'K';
        shift = alt = false;
        ctrl = true;
        return true;
    }
    // Keeps the command numbers in call order, so a test sees which commands ran and how often.
    void PerformCommand(int k) override { performed.push_back(k); }

    bool layers = true, freeze = true, hide = true;
    std::vector<int> performed;
};

// Puts a single MenuTool in the tool registry for the length of a test, so the tool-dependent
// menus rest on its three switches and four commands.
class MenuBar : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        tools[0] = std::make_unique<MenuTool>();
        registry.Use(tools);
    }
    void TearDown() override {
        // The registry is restored while the tool still exists; the member that owns it is
        // destroyed only after TearDown.
        registry.Restore();
        MenuFixture::TearDown();
    }
    MenuTool& Tool() { return *tools[0]; }

    std::unique_ptr<MenuTool> tools[1];
    TestToolRegistry registry;
    // Stands for a loaded scene once CurVObj points at it. MenuFixture clears that pointer in
    // TearDown, before this member is destroyed.
    VolumeObject volume;
};

TEST_F(MenuBar, TheSceneMenusComeOnlyWithAScene) {
    // The layers windows that a scene's bar opens dock in the program's root, which owns them.
    RightEdgeRoot();
    UI::instance()->CreateTopMenu();
    EXPECT_TRUE(UI::isNew);
    // The tool asks for all three scene menus here, yet none appears, so its wishes count only
    // once there is a scene.
    EXPECT_EQ(Titles(), (Lines_t{"FILE", "COMMANDS", "VIEW", "Textures", "Windows", "Help"}))
        << "the bar of an empty scene ends with Help when the language file has no extra menu";

    CurVObj = &volume;
    // With this one switch off, the bar gains the layers and hide titles but no freeze title.
    Tool().freeze = false;
    UI::instance()->CreateTopMenu();
    EXPECT_FALSE(UI::isNew);
    EXPECT_EQ(Titles(), (Lines_t{"FILE", "COMMANDS", "VIEW", "Textures", "SYMMETRY", "LAYERS", "Hide",
                                 "Windows", "Help"}));
}

TEST_F(MenuBar, TitlesFollowEachOtherAndTheBarIsALittleWider) {
    UI::instance()->CreateTopMenu();
    float x = 0;
    // Checked before the loop, which would otherwise pass without testing anything on an empty
    // bar.
    ASSERT_EQ(TitleWidgets().size(), 6u);
    for (TextWidget* title : TitleWidgets()) {
        SCOPED_TRACE(title->Text.GetText());
        EXPECT_EQ(title->X, x);
        EXPECT_EQ(title->Y, 0);
        EXPECT_EQ(title->Height, 24) << "the menu row is the top bar less the toolset row";
        EXPECT_EQ(title->TextSize, 12);
        EXPECT_EQ(title->Width, title->GetRealWidth() + 8);
        ASSERT_NE(SubmenuOf(title), nullptr);
        EXPECT_TRUE(SubmenuOf(title)->IsTopMenu);
        // The width is cut to a whole number before the gap of 4 is added. A text 30 wide gives a
        // title of 38, and the next one starts 42 further right.
        x += static_cast<float>(static_cast<int>(title->Width) + 4);
    }
    EXPECT_EQ(UI::xm, static_cast<int>(x));
    EXPECT_FLOAT_EQ(bar->Width, x * 1.1f);
}

TEST_F(MenuBar, ATitleTakesTheActiveTabColoursUnderThePointer) {
    UI::instance()->CreateFileMenu();
    auto* title = dynamic_cast<TextWidget*>(bar->SubWidgets[0]);
    ASSERT_NE(title, nullptr);
    ASSERT_GT(title->Callbacks.NValues, 0);
    EXPECT_EQ(title->Callbacks[0]->EventID, EV_DRAW) << "the highlight is the title's first drawing callback";
    // The order matters: the second pass shows that the colour returns to normal once the pointer
    // has left.
    for (bool over : {true, false}) {
        title->MouseOver = over;
        title->CallCallbacks(EV_DRAW);
        EXPECT_EQ(title->TextColor, over ? AppOptions::ActiveTabFontColor : AppOptions::FontColor);
        EXPECT_TRUE(title->TextColorSet);
    }
}

TEST_F(MenuBar, ControlsLineUpAfterTheRightmostVisibleWidget) {
    EXPECT_EQ(UI::instance()->GetTopMenuWidth(), 0);
    BaseWidget* blank = UI::instance()->AddTopMenuBlank(10);
    ASSERT_NE(blank, nullptr);
    EXPECT_EQ(blank->X, 0);
    EXPECT_EQ(blank->Y, 4);
    EXPECT_EQ(blank->Height, UI::ToolsetHeight - 8);

    // The delimiter adds three widgets after the blank that ends at 10: a gap up to 13, the line
    // from 13 to 16, and a second gap up to 19. The last gap is what it returns.
    BaseWidget* last = UI::instance()->AddTopMenuDelimiter();
    ASSERT_EQ(bar->SubWidgets.NValues, 4);
    auto* line = dynamic_cast<FrameWidget*>(bar->SubWidgets[2]);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->X, 13);
    EXPECT_EQ(line->Width, 3);
    EXPECT_EQ(line->FrameTexture, -256);
    EXPECT_EQ(last, bar->SubWidgets[3]);
    EXPECT_EQ(last->X, 16);
    EXPECT_EQ(UI::instance()->GetTopMenuWidth(), 19);

    last->Visible = false;
    EXPECT_EQ(UI::instance()->GetTopMenuWidth(), 16) << "a hidden widget takes no room";
    ComboBox* box = UI::instance()->AddTopMenuComboBox("HINT", 50);
    ASSERT_NE(box, nullptr);
    // The hidden gap still starts at 16, so the box lands on top of it and not at 19.
    EXPECT_EQ(box->X, 16);
    EXPECT_EQ(box->Height, UI::ToolsetHeight - 4);
}

TEST_F(MenuBar, AHiddenSliderAddsNothingAndTheNextControlTakesItsPlace) {
    float value = 0.5f;
    // A slider's visibility is an option stored under its name, and it is turned off before the
    // slider is requested.
    AppOpt.GetSliderState("TOP_SLIDER", false)->State = false;
    SimpleSlider* hidden = UI::instance()->AddTopMenuSlider("TOP_SLIDER", "", 40, &value, 0, 1);
    // The caller gets a usable slider even when it is hidden and can set it up without a null
    // check; it just never joins the bar.
    ASSERT_NE(hidden, nullptr);
    EXPECT_FALSE(hidden->Visible);
    EXPECT_EQ(bar->SubWidgets.NValues, 0);
    hidden->Width = 500;  // the caller's settings have no effect
    EXPECT_EQ(UI::instance()->AddTopMenuSlider("TOP_SLIDER", "", 40, &value, 0, 1), hidden);
    // The blank starts at 0, so neither hidden request took room, not even after the width was set
    // to 500.
    EXPECT_EQ(UI::instance()->AddTopMenuBlank(5)->X, 0);

    SimpleSlider* shown = UI::instance()->AddTopMenuSlider("OTHER_SLIDER", "", 40, &value, 0, 1);
    ASSERT_NE(shown, hidden);
    EXPECT_EQ(shown->X, 5);
    // The name needs its text width plus 48, and the requested 40 is only a minimum. A text 60
    // wide gives a slider of 108.
    EXPECT_EQ(shown->Width, static_cast<float>(std::max(40, GetTextWidth("OTHER_SLIDER") + 48)));
    EXPECT_EQ(shown->FloatTarget, &value);
}

TEST_F(MenuBar, ToolCommandsOfACategoryBecomeLinesAndSeparators) {
    TextMenu menu(3, 0, "T");
    UI::instance()->AddToolsToMenu(5, &menu);
    // Commands 0 to 2 belong to this category: the first becomes the separator, the second is
    // dropped and the third becomes the line. Command 3 shows up only in the category 4 menu
    // below.
    EXPECT_EQ(Lines(&menu), (Lines_t{"-", "SHRINK"})) << "\"*\" alone is a separator, a null hint hides the command";
    TextWidget* shrink = LineOf(&menu, "SHRINK");
    EXPECT_STREQ(shrink->Hint.GetText(), "SHRINK_HINT") << "one leading \"*\" is dropped";
    // Filling the menu also registers the tool's key under the command's name.
    ExpectKey({"SHRINK", 'K', false, true, false});
    EXPECT_FALSE(Click(shrink)) << "a tool command lets the click go on";
    // The tool receives its own command number, 2, not the position of the line in the menu, which
    // is 1.
    EXPECT_EQ(Tool().performed, (std::vector<int>{2}));

    TextMenu freeze(3, 0, "F");
    UI::instance()->AddToolsToMenu(4, &freeze);
    EXPECT_EQ(Lines(&freeze), (Lines_t{"GROW"}));
}

TEST_F(MenuBar, BuiltInCommandsOtherThanUndoAndRedoDoNothing) {
    EXPECT_FALSE(UI::instance()->DoComm(2, 0, 255));
    // The first two arguments are the tool's index and its command, so command 3 of tool 0 runs.
    // The call before it, with 255 as the last argument, never reached the tool.
    EXPECT_FALSE(UI::instance()->DoComm(0, 3, 7));
    EXPECT_EQ(Tool().performed, (std::vector<int>{3}));
    EXPECT_FALSE(UI::instance()->DoComm(5, 1, 7)) << "a tool index outside the registry runs nothing";
    EXPECT_EQ(Tool().performed.size(), 1u);
}

TEST_F(MenuBar, SharedCallbacksCloseDestroyAndPick) {
    BaseWidget* shown = AddPlain(bar, 0, 0, 10, 10);
    // Closing only hides the widget, which is why it can still be read afterwards.
    EXPECT_TRUE(UI::instance()->CloseWidget(reinterpret_cast<long long>(shown)));
    EXPECT_FALSE(shown->Visible);

    BaseWidget* pinned = AddPlain(bar, 0, 0, 10, 10);
    BaseWidget* loose = AddPlain(bar, 0, 0, 10, 10);
    pinned->Pinned = true;
    for (BaseWidget* w : {pinned, loose}) {
        w->PushCurrentWidget();
        // Acts on the current widget and returns true for the pinned one too, so the result does
        // not tell whether anything was destroyed.
        EXPECT_TRUE(UI::instance()->DestroyOnClick());
        BaseWidget::PopCurrentWidget();
    }
    EXPECT_FALSE(pinned->Dead);
    EXPECT_TRUE(loose->Dead);

    // -2 means that nothing has been picked yet. Zero could not serve for that, because it is the
    // first entry of a drop menu.
    CurDropItem = -2;
    EXPECT_FALSE(WhenEndDropCycle());
    UI::instance()->SelectDropMenu(0);
    EXPECT_TRUE(WhenEndDropCycle());
    EXPECT_EQ(CurDropItem, 0);
    // The choice is global and would end the next drop menu's cycle at once if it stayed set.
    CurDropItem = -2;
}

TEST_F(MenuBar, DropMenuButtonsHighlightUnderThePointer) {
    FrameWidget* button = AddFrame(bar, 0, 0, 10, 10, 0x12345678);
    for (bool over : {true, false}) {
        button->MouseOver = over;
        button->PushCurrentWidget();
        UI::instance()->HighlightButton();
        BaseWidget::PopCurrentWidget();
        // The mask applies to ButtonsColor alone, since & binds tighter than the conditional. Away
        // from the pointer the top byte is cleared, so 0xFF304050 would become 0x00304050.
        EXPECT_EQ(button->Color, over ? AppOptions::HighlightColor : AppOptions::ButtonsColor & 0x00FFFFFFu);
        EXPECT_EQ(button->TextColor, over ? AppOptions::FontHighlightColor : AppOptions::FontColor);
    }
}

} // namespace
