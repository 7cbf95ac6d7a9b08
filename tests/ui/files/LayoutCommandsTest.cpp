// The layout, workspace and hotkey commands of the Window and Edit menus: the resets copy the
// shipped page layouts, a workspace holds the laid-out pages in pairs and gives back just those,
// the hotkeys go to a file and come back from it, and a damaged file changes nothing and is named
// in a box, as is a file that cannot be written.
#include "FileCommandsFixture.h"

#include "ClassEngine/reflection/ClassArray.h"
#include "ClassEngine/reflection/_str.h"
#include "framework/platform/KeyState.h"
#include "framework/platform/cIO.h"
#include "framework/platform/cLog.h"
#include "ui/interface/PenInterface.h"
#include "ui/options/AppOptions.h"
#include "ui/options/DockLayout.h"
#include "ui/options/OptionsFiles.h"
#include "ui/tools/BasicTool.h"
#include "ui/widgets/TextManager.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <initializer_list>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace filetest;
namespace fs = std::filesystem;
using A = ModalAnswers;
using UI = PenInterface;

// Two small layout texts. A list of texts keeps each without its trailing blanks.
const std::string kLayoutA = "<DockLayoutElement>\n <Ordering>1</Ordering>\n</DockLayoutElement>";
// Differs from the first text only in its Ordering number, so a restore that swapped the layouts
// of two pages would show up in a comparison.
const std::string kLayoutB = "<DockLayoutElement>\n <Ordering>2</Ordering>\n</DockLayoutElement>";

// Strips from the end until a visible character is left, so "a \n" gives "a" and a text of blanks
// alone gives an empty one. The cast matters because isspace is undefined for negative char
// values, which bytes above 127 can be.
std::string WithoutTrailingBlanks(std::string text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
    return text;
}

// Only builds the path, for example Temp/page_2.xml below the user options folder for page 2.
// Whether the file exists is for the caller to check.
std::string PageFile(int page) { return UserOptionsPath(("Temp/page_" + std::to_string(page) + ".xml").c_str()); }

// Every page's current layout file that exists, by page.
std::map<int, std::string> Pages() {
    // A page without a file gets no key, so comparing two of these maps checks which files exist
    // as well as what they hold.
    std::map<int, std::string> pages;
    // The same ten pages, 0 to 9, that SetUp and TearDown clear. A file written for a page outside
    // that range would not be noticed here.
    for (int page = 0; page < 10; ++page)
        if (fs::exists(PageFile(page))) pages[page] = ReadText(PageFile(page));
    return pages;
}

void SetPage(int page, const std::string& text) { WriteText(PageFile(page), text); }

std::vector<std::string> Items(ClassArray<_str>& list) {
    std::vector<std::string> out;
    for (int i = 0; i < list.NValues; ++i) out.push_back(list[i]->GetText());
    return out;
}

// A workspace file written the way the class engine writes a list of texts.
void WriteList(const std::string& path, const std::vector<std::string>& items) {
    ClassArray<_str> list;
    for (const std::string& item : items) {
        // Each item needs an object of its own, because the list is given the pointer. This
        // function does not delete it.
        auto* text = new _str;
        text->Assign(item.c_str());
        list.Add(text);
    }
    // A failed ASSERT leaves only this helper. The calling test runs on, though it is already
    // marked as failed.
    ASSERT_TRUE(list.WriteToFile(path.c_str()));
}

// Keeps the order of the hotkey array, so the tests that compare these ids also check the order.
std::vector<std::string> HotkeyIds() {
    std::vector<std::string> ids;
    for (int i = 0; i < AppOptions::HotKeys.NValues; ++i) ids.push_back(AppOptions::HotKeys[i]->ID.GetText());
    return ids;
}

// The page files, the hotkeys, the current page and the default source folder are shared by the
// whole process. The fixture therefore empties or redirects them before each test and puts the
// folder and page back afterwards.
class LayoutCommands : public ModalCommandTest {
protected:
    void SetUp() override {
        ModalCommandTest::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so it has to
        // be checked again here before anything global is changed.
        if (IsSkipped() || HasFatalFailure()) return;
        A::Script({});
        // Has to be read before the source folder is redirected below, or TearDown would restore
        // the test's own folder.
        savedData = comms::cIO::GetDefaultSourceFolder().m_Str;
        savedPage = BasicTool::CurrentPage;
        fs::create_directories(fs::path(folder) / "program");
        // From here on shipped files are looked up in the test's folder, which is why the reset
        // tests write their layouts to program/ToolsPresets.
        comms::cIO::SetDefaultSourceFolder((folder + "/program/").c_str());
        // Removing a file that does not exist is no error for fs::remove, so pages without a
        // layout need no check.
        for (int page = 0; page < 10; ++page) fs::remove(PageFile(page));
        BasicTool::CurrentPage = 0;
        AppOptions::HotKeys.reset_class(&AppOptions::HotKeys);
        // The program names the keys of the hotkey files from its start.
        CreateHotkeyEnum();
    }
    void TearDown() override {
        for (int page = 0; page < 10; ++page) fs::remove(PageFile(page));
        AppOptions::HotKeys.reset_class(&AppOptions::HotKeys);
        BasicTool::CurrentPage = savedPage;
        comms::cIO::SetDefaultSourceFolder(savedData.c_str());
        ModalCommandTest::TearDown();
    }
    // The command with the file dialog answering `answer` (empty: cancelled).
    static void Run(long long type, const std::string& answer) {
        comms::cDialogScript::ScriptAnswers({answer.c_str()});
        // The commands run through here return false whether they succeed, are cancelled or fail,
        // so a test has to judge the outcome by the files, the hotkeys and Messages().
        EXPECT_FALSE(UI::WindowCmd(type));
    }
    // Looks for the part anywhere in any message. An empty part would match the first message,
    // whatever it says.
    static bool Shown(const std::string& part) {
        for (const std::string& t : Messages())
            if (t.find(part) != std::string::npos) return true;
        return false;
    }
    // The file problem that names a damaged file, shown and logged as every file command's.
    void ExpectDamagedBox(const std::string& path) const {
        // Exactly one message is expected, so a test that calls this in a loop must clear
        // Messages() before each command. The check also guards the index below.
        ASSERT_EQ(Messages().size(), 1u);
        // The box puts a plain newline between the text and the path, while the log line uses the
        // log's own line ending, so the two are built separately.
        EXPECT_EQ(Messages()[0], std::string(TextManager::GetText("DAMAGED_LAYOUT_FILE")) + "\n" + path);
        EXPECT_TRUE(LoggedLine(TextManager::GetText("DAMAGED_LAYOUT_FILE") + std::string(comms::cLog::EndLn.m_Str) + path))
            << LogSince();
    }

    std::string savedData;
    int savedPage = 0;
};

TEST_F(LayoutCommands, TheResetsCopyTheShippedLayoutsOfThisPageOrOfEveryPage) {
    for (int page = 0; page < 3; ++page)
        WriteText(fs::path(folder) / "program/ToolsPresets" / ("page_" + std::to_string(page) + ".xml"),
                  "<DockLayoutElement><Ordering>" + std::to_string(page + 10) + "</Ordering></DockLayoutElement>\n");
    // Reads the shipped file back instead of repeating its text. The Ordering is the page number
    // plus 10, so page 1 holds 11 and no two pages can be confused.
    const auto shipped = [&](int page) { return ReadText(fs::path(folder) / "program/ToolsPresets" / ("page_" + std::to_string(page) + ".xml")); };
    struct Case {
        const char* what;
        long long type;
        std::map<int, std::string> after;
    } cases[] = {
        {"this page", 0, {{0, "mine 0"}, {1, shipped(1)}, {2, "mine 2"}, {3, "mine 3"}}},
        // Page 3 has no shipped layout: its file stays.
        {"every page", 1, {{0, shipped(0)}, {1, shipped(1)}, {2, shipped(2)}, {3, "mine 3"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Written anew for each case, since the case before has replaced some of these files.
        for (int page = 0; page < 4; ++page) SetPage(page, "mine " + std::to_string(page));
        // With page 1 current, command 0 may change only key 1, while command 1 changes pages 0, 1
        // and 2.
        BasicTool::CurrentPage = 1;
        EXPECT_FALSE(UI::WindowCmd(c.type));
        EXPECT_EQ(Pages(), c.after);
        comms::cStr layouts = comms::cIO::EnsureAbsolutePath("Layouts");
        comms::cIO::ReplaceReadPath(&layouts);
        EXPECT_TRUE(fs::is_directory(layouts.m_Str)) << "the layouts folder is made first: " << layouts.m_Str;
    }
    EXPECT_TRUE(Messages().empty());
}

TEST_F(LayoutCommands, AResetThatCannotWriteThePageIsNamed) {
    WriteText(fs::path(folder) / "program/ToolsPresets/page_0.xml", kLayoutA);
    fs::create_directories(PageFile(0));  // a folder where the page's file would be
    EXPECT_FALSE(UI::WindowCmd(0));
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_TRUE(Shown(TextManager::GetText("Unable_to_write_file")));
    EXPECT_TRUE(Shown(PageFile(0)));
    // Clears the folder with anything in it, because the plain fs::remove in TearDown throws on a
    // folder that is not empty.
    fs::remove_all(PageFile(0));
}

TEST_F(LayoutCommands, AWorkspaceHoldsThePagesThatAreLaidOutInPairs) {
    // Page 2 laid out earlier; page 0 is current, and the store records it first.
    SetPage(2, kLayoutB);
    // Command 4 stores a workspace and command 5 restores one. Page 0 has no file yet, so the two
    // pages counted below show that storing also writes the current page's layout.
    Run(4, Path("all.mrv_workspace"));
    const std::map<int, std::string> pages = Pages();
    ASSERT_EQ(pages.size(), 2u);
    ClassArray<_str> list;
    ASSERT_TRUE(ReadOptionsFile(list, Path("all.mrv_workspace").c_str()));
    // The list is flat, a page number followed by its layout, so two pages make four items. Page
    // 0's file is stripped before comparing because the stored text has lost its trailing blanks.
    EXPECT_EQ(Items(list), (std::vector<std::string>{"0", WithoutTrailingBlanks(pages.at(0)), "2", kLayoutB}));
    EXPECT_TRUE(Messages().empty());
}

TEST_F(LayoutCommands, RestoringAWorkspaceRewritesOnlyItsPages) {
    WriteList(Path("two.mrv_workspace"), {"0", kLayoutA, "2", kLayoutB});
    SetPage(0, "old 0");
    SetPage(1, "old 1");
    SetPage(3, "old 3");
    BasicTool::CurrentPage = 2;
    Run(5, Path("two.mrv_workspace"));
    EXPECT_EQ(Pages(), (std::map<int, std::string>{{0, kLayoutA}, {1, "old 1"}, {2, kLayoutB}, {3, "old 3"}}));
    EXPECT_TRUE(Messages().empty());
    // Stored and restored again, the pages come back as they were.
    for (int page : {1, 3}) fs::remove(PageFile(page));
    Run(4, Path("again.mrv_workspace"));
    for (int page : {0, 2}) SetPage(page, "changed");
    Run(5, Path("again.mrv_workspace"));
    EXPECT_EQ(Pages().at(0), kLayoutA);
    EXPECT_TRUE(Messages().empty());
}

// Several cases start with a valid pair for page 0. A restore that wrote each page as it read it
// would already have replaced "old 0" when it met the bad item, so the whole list must be checked
// before the first write.
TEST_F(LayoutCommands, ADamagedWorkspaceChangesNoPageAndIsNamed) {
    struct Case {
        const char* what;
        std::vector<std::string> items;  // empty: the raw text below
        const char* raw;
    } cases[] = {
        {"not XML", {}, "page 0 is mine"},
        {"page 12", {"0", kLayoutA, "12", kLayoutB}, nullptr},
        {"negative page", {"-1", kLayoutA}, nullptr},
        {"page not a number", {"two", kLayoutA}, nullptr},
        {"page with trailing text", {"2x", kLayoutA}, nullptr},
        {"page without its layout", {"0", kLayoutA, "2"}, nullptr},
        {"layout that is not XML", {"0", kLayoutA, "2", "<DockLayoutElement>"}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = Path("bad.mrv_workspace");
        // A null raw text selects the item list, which is well-formed as a list and wrong only in
        // its contents.
        if (c.raw != nullptr) WriteText(path, c.raw);
        else WriteList(path, c.items);
        for (int page = 0; page < 3; ++page) SetPage(page, "old " + std::to_string(page));
        const std::map<int, std::string> before = Pages();
        Messages().clear();
        Run(5, path);
        EXPECT_EQ(Pages(), before);
        ExpectDamagedBox(path);
    }
}

TEST_F(LayoutCommands, TheWorkspaceRestoreOffersTheMisspeltExtensionFirst) {
    Run(5, "");
    // A dialog key nobody used answers the data folder.
    const auto folder = [](const char* key) { return std::string(comms::cIO::GetFileDialogInitialFolder(key).m_Str); };
    const std::string unused = comms::cIO::GetDefaultSourceFolder().m_Str;
    // Both keys join the same two extensions, in opposite orders. Only the key the dialog used has
    // a remembered folder, so it tells which extension came first.
    EXPECT_NE(folder("mrv_wrokspacemrv_workspace"), unused);
    EXPECT_EQ(folder("mrv_workspacemrv_wrokspace"), unused);
}

TEST_F(LayoutCommands, ACancelledDialogChangesNothing) {
    SetPage(0, "old 0");
    AppOpt.AddHotKey("UNDO", 'Z', false, true, false, false, true);
    // The commands that open a file dialog: 2, 4 and 21 write a file, 3, 5 and 31 read one. Page 0
    // is current, so a cancelled workspace store must not rewrite its file either.
    for (long long type : {2, 3, 4, 5, 21, 31}) {
        SCOPED_TRACE(type);
        Run(type, "");
        EXPECT_EQ(Pages(), (std::map<int, std::string>{{0, "old 0"}}));
        EXPECT_EQ(HotkeyIds(), std::vector<std::string>{"UNDO"});
        EXPECT_FALSE(PenInterface::NeedRecreate);
    }
    EXPECT_TRUE(Messages().empty());
}

TEST_F(LayoutCommands, HotkeysGoToAFileAndComeBackInPlaceOfTheCurrentOnes) {
    AppOpt.AddHotKey("UNDO", 'Z', false, true, false, false, true);
    AppOpt.AddHotKey("REDO", 'Y', true, true, false, false, true);
    Run(21, Path("mine.hotkeys"));
    // Leaves REDO and OTHER as the current keys. Loading must give UNDO and REDO: a merge would
    // keep OTHER, and perhaps list REDO twice.
    AppOpt.DeleteHotKey("UNDO");
    AppOpt.AddHotKey("OTHER", 'K', false, false, true, false, true);
    Run(31, Path("mine.hotkeys"));
    EXPECT_EQ(HotkeyIds(), (std::vector<std::string>{"UNDO", "REDO"}));
    const OneHotKey* redo = AppOpt.GetHotKey("REDO");
    ASSERT_NE(redo, nullptr);
    EXPECT_EQ(redo->Code, 'Y');
    EXPECT_TRUE(redo->Shift && redo->Ctrl && !redo->Alt);
    EXPECT_TRUE(PenInterface::NeedRecreate) << "the interface is rebuilt with the keys loaded";
    EXPECT_TRUE(Messages().empty());
}

TEST_F(LayoutCommands, ADamagedHotkeysFileLeavesTheHotkeysAndIsNamed) {
    AppOpt.AddHotKey("UNDO", 'Z', false, true, false, false, true);
    WriteText(Path("bad.hotkeys"), "Ctrl+Z undo\n");
    Run(31, Path("bad.hotkeys"));
    // UNDO is still there only if the current keys are kept until the file has proved readable.
    EXPECT_EQ(HotkeyIds(), std::vector<std::string>{"UNDO"});
    EXPECT_FALSE(PenInterface::NeedRecreate);
    ExpectDamagedBox(Path("bad.hotkeys"));
}

TEST_F(LayoutCommands, APageLayoutFileIsWrittenAndADamagedOneRefused) {
    Run(2, Path("page.OnePageLayout"));
    DocksLayout read;
    EXPECT_TRUE(ReadOptionsFile(read, Path("page.OnePageLayout").c_str()));
    EXPECT_NE(ReadText(Path("page.OnePageLayout")).find("DockLayoutElement"), std::string::npos);
    EXPECT_TRUE(Messages().empty());

    // Not XML, and XML without a dock tree (the store above had no docks to record).
    for (const std::string& name : {std::string("bad.OnePageLayout"), std::string("page.OnePageLayout")}) {
        SCOPED_TRACE(name);
        if (name == "bad.OnePageLayout") WriteText(Path(name), "left panel: layers");
        Messages().clear();
        Run(3, Path(name));
        ExpectDamagedBox(Path(name));
    }
}

TEST_F(LayoutCommands, AFileThatCannotBeWrittenIsNamed) {
    // A regular file cannot contain another, so every path below it fails to open, whatever rights
    // the user running the tests has.
    WriteText(Path("blocker"), "a file where a folder would be");
    AppOpt.AddHotKey("UNDO", 'Z', false, true, false, false, true);
    for (long long type : {2, 4, 21}) {
        SCOPED_TRACE(type);
        Messages().clear();
        Run(type, Path("blocker/out.file"));
        ASSERT_EQ(Messages().size(), 1u);
        EXPECT_TRUE(Shown(TextManager::GetText("Unable_to_write_file")));
        EXPECT_TRUE(Shown(Path("blocker/out.file")));
    }
}

} // namespace
