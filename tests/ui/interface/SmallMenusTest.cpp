// The Symmetry, Hide, Freeze, Help and Extra menus: their lines and bindings, clicks through the
// widget events, the freeze display cycle, the language lines and the menu the language file
// defines with its links.
#include "MenuFixture.h"
#include "TestToolRegistry.h"
#include "tests/MC/volume/ModalAnswers.h"

#include "framework/platform/Languages.h"
#include "paint/brush/GeneralPen.h"
#include "ui/options/OneHotKey.h"
#include "ui/tools/FrameHooks.h"
#include "ui/tools/StdButtons.h"
#include "ui/tools/OptionsState.h"
#include "ui/widgets/ScreenshotUpload.h"
#include "ui/widgets/TextManager.h"
#include "ui/widgets/WidgetHooks.h"

#include <fstream>
#include <memory>

namespace {

using UI = PenInterface;
using Lines_t = std::vector<std::string>;

// An active tool with one hide command and one freeze command.
class HideTool : public BasicTool {
public:
    // The tool has to count as active for the menus to ask it for its commands and lines.
    bool IsActive() override { return true; }
    int GetNumCommands() override { return 2; }
    // The category decides which menu lists the command: 5 puts HIDE_ALL into the Hide menu, 4
    // puts FREEZE_ALL into the Freeze menu.
    int GetMenuItemCategoty(int k) override { return k == 0 ? 5 : 4; }
    const char* GetCommandHint(int k) override { return k == 0 ? "HIDE_ALL_HINT" : "FREEZE_ALL_HINT"; }
    const char* GetCommandMessage(int k) override { return k == 0 ? "HIDE_ALL" : "FREEZE_ALL"; }
    // This line comes first in the Help menu, while the one from CreateToolSpecificPermanentWindow
    // comes last. The two names let the tests tell the places apart.
    void CreateToolSpecificWindows(TextMenu* menu, const char* section) override {
        if (std::string(section) == "Help") menu->AddLine("TOOL_HELP", "");
    }
    void CreateToolSpecificPermanentWindow(TextMenu* menu, const char* section) override {
        if (std::string(section) == "Help") menu->AddLine("TOOL_ABOUT", "");
    }
};

// The paths and addresses handed to the desktop, in order. It is global because the captureless
// lambda in SetUp has to reach it.
std::vector<std::string> g_Opened;

// Runs the menus with one HideTool registered and with the desktop call replaced by a recorder, so
// a click on a link or folder line can be checked without starting another program.
class SmallMenus : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        tools[0] = std::make_unique<HideTool>();
        registry.Use(tools);
        g_Opened.clear();
        // Returns true, as if the desktop had opened the path.
        WidgetMemberHooks::OpenWithDesktop = [](const char* path) {
            g_Opened.push_back(path);
            return true;
        };
        savedLanguages = LangInit;
        LangInit = true;  // no language files unless a test adds some
    }
    // Undoes the global changes: the real desktop call, the language list and its flag, the texts
    // and the tool registry. The registry is restored before the base fixture is torn down and
    // before the tool itself is destroyed.
    void TearDown() override {
        WidgetMemberHooks::OpenWithDesktop = &comms::cIO::Explore;
        Languages.reset_class(&Languages);
        LangInit = savedLanguages;
        // The file has to be gone before the reload, or the texts of this test would be read again
        // and reach the next one.
        if (texts) {
            std::filesystem::remove(App() / "text.xml");
            TextManager::Reload();
        }
        registry.Restore();
        MenuFixture::TearDown();
    }
    // The language file's texts, as pairs of id and text.
    void Texts(std::initializer_list<std::pair<const char*, const char*>> items) {
        // Replaces the whole file, so a second call drops the earlier texts and an empty list
        // leaves none.
        std::ofstream xml(App() / "text.xml");
        xml << "<ClassArray.TextItem>\n";
        // Ids and texts are written without XML escaping, so they must not contain characters such
        // as & or <.
        for (const auto& i : items) xml << " <TextItem>\n  <ID>" << i.first << "</ID>\n  <Text>" << i.second << "</Text>\n </TextItem>\n";
        xml << "</ClassArray.TextItem>\n";
        // Closing flushes the stream. Without it Reload could read a file that is still
        // incomplete.
        xml.close();
        TextManager::Reload();
        // Tells TearDown that there is a file to remove.
        texts = true;
    }

    std::filesystem::path App() const { return std::filesystem::path(root / "app"); }

    // An array of one, because the registry is handed an array of tools.
    std::unique_ptr<HideTool> tools[1];
    TestToolRegistry registry;
    bool savedLanguages = false;
    bool texts = false;
};

// The axis lines set only the symmetry type and the reset line only the centre. The list of cases
// runs as one sequence on shared static state, so its order matters.
TEST_F(SmallMenus, SymmetryLinesChooseTheAxisAndTheResetKeepsIt) {
    UI::instance()->CreateSymmMenu();
    TextMenu* menu = MenuAt(0);
    ASSERT_NE(menu, nullptr);
    EXPECT_STREQ(menu->Holder->Name.GetText(), "SYMMETRYMENU");
    EXPECT_EQ(UI::SymmMenu, menu->Holder) << "the Windows menu shows the same lines as a window";
    EXPECT_EQ(Lines(menu), (Lines_t{"SYMMETRY_NONE", "SYMMETRY_X", "SYMMETRY_Y", "SYMMETRY_Z", "-", "SYMMETRY_RESET",
                                    "SHOW_SYMM_PLANE", "LockSymmetryPlane"}));
    EXPECT_STREQ(LineOf(menu, "SYMMETRY_Z")->Hint.GetText(), "PEN_SYMM_Z");
    // The addresses are compared, not the values: the line has to be tied to the option variable
    // itself.
    EXPECT_EQ(LineOf(menu, "SHOW_SYMM_PLANE")->CheckTarget, &AppOptions::ShowSymmtryPlane);
    EXPECT_EQ(LineOf(menu, "LockSymmetryPlane")->CheckTarget, &AppOptions::LockSymmetry);

    struct Case {
        const char* line;
        int type;
        float centre;
    };
    // The centre starts away from 0, so it shows which line clears it. Only x is checked.
    GeneralPen::SymmCenter = comms::cVec3(1, 2, 3);
    // SYMMETRY_Y gives type 2 and leaves the centre at 1. The reset then clears the centre to 0
    // and keeps type 2. The last two lines expect 0 because the reset came before them.
    for (const Case& c : {Case{"SYMMETRY_Y", 2, 1}, Case{"SYMMETRY_RESET", 2, 0}, Case{"SYMMETRY_NONE", 0, 0},
                          Case{"SYMMETRY_X", 1, 0}}) {
        SCOPED_TRACE(c.line);
        Click(LineOf(menu, c.line));
        EXPECT_EQ(GeneralPen::SymmetryType, c.type);
        EXPECT_EQ(GeneralPen::SymmCenter.x, c.centre);
    }
    // The type is static and would carry over into other tests.
    GeneralPen::SymmetryType = 0;
}

// The two menus are read by their order of creation, 0 for Hide and 1 for Freeze. The tool's
// command follows the fixed lines in both.
TEST_F(SmallMenus, HideAndFreezeSwitchToolsAndListTheToolsCommands) {
    UI::instance()->CreateHideMenu();
    UI::instance()->CreateFreezeMenu();
    EXPECT_EQ(Titles(), (Lines_t{"Hide", "Freeze"}));
    EXPECT_STREQ(MenuAt(0)->Holder->Name.GetText(), "HIDEMENU");
    EXPECT_STREQ(MenuAt(1)->Holder->Name.GetText(), "FREEZEMENU");
    EXPECT_EQ(Lines(MenuAt(0)), (Lines_t{"SWITCH_HIDE_TOOL", "HIDE_ALL"}));
    EXPECT_EQ(Lines(MenuAt(1)), (Lines_t{"SWITCH_FREEZE_TOOL", "TOGGLE_FREEZE_PATTERN", "FREEZE_ALL"}));
    ExpectKey({"TOGGLE_FREEZE_PATTERN", 'F', false, false, true});

    // A reference to the global mode, so what a click changes can be read here at once.
    int& mode = AppOptionsFrameState::FreezeViewMode;
    // Starting in the middle makes the wrap visible: 2 goes to 3, 4, 5, then 0, 1 and back to 2.
    mode = 2;
    std::vector<int> seen;
    for (int i = 0; i < 6; ++i) {
        Click(LineOf(MenuAt(1), "TOGGLE_FREEZE_PATTERN"));
        seen.push_back(mode);
    }
    EXPECT_EQ(seen, (std::vector<int>{3, 4, 5, 0, 1, 2})) << "six presses bring the start mode back";
    mode = 9;
    Click(LineOf(MenuAt(1), "TOGGLE_FREEZE_PATTERN"));
    EXPECT_EQ(mode, 0) << "a mode outside the six starts the cycle again";
}

// The tool's two lines frame the fixed ones. The Language line appears only when the language list
// has entries, so the menu is built once without and once with them.
TEST_F(SmallMenus, HelpHoldsItsLinesAroundTheLanguagesAndTheToolsOwn) {
    UI::instance()->CreateHelpMenu();
    const Lines_t plain = {"TOOL_HELP",  "READ_MANUAL", "UPLOAD_SCREENSHOT", "UPLOAD_TURNABLE", "Upload_turnabe_to_YouTube",
                           "Upload_turnabe_to_Vimeo", "Reender_turnable_screenshots", "MigrationMaster", "-",
                           "COMMUNITY", "-", "CHECK_UPDATES", "ABOUT", "TOOL_ABOUT"};
    EXPECT_STREQ(MenuAt(0)->Holder->Name.GetText(), "HELPMENU");
    EXPECT_EQ(Lines(MenuAt(0)), plain) << "no language files: no Language line, both separators stay";

    // LangInit is already true, so the list can be filled by hand. TearDown resets it.
    for (const char* name : {"ENGLISH.XML", "DEUTSCH.XML"}) {
        auto* lang = new OneLang;
        lang->Name.Assign(name);
        Languages.Add(lang);
    }
    // This adds a second menu and leaves the first in place, so the new one is at index 1.
    UI::instance()->CreateHelpMenu();
    Lines_t withLanguages = plain;
    // Index 9 is the place right after the first separator, which is at index 8, and before
    // COMMUNITY.
    withLanguages.insert(withLanguages.begin() + 9, "Language");
    EXPECT_EQ(Lines(MenuAt(1)), withLanguages);
    EXPECT_EQ(Lines(SubmenuOf(LineOf(MenuAt(1), "Language"))), (Lines_t{"ENGLISH.XML", "DEUTSCH.XML"}));
}

TEST_F(SmallMenus, HelpKeysAndTheScreenshotUpload) {
    UI::instance()->CreateHelpMenu();
    for (const CommandKey& k : {CommandKey{"UPLOAD_SCREENSHOT", 'S', true, false, true},
                                CommandKey{"UPLOAD_TURNABLE", 'T', true, false, true},
                                CommandKey{"Upload_turnabe_to_YouTube", 'T', true, true, false},
                                CommandKey{"Upload_turnabe_to_Vimeo", 'V', true, true, false}})
        ExpectKey(k);
    // The click only sets this global request flag. It is cleared before the click, so that an old
    // value cannot pass the check, and afterwards, so that no later drawing acts on it.
    DoUpload = false;
    Click(LineOf(MenuAt(0), "UPLOAD_SCREENSHOT"));
    EXPECT_TRUE(DoUpload) << "the next drawing pass uploads";
    DoUpload = false;
}

// No language is added here, so index 7 names none. SelLang still returns true and asks for the
// rebuild.
TEST_F(SmallMenus, ALanguageChoiceRebuildsTheInterface) {
    UI::NeedRecreate = false;
    EXPECT_TRUE(UI::instance()->SelLang(7));
    EXPECT_TRUE(UI::NeedRecreate) << "even when the language does not change";
    UI::NeedRecreate = false;
}

// The menu is built from numbered texts: the title, then items counted up from 0 until one is
// missing, with the address of the same number as the link. Without a title no menu is made.
TEST_F(SmallMenus, TheExtraMenuIsTheLanguageFilesOwn) {
    UI::instance()->CreateExtraMenu();
    EXPECT_TRUE(Titles().empty()) << "no \"@ADV_MENU1\" text: no title";

    Texts({{"@ADV_MENU1", "Links"}});
    UI::instance()->CreateExtraMenu();
    EXPECT_EQ(Titles(), (Lines_t{"Links"}));
    EXPECT_TRUE(Lines(MenuAt(0)).empty()) << "no item 0: an empty menu";

    // Item 2 is left out on purpose, so item 3 must not appear. Only item 1 has an address.
    Texts({{"@ADV_MENU1", "Links"},
           {"@ADG_ITEM0", "Gallery"},
           {"@ADG_ITEM1", "Shop"},
           {"@ADG_ITEM3", "Unreached"},
           {"@ADV_URL1", "https://example.org/shop"}});
    UI::instance()->CreateExtraMenu();
    // The first call made no menu and the second made menu 0, so this one is menu 1.
    TextMenu* menu = MenuAt(1);
    EXPECT_EQ(Lines(menu), (Lines_t{"Gallery", "Shop"})) << "the list ends at the first missing item";
    Click(LineOf(menu, "Shop"));
    EXPECT_EQ(g_Opened, (Lines_t{"https://example.org/shop"}));
    // The count stays at 1 from the click on Shop.
    Click(LineOf(menu, "Gallery"));
    EXPECT_EQ(g_Opened.size(), 1u) << "an item without an address opens nothing";
}

// The manual is opened from the program folder, the community address comes from the FORUM_URL
// text, and the about line shows a modal box instead of opening anything.
TEST_F(SmallMenus, HelpLinesOpenOneDocumentOrAddressEach) {
    Texts({{"FORUM_URL", "https://example.org/forum"}});
    UI::instance()->CreateHelpMenu();
    TextMenu* menu = MenuAt(0);
    Click(LineOf(menu, "READ_MANUAL"));
    Click(LineOf(menu, "COMMUNITY"));
    ASSERT_TRUE(ModalAnswers::Start());
    InitStdButtons();
    // The answer has to be scripted before the click, because the box runs inside the click and
    // needs the Enter key to end.
    ModalAnswers::Script({{ModalAnswers::kEnter}});
    Click(LineOf(menu, "ABOUT"));
    ModalAnswers::Stop();
    EXPECT_EQ(ModalAnswers::Texts().size(), 1u) << "the about box opens a box, no document";
    // Two entries after three clicks show that ABOUT added none. The assertion also guards the two
    // index accesses below.
    ASSERT_EQ(g_Opened.size(), 2u);
    EXPECT_EQ(g_Opened[0], (App() / "morvane-manual.pdf").string());
    EXPECT_EQ(g_Opened[1], "https://example.org/forum");

    // Writes a file without items, which takes FORUM_URL away again. ShowHelp(1) is then the
    // community command without an address.
    Texts({});
    g_Opened.clear();
    UI::instance()->ShowHelp(1);
    EXPECT_TRUE(g_Opened.empty()) << "no community address: nothing opens";
}

// Parts in brackets are dropped from the build title and the rest is percent-encoded into the ver
// value. The os part is added after it, outside the encoded text.
TEST_F(SmallMenus, UpdateCheckSendsTheVersionWithoutBuildTagsAsOneQueryValue) {
    // BuildTitle is a plain pointer shared by the program, so it is kept here and put back at the
    // end.
    const char* const kept = FrameStepHooks::BuildTitle;
    struct Case {
        const char* version;
        const char* address;
    };
    // In the third case the nested brackets go as one part. The space on either side stays, which
    // gives %20%20, while the dot, hyphen and underscore are not encoded. In the first case the
    // spaces between and before the trailing tags vanish with them.
    const Case cases[] = {
        {"Morvane 3.1 (GL) (64) (CUDA)", "https://morvane.org/check_updates.php?ver=Morvane%203.1;os=LIN"},
        {"Morvane 2.0", "https://morvane.org/check_updates.php?ver=Morvane%202.0;os=LIN"},
        {"M (a (nested) tag) 1.0-b_2", "https://morvane.org/check_updates.php?ver=M%20%201.0-b_2;os=LIN"},
        // A version text cannot add query keys or cut the address short.
        {"1.0&os=WIN#top", "https://morvane.org/check_updates.php?ver=1.0%26os%3DWIN%23top;os=LIN"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        FrameStepHooks::BuildTitle = c.version;
        g_Opened.clear();
        UI::instance()->ShowHelp(2);
        EXPECT_EQ(g_Opened, (Lines_t{c.address}));
    }
    FrameStepHooks::BuildTitle = kept;
}

// The box is shown once with an AUTHORS text and once without. In the second pass the authors have
// to be left out altogether, rather than the bare id being printed.
TEST_F(SmallMenus, AboutBoxShowsVersionAuthorsOnlyWhenTranslatedAndTheText) {
    const char* const kept = FrameStepHooks::BuildTitle;
    FrameStepHooks::BuildTitle = "Morvane 9.9 (test)";
    ASSERT_TRUE(ModalAnswers::Start());
    InitStdButtons();
    for (bool translated : {true, false}) {
        SCOPED_TRACE(translated);
        // The second pass rewrites the file without AUTHORS, so the text of the first pass cannot
        // linger.
        if (translated) Texts({{"AUTHORS", "Ann and Bo"}, {"ABOUT_TEXT", "Made with care"}});
        else Texts({{"ABOUT_TEXT", "Made with care"}});
        // Clears the box text of the previous pass, so the count of 1 below holds for this pass
        // alone.
        ModalAnswers::Texts().clear();
        ModalAnswers::Script({{ModalAnswers::kEnter}});
        UI::instance()->ShowHelp(3);
        ModalAnswers::Stop();
        ASSERT_EQ(ModalAnswers::Texts().size(), 1u);
        const std::string& box = ModalAnswers::Texts()[0];
        EXPECT_NE(box.find("Morvane 9.9 (test)"), std::string::npos) << box;
        EXPECT_NE(box.find("Made with care"), std::string::npos) << box;
        // Compares presence with the flag, so one line checks both that the authors appear when
        // translated and that they are absent when not.
        EXPECT_EQ(box.find("Ann and Bo") != std::string::npos, translated) << box;
        EXPECT_EQ(box.find("AUTHORS"), std::string::npos) << "an untranslated id is not shown: " << box;
    }
    EXPECT_TRUE(g_Opened.empty());
    FrameStepHooks::BuildTitle = kept;
}

// Numbers that match no folder fall back to the working folder. Browse returns false although it
// did open something.
TEST_F(SmallMenus, BrowseOfAnUnknownFolderOpensTheWorkingFolder) {
    for (long long type : {12LL, 99LL, -1LL}) {
        SCOPED_TRACE(type);
        g_Opened.clear();
        EXPECT_FALSE(UI::instance()->Browse(type));
        ASSERT_EQ(g_Opened.size(), 1u);
        std::string opened = g_Opened[0];
        // A trailing slash is cut off, so the folder compares equal with or without it.
        if (!opened.empty() && opened.back() == '/') opened.pop_back();
        EXPECT_EQ(opened, App().string());
    }
}

// Goes through the lines of the File menu's Browse sub-menu, so it also checks that the lines are
// bound to the right folders.
TEST_F(SmallMenus, BrowseOpensTheFoldersInTheFileBrowser) {
    UI::instance()->CreateFileMenu();
    TextMenu* browse = SubmenuOf(LineOf(MenuAt(0), "Browse"));
    struct Case {
        const char* line;
        std::string folder;
    };
    const std::string app = App().string();
    for (const Case& c : {Case{"InstFolder", app}, Case{"PensFolder", app + "/textures/patterns"},
                          Case{"ShadersFolder", app + "/Shaders"}}) {
        SCOPED_TRACE(c.line);
        g_Opened.clear();
        EXPECT_FALSE(Click(LineOf(browse, c.line)));
        ASSERT_EQ(g_Opened.size(), 1u);
        std::string opened = g_Opened[0];
        if (!opened.empty() && opened.back() == '/') opened.pop_back();
        EXPECT_EQ(opened, c.folder);
    }
    // The exact place of these folders is not fixed here, so only the form is checked: one full
    // path with forward slashes.
    for (const char* line : {"UserDataFolder", "StoredStatesFolder", "TempFolder"}) {
        SCOPED_TRACE(line);
        g_Opened.clear();
        Click(LineOf(browse, line));
        ASSERT_EQ(g_Opened.size(), 1u);
        EXPECT_EQ(g_Opened[0].front(), '/') << "a full path";
        EXPECT_EQ(g_Opened[0].find('\\'), std::string::npos);
    }
}

} // namespace
