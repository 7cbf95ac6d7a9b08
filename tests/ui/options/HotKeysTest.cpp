// Hotkeys: key lookups answer exactly the modifiers and the page, name lookups the full name,
// defaults never take a user's key, and the bindings reach the command widgets.
#include "OptionsFixture.h"

#include "ui/tools/BasicTool.h"
#include "ui/widgets/BaseWidget.h"

namespace {

using A = AppOptions;

// Checks the program's one hotkey list through its whole life: adding keys, finding them by key or
// by name, offering defaults, replacing and deleting, copying them into widgets, and saving and
// reading them. Tests fill the list with AddHotKey or the registration calls and then look at the
// lookups or the entries. The list and BasicTool::CurrentPage are shared by the whole program, so
// SetUp empties the list and TearDown puts the page back to 0.
class HotKeys : public OptionsFixture {
protected:
    // The key list belongs to the program's one options object: each test starts without keys.
    void SetUp() override {
        OptionsFixture::SetUp();
        A::HotKeys.reset_class(&A::HotKeys);
    }
    void TearDown() override {
        BasicTool::CurrentPage = 0;
        OptionsFixture::TearDown();
    }
    // Both trailing flags are off, so an entry of the same name is kept and a name can be added
    // twice.
    static void Add(const char* name, int code, bool shift, bool ctrl, bool alt) {
        AppOpt.AddHotKey(name, code, shift, ctrl, alt, false, false);
    }
    // Turns a failed lookup into an empty text, so hits and misses can be compared alike. Mind the
    // order of the modifiers: shift, ctrl, alt.
    static const char* Answer(int code, bool shift, bool ctrl, bool alt) {
        const OneHotKey* key = AppOpt.GetHotKey(code, shift, ctrl, alt);
        return key != nullptr ? key->ID.GetText() : "";
    }
};

TEST_F(HotKeys, KeyLookupMatchesEveryModifierExactlyAndTakesTheFirst) {
    Add("UNDO", 'Z', false, true, false);
    Add("REDO", 'Z', true, true, false);
    Add("PLAIN", 'Z', false, false, false);
    Add("SHADOWED", 'Z', false, true, false);
    struct Case {
        bool Shift, Ctrl, Alt;
        const char* Expected;
    };
    // Ctrl+Z belongs to both UNDO and SHADOWED, and the one added first answers. The last row
    // holds REDO's Shift and Ctrl, but the extra Alt rules it out.
    const Case cases[] = {{false, true, false, "UNDO"},
                          {true, true, false, "REDO"},
                          {false, false, false, "PLAIN"},
                          {false, false, true, ""},
                          {true, true, true, ""}};
    for (const Case& c : cases) EXPECT_STREQ(Answer('Z', c.Shift, c.Ctrl, c.Alt), c.Expected);
    EXPECT_STREQ(Answer('Y', false, true, false), "");
}

TEST_F(HotKeys, PageBoundKeysAnswerOnlyOnTheirWholePageNumber) {
    Add("[Page2]Fill", 'F', false, false, false);
    Add("[Page12]Fill", 'G', false, false, false);
    Add("[Page", 'H', false, false, false);       // too short to name a page
    Add("[Pagex]Odd", 'J', false, false, false);  // no page number
    Add("[", 'K', false, false, false);           // not page-bound
    struct Case {
        int Page;
        int Code;
        bool Answers;
    };
    // The number must match whole: on page 12 the key of page 2 stays silent, and pages 1 and 2 do
    // not reach the key of page 12. An unreadable page number does not count as page 0 either, as
    // the row for J shows.
    const Case cases[] = {{2, 'F', true},  {0, 'F', false}, {12, 'F', false}, {12, 'G', true}, {1, 'G', false},
                          {2, 'G', false}, {5, 'H', false}, {0, 'J', false},  {7, 'K', true}};
    for (const Case& c : cases) {
        BasicTool::CurrentPage = c.Page;
        EXPECT_EQ(AppOpt.GetHotKey(c.Code, false, false, false) != nullptr, c.Answers)
            << "page " << c.Page << " key " << static_cast<char>(c.Code);
    }
    // By name the full name answers on every page.
    BasicTool::CurrentPage = 0;
    EXPECT_NE(AppOpt.GetHotKey("[Page12]Fill"), nullptr);
    EXPECT_EQ(AppOpt.GetHotKey("Fill"), nullptr);
    // The cast selects the lookup by name; a null name finds nothing.
    EXPECT_EQ(AppOpt.GetHotKey(static_cast<const char*>(nullptr)), nullptr);
}

TEST_F(HotKeys, DefaultsNeverTakeABoundCommandOrCombination) {
    Add("UNDO", 'U', false, false, false);
    // Ctrl+Z is free, but UNDO already has a key, so the default is refused and U stays.
    EXPECT_FALSE(CheckHotKeyRegistration("UNDO", 'Z', false, true, false));
    EXPECT_EQ(AppOpt.GetHotKey("UNDO")->Code, 'U');
    // The opposite case: FILL has no key yet, but U is taken by UNDO.
    EXPECT_FALSE(CheckHotKeyRegistration("FILL", 'U', false, false, false));
    EXPECT_EQ(AppOpt.GetHotKey("FILL"), nullptr);
    EXPECT_TRUE(CheckHotKeyRegistration("FILL", 'F', false, false, false));
    EXPECT_EQ(A::HotKeys.NValues, 2);

    BaseWidget command, plain;
    // The leading $ marks a command widget and is dropped from the registered name. "SMOOTH2"
    // lacks it and is ignored, so the count rises from 2 to 3 and not to 4.
    command.Name.Assign("$SMOOTH");
    plain.Name.Assign("SMOOTH2");
    CheckHotKeyRegistration(&command, 'S', false, false, false);
    CheckHotKeyRegistration(&plain, 'T', false, false, false);
    EXPECT_NE(AppOpt.GetHotKey("SMOOTH"), nullptr);
    EXPECT_EQ(A::HotKeys.NValues, 3);
}

TEST_F(HotKeys, ReplacingOrDeletingRemovesOnlyTheFirstOfTheName) {
    Add("X", 'A', false, false, false);
    Add("X", 'B', false, false, false);
    // With both flags on, the first X (key A) goes and the new entry is appended as Firm, leaving
    // B and then C. The delete below removes B in the same way.
    AppOpt.AddHotKey("X", 'C', false, false, false, true, true);
    ASSERT_EQ(A::HotKeys.NValues, 2);
    EXPECT_EQ(A::HotKeys[0]->Code, 'B');
    EXPECT_EQ(A::HotKeys[1]->Code, 'C');
    EXPECT_TRUE(A::HotKeys[1]->Firm);
    AppOpt.DeleteHotKey("X");
    ASSERT_EQ(A::HotKeys.NValues, 1);
    EXPECT_EQ(A::HotKeys[0]->Code, 'C');
    // Null and unknown names are ignored and leave the list as it was.
    AppOpt.DeleteHotKey(nullptr);
    AppOpt.DeleteHotKey("missing");
    EXPECT_EQ(A::HotKeys.NValues, 1);
}

TEST_F(HotKeys, RefreshCopiesBindingsIntoCommandWidgetsAndSkipsDeadTrees) {
    Add("UNDO", 'Z', true, true, false);
    BaseWidget* root = new BaseWidget;
    BaseWidget* undo = new BaseWidget;
    BaseWidget* unbound = new BaseWidget;
    BaseWidget* plain = new BaseWidget;
    undo->Name.Assign("$UNDO");
    unbound->Name.Assign("$NOTHING");
    // A leftover key and modifier, so that clearing an unbound command can be seen.
    unbound->Hotkey = 'Q';
    unbound->HotkeyAlt = true;
    plain->Name.Assign("Panel");
    plain->Hotkey = 'P';
    root->AddSubWidget(plain);
    // The command sits below a plain widget, so the refresh has to descend through widgets that
    // are not commands.
    plain->AddSubWidget(undo);
    root->AddSubWidget(unbound);

    root->Dead = true;
    RefreshHotkeysAssignment(root);
    // A dead root stops the walk: nothing below it is filled in, and the stale Q is not cleared.
    EXPECT_EQ(undo->Hotkey, 0u);
    EXPECT_EQ(unbound->Hotkey, static_cast<unsigned>('Q'));

    root->Dead = false;
    RefreshHotkeysAssignment(root);
    EXPECT_EQ(undo->Hotkey, static_cast<unsigned>('Z'));
    EXPECT_TRUE(undo->HotkeyCtrl && undo->HotkeyShift && !undo->HotkeyAlt);
    EXPECT_EQ(unbound->Hotkey, 0u);
    EXPECT_FALSE(unbound->HotkeyAlt);
    // A name without $ is no command, so the widget keeps its own key.
    EXPECT_EQ(plain->Hotkey, static_cast<unsigned>('P'));
    delete root;
}

TEST_F(HotKeys, SavedListKeepsTheBindingsButNotTheRunState) {
    MarkThemeApplied();
    AppOpt.Read();
    AppOpt.AddHotKey("UNDO", 'Z', false, true, false, true, false);
    AppOpt.AddHotKey("[Page3]Fill", 'F', true, false, true, false, false);
    // The count belongs to the running program; it must be 0 again after the list is read back.
    A::HotKeys[0]->UseCount = 7;
    ASSERT_TRUE(AppOpt.Write(false));
    AppOpt.Read();
    // Reading replaces the list instead of adding to it, otherwise there would be 4 entries.
    ASSERT_EQ(A::HotKeys.NValues, 2);
    const OneHotKey* undo = A::HotKeys[0];
    EXPECT_STREQ(undo->ID.GetText(), "UNDO");
    EXPECT_EQ(undo->Code, 'Z');
    EXPECT_TRUE(undo->Ctrl && !undo->Shift && !undo->Alt);
    EXPECT_FALSE(undo->Firm);
    EXPECT_EQ(undo->UseCount, 0);
    const OneHotKey* fill = A::HotKeys[1];
    EXPECT_STREQ(fill->ID.GetText(), "[Page3]Fill");
    EXPECT_TRUE(fill->Shift && fill->Alt && !fill->Ctrl);

    char text[64];
    // The flag picks the wrapping, square brackets or single quotes. For a name without a binding
    // the call returns false.
    ASSERT_TRUE(CommandHotkeyText("UNDO", false, text, sizeof(text)));
    EXPECT_STREQ(text, "[CTRL+Z]");
    ASSERT_TRUE(CommandHotkeyText("UNDO", true, text, sizeof(text)));
    EXPECT_STREQ(text, "'CTRL+Z'");
    EXPECT_FALSE(CommandHotkeyText("REDO", false, text, sizeof(text)));
}

} // namespace
