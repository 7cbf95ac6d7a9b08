// The road through every room in the program's own window, from fresh starts on a display of the
// test's own, driven through the X test extension and found through the widget tree, in three
// legs: the import box of each start of the welcome window (voxels, per-pixel and vertex
// painting); in the per-pixel sphere's scene, a room a run, the room's tab and a click on every
// button of its tools panel, each followed by a walk through the options panel the tool then
// shows (every button, choice list and check box of it used, every new view of it hovered); and
// in that scene, every room's top menus and sub-menus opened, every pop-up window of the Windows
// menu, the texture baking box and the options dialog. The "text.xml" each run wrote, every id
// the program looked up, then goes through the project's lister of ids without text: none may
// lack its English text. English texts without the one of "TopToolAddPolygones" make the lister
// name that id of a run's texts.
#include "app/AppCallbacks.h"
#include "app/Startup.h"

#include "framework/platform/ShowMessageBox.h"
#include "framework/platform/cDialogScript.h"
#include "MC/volume/VoxTreeBranch.h"
#include "paint/mesh/PolyMesh.h"
#include "ui/interface/PenInterface.h"
#include "ui/tools/BasicTool.h"
#include "ui/tools/UndoMaster.h"
#include "ui/widgets/TextManager.h"

#include <gtest/gtest.h>

// The window module and the X headers last: their macros would clash with the names above.
#include "framework/platform/cLinuxMain.h"
#include "tests/app/InProcessProgram.h"
#include "tests/app/OptionsWalk.h"
#include "tests/app/ProgramWindowFixture.h"
#include "tests/app/RoomWalk.h"
#include "tests/framework/platform/TestDisplay.h"
#include "tests/framework/platform/WindowPump.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TextFiles.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The welcome window's kinds of work, in its order: voxels, per-pixel painting, vertex painting.
enum Start { kVoxels = 0, kPerPixel = 1, kVertexPaint = 2 };
// The thumbnail of each kind chosen: the sphere of the paint starts, the model merge of voxels.
constexpr int kSphereThumb = 2, kMergeThumb = 0;

// What the project's lister of ids without text prints for the ids of these text files, with
// the English texts of `english` (the shipped ones when empty).
std::string IdsWithoutText(const std::vector<fs::path>& asked, const fs::path& english = {}) {
    std::string command = std::string("python3 '") + MORV_SOURCE_DIR + "/scripts/list_text_ids.py'";
    for (const fs::path& file : asked) command += " --asked '" + file.string() + "'";
    if (!english.empty()) command += " --english '" + english.string() + "'";
    std::string printed;
    if (FILE* pipe = popen((command + " 2>&1").c_str(), "r")) {
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) printed += buffer;
        pclose(pipe);
    }
    return printed;
}

// The shown text widget under `w` that reads `text`; null when none.
BaseWidget* ShownText(BaseWidget* w, const std::string& text) {
    return inprocess::FindShown(w, [&](BaseWidget* c) {
        auto* t = dynamic_cast<TextWidget*>(c);
        return t != nullptr && !t->Dead && text == t->Text.GetText();
    });
}

// The description of the welcome window's kind of work `kind`.
std::string Description(int kind) { return TextManager::GetText(("TOOL_DESCR" + std::to_string(kind)).c_str()); }

// The shown welcome window: the visible pop-up named after its caption that shows the kinds of
// work; null when none.
BaseWidget* ShownWelcome() {
    return inprocess::FindShown(PenInterface::Root, [](BaseWidget* w) {
        return !w->Dead && std::strstr(w->Name.GetText(), "SELECT_TOOL") != nullptr && ShownText(w, Description(0)) != nullptr;
    });
}

class EveryRoomTexts : public ::testing::Test {
protected:
    void SetUp() override {
        m_Hand.Start();
    }
    void TearDown() override {
        End();
        m_Hand.Stop();
    }

    // The program started afresh in the test's own user folder, its window given the whole
    // screen, so that the welcome window shows.
    void Begin() {
        inprocess::OpenOnWholeScreen(m_Display.Name(), m_Folder.Path(), m_Window);
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_TRUE(inprocess::FramesUntil([] { return ShownWelcome() != nullptr; }, testsupport::kEffectWaitMs,
                                           "the welcome window"))
            << "no welcome window";
    }
    // The run ended as the program's exit ends it, its texts written.
    void End() {
        if (!m_Window) return;
        inprocess::Frames(3);
        EndProgramRun(m_Window);
    }
    // The "text.xml" files the run wrote.
    std::vector<fs::path> WrittenTexts() const {
        std::vector<fs::path> written;
        for (const fs::directory_entry& e : fs::recursive_directory_iterator(m_Folder.Path()))
            if (e.path().filename() == "text.xml") written.push_back(e.path());
        return written;
    }
    // The welcome window's start `kind`: the pointer over its description, then a click on its
    // thumbnail `k`; the caller waits for what the start does.
    void ChooseStart(int kind, int k) {
        BaseWidget* welcome = ShownWelcome();
        ASSERT_NE(welcome, nullptr);
        BaseWidget* over = ShownText(welcome, Description(kind));
        ASSERT_NE(over, nullptr) << "no description of start " << kind;
        ASSERT_TRUE(inprocess::PointerTo(int(over->ScreenX + over->Width / 2), int(over->ScreenY + over->Height / 2)));
        // The thumbnails shown are the kind's own row.
        const auto shownThumb = [welcome, k] {
            DrawTexRect* thumb = nullptr;
            int seen = 0;
            inprocess::FindShown(welcome, [&](BaseWidget* w) {
                auto* t = dynamic_cast<DrawTexRect*>(w);
                if (t != nullptr && seen++ == k) thumb = t;
                return thumb != nullptr;
            });
            return thumb;
        };
        inprocess::FramesUntil([&] {
            const DrawTexRect* t = shownThumb();
            return t != nullptr && k < Thumbs[kind].NValues && t->Textures[0] == Thumbs[kind][k];
        }, testsupport::kEffectWaitMs, "the row of start " + std::to_string(kind) + " under its description");
        inprocess::Frames(1);
        DrawTexRect* thumb = shownThumb();
        ASSERT_NE(thumb, nullptr) << "no thumbnail " << k << " of start " << kind;
        // Straight down from the description, never over another one.
        ASSERT_TRUE(inprocess::PointerTo(int(over->ScreenX + over->Width / 2), int(thumb->ScreenY + thumb->Height / 2)));
        inprocess::Frames(1);
        // Clicked once: a second click would start the program's work again.
        inprocess::ClickMiddle(*thumb);
        inprocess::Frames(3);
    }
    // A fresh start with the per-pixel sphere, its import box taken as proposed.
    void BeginWithTheSphere() {
        Begin();
        if (IsSkipped() || HasFatalFailure()) return;
        m_Hand.Key = XK_Return;
        ChooseStart(kPerPixel, kSphereThumb);
        ASSERT_TRUE(inprocess::FramesUntil([] { return PMS.Faces.NValues > 0; }, 30000, "the sphere in the scene"))
            << "the sphere did not come";
        m_Hand.Key = XK_Escape;
        inprocess::Frames(3);
    }
    // Every id the run looked up has its English text.
    void ExpectEveryAskedIdHasItsText() {
        End();
        const std::vector<fs::path> written = WrittenTexts();
        ASSERT_FALSE(written.empty()) << "the run wrote no texts";
        EXPECT_EQ(IdsWithoutText(written), "");
    }

    TestDisplay m_Display;
    TempFolder m_Folder{"morv_everyroom"};
    bool m_Window = false;
    inprocess::BoxHand m_Hand;
};

// Every button of the shown room's tools panel clicked once; a click may change the panel (a
// mode shows its own commands), so the panel is read again after each. After each click the
// options panel the tool then shows is walked: every switch of it used and every new view of
// it hovered.
void ClickEveryToolsPanelButton(inprocess::OptionsWalk& options, inprocess::OptionsWalked& walked) {
    std::set<std::string> clicked;
    for (int n = 0; n < 300; ++n) {
        const std::vector<std::string> buttons = inprocess::ToolsPanelButtons();
        const auto next = std::find_if(buttons.begin(), buttons.end(), [&](const std::string& b) { return !clicked.count(b); });
        if (next == buttons.end()) return;
        clicked.insert(*next);
        inprocess::QuickClick(*inprocess::Named(*next));
        // A click that opened a pop-up or a menu leaves it to the next click.
        inprocess::CloseMenus();
        const inprocess::OptionsWalked one = options.WalkShownPanel();
        walked.Switches += one.Switches;
        walked.NewViews += one.NewViews;
        walked.Hovered += one.Hovered;
    }
    ADD_FAILURE() << "the tools panel kept showing new buttons";
}

// The lines of `menu` that open sub-menus.
std::vector<std::string> SubmenuLines(const TextMenu* menu) {
    return inprocess::MenuLines(menu, [](BaseWidget* w) { return inprocess::MenuOf(w) != nullptr; });
}

// Every sub-menu below the open `menu` (reached from the title by `path`) opened by the pointer
// resting on its line, once per title and path over the whole road.
void OpenEverySubmenu(const std::string& title, const std::vector<std::string>& path, const TextMenu* menu,
                      std::set<std::string>& opened) {
    for (const std::string& line : SubmenuLines(menu)) {
        std::vector<std::string> down = path;
        down.push_back(line);
        std::string key = title;
        for (const std::string& step : down) key += " > " + step;
        if (!opened.insert(key).second) continue;
        const TextMenu* sub = inprocess::OpenMenuPath(title, down);
        EXPECT_NE(sub, nullptr) << "the sub-menu " << key << " did not open";
        if (sub != nullptr) OpenEverySubmenu(title, down, sub, opened);
    }
}

// The path from a top title to the line named `line`, found in the menus as they are built.
bool FindMenuLine(const std::string& line, std::string& title, std::vector<std::string>& path) {
    const std::function<bool(const TextMenu*)> search = [&](const TextMenu* menu) {
        if (inprocess::MenuLine(menu, line) != nullptr) return true;
        for (int i = 0; i < menu->Holder->SubWidgets.NValues; ++i) {
            BaseWidget* w = menu->Holder->SubWidgets[i];
            const TextMenu* sub = w->Dead ? nullptr : inprocess::MenuOf(w);
            if (sub == nullptr) continue;
            path.push_back(w->Name.GetText());
            if (search(sub)) return true;
            path.pop_back();
        }
        return false;
    };
    for (const std::string& t : inprocess::TopMenuTitles()) {
        title = t;
        path.clear();
        BaseWidget* opener = FindLabelled(PenInterface::TopMenuPanel, t.c_str());
        if (const TextMenu* menu = inprocess::MenuOf(opener); menu != nullptr && search(menu)) return true;
    }
    return false;
}

// Clicks the menu line named `line` wherever the menus hold it; false when none does. A window
// the last line opened may still hold the pointer's place a moment: the road tries once more.
bool ChooseMenuLine(const std::string& line) {
    std::string title;
    std::vector<std::string> path;
    if (!FindMenuLine(line, title, path)) return false;
    for (int attempt = 0; attempt < 2; ++attempt) {
        const TextMenu* menu = inprocess::OpenMenuPath(title, path);
        BaseWidget* w = menu != nullptr ? inprocess::MenuLine(menu, line) : nullptr;
        if (w != nullptr) {
            inprocess::ClickAt(int(w->ScreenX + std::min(20.0f, w->Width / 2)), int(w->ScreenY + w->Height / 2));
            inprocess::CloseMenus();
            return true;
        }
        inprocess::CloseMenus();
        inprocess::Frames(5);
    }
    return false;
}

// The lines of the Windows menu's pop-up windows in the shown room.
std::vector<std::string> PopupLines(std::string& title, std::vector<std::string>& path) {
    if (!FindMenuLine("$PICKER", title, path)) return {};
    const TextMenu* menu = inprocess::OpenMenuPath(title, path);
    std::vector<std::string> lines;
    if (menu != nullptr) lines = inprocess::MenuLines(menu, [](BaseWidget* w) { return w->Name.GetText()[0] == '$'; });
    inprocess::CloseMenus();
    return lines;
}

// Each start of the welcome window, in a run of its own: the paint starts' import boxes answered
// with Escape, the voxel start's merge given the sample sphere.
class EveryStartsTexts : public EveryRoomTexts, public ::testing::WithParamInterface<int> {};

TEST_P(EveryStartsTexts, TheStartsImportBoxAsksOnlyForIdsWithText) {
    const int kind = GetParam();
    comms::cDialogScript::ClearScript();
    const std::string sphere = std::string(MORV_DATA_DIR) + "/Samples/thumb2.obj";
    comms::cDialogScript::ScriptAnswers({sphere.c_str()});
    for (int i = 0; i < 400; ++i) comms::cDialogScript::ScriptAnswers({""});
    Begin();
    if (IsSkipped() || HasFatalFailure()) return;
    ChooseStart(kind, kind == kVoxels ? kMergeThumb : kSphereThumb);
    if (kind == kVoxels) {
        EXPECT_TRUE(inprocess::FramesUntil([] { return CurVObj != nullptr; }, testsupport::kEffectWaitMs,
                                           "the merged sphere's volume"))
            << "the voxel start merged nothing";
    } else {
        EXPECT_TRUE(inprocess::FramesUntil([&] { return m_Hand.Boxes > 0 && !ModalBoxShown(); }, testsupport::kEffectWaitMs,
                                           "the start's import box answered"))
            << "the start showed no import box";
    }
    inprocess::Frames(3);
    EXPECT_EQ(m_Hand.Unanswered, 0) << "boxes that took neither Enter nor Escape:\n" << m_Hand.UnansweredTexts;
    ExpectEveryAskedIdHasItsText();
}

INSTANTIATE_TEST_SUITE_P(Starts, EveryStartsTexts, ::testing::Values(kVoxels, kPerPixel, kVertexPaint),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(info.param == kVoxels ? "Voxels" : info.param == kPerPixel ? "PerPixel" : "VertexPaint");
                         });

// The rooms by their page ids, in the order of their tabs; each has a leg of its own.
const char* const kRooms[] = {"Paint", "Sculpt", "Retopo", "UV", "Voxels", "Render"};

class EveryRoomsToolsTexts : public EveryRoomTexts, public ::testing::WithParamInterface<const char*> {};

TEST_P(EveryRoomsToolsTexts, EveryButtonOfTheToolsPanelAndEverySwitchOfTheOptionsPanelsShowOnlyIdsWithText) {
    BeginWithTheSphere();
    if (IsSkipped() || HasFatalFailure()) return;
    EXPECT_EQ(inprocess::RoomIds(), std::vector<std::string>(std::begin(kRooms), std::end(kRooms))) << "a room that no leg walks";
    const std::string room = GetParam();
    ASSERT_TRUE(inprocess::EnterRoom(room)) << "the tab did not show its room";
    inprocess::Frames(2);
    inprocess::OptionsWalk options;
    inprocess::OptionsWalked walked;
    ClickEveryToolsPanelButton(options, walked);
    // The tools of the paint and voxel rooms show options panels with switches: the walk found
    // them, and the controls they showed.
    if (room == "Paint" || room == "Voxels") {
        EXPECT_GT(walked.Switches, 0) << "no switch in the options panels";
        EXPECT_GT(walked.NewViews, 1) << "the options panels showed one view";
        EXPECT_GT(walked.Hovered, walked.NewViews) << "few controls hovered";
    }
    EXPECT_EQ(m_Hand.Unanswered, 0) << "boxes that took neither Enter nor Escape:\n" << m_Hand.UnansweredTexts;
    ExpectEveryAskedIdHasItsText();
}

INSTANTIATE_TEST_SUITE_P(Rooms, EveryRoomsToolsTexts, ::testing::ValuesIn(kRooms),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

TEST_F(EveryRoomTexts, EveryMenuAndWindowOfEveryRoomShowsOnlyIdsWithText) {
    BeginWithTheSphere();
    if (IsSkipped() || HasFatalFailure()) return;
    const int boxes = m_Hand.Boxes;
    const auto answered = [&](int n) {
        return [this, boxes, n] { return m_Hand.Boxes >= boxes + n && !ModalBoxShown(); };
    };
    EXPECT_TRUE(ChooseMenuLine("$BAKE_TOOL")) << "no texture baking line";
    inprocess::FramesUntil(answered(1), testsupport::kEffectWaitMs, "the baking box answered");
    EXPECT_TRUE(ChooseMenuLine("$OPTIONS")) << "no options line";
    inprocess::FramesUntil(answered(2), testsupport::kEffectWaitMs, "the options dialog answered");
    EXPECT_EQ(m_Hand.Boxes, boxes + 2) << "the baking box and the options dialog";
    std::set<std::string> opened, shownPopups;
    for (const std::string& room : inprocess::RoomIds()) {
        SCOPED_TRACE("room " + room);
        ASSERT_TRUE(inprocess::EnterRoom(room)) << "the tab did not show its room";
        inprocess::Frames(2);
        for (const std::string& title : inprocess::TopMenuTitles()) {
            const TextMenu* menu = inprocess::OpenMenuPath(title, {});
            EXPECT_NE(menu, nullptr) << "the menu " << title << " did not open";
            if (menu != nullptr) OpenEverySubmenu(title, {}, menu, opened);
            inprocess::CloseMenus();
        }
        std::string title;
        std::vector<std::string> path;
        const std::vector<std::string> popups = PopupLines(title, path);
        EXPECT_FALSE(popups.empty()) << "no pop-up windows in the Windows menu";
        for (const std::string& line : popups) {
            if (!shownPopups.insert(line).second) continue;
            EXPECT_TRUE(ChooseMenuLine(line)) << line;
        }
    }
    EXPECT_EQ(m_Hand.Unanswered, 0) << "boxes that took neither Enter nor Escape:\n" << m_Hand.UnansweredTexts;
    ExpectEveryAskedIdHasItsText();
}

// The lister names an id a run asked for once its English text is gone, and does not while the
// English texts hold it.
TEST(EveryRoomTextsCheck, AnAskedIdWithoutItsEnglishTextIsNamed) {
    TempFolder folder("morv_askedcheck");
    ASSERT_FALSE(folder.Path().empty());
    const fs::path asked = fs::path(folder.Path()) / "text.xml";
    std::ofstream(asked, std::ios::binary) << "<ClassArray.TextItem>\n"
                                              " <TextItem>\n  <ID>TopToolAddPolygones</ID>\n  <Text>TopToolAddPolygones</Text>\n </TextItem>\n"
                                              " <TextItem>\n  <ID>FILE_MENU</ID>\n  <Text>File</Text>\n </TextItem>\n"
                                              "</ClassArray.TextItem>\n";
    // The shipped English texts with that one entry removed, and with it present.
    const std::string shipped = morv_test::ReadTextFile((fs::path(MORV_DATA_DIR) / "Languages" / "English.xml").string());
    const std::regex entry(" <TextItem>\n  <ID>TopToolAddPolygones</ID>\n  <Text>[^<]*</Text>\n </TextItem>\n");
    const std::string without = std::regex_replace(shipped, entry, "");
    const fs::path lacking = fs::path(folder.Path()) / "Lacking.xml";
    const fs::path holding = fs::path(folder.Path()) / "Holding.xml";
    std::ofstream(lacking, std::ios::binary) << without;
    const std::string end = "</ClassArray.TextItem>";
    ASSERT_NE(without.rfind(end), std::string::npos);
    std::ofstream(holding, std::ios::binary)
        << without.substr(0, without.rfind(end))
        << " <TextItem>\n  <ID>TopToolAddPolygones</ID>\n  <Text>Add polygons</Text>\n </TextItem>\n" << end << "\n";
    const auto named = [&](const fs::path& english) {
        return ("\n" + IdsWithoutText({asked}, english)).find("\nTopToolAddPolygones\t") != std::string::npos;
    };
    EXPECT_TRUE(named(lacking));
    EXPECT_FALSE(named(holding));
}

} // namespace
