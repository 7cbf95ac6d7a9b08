// The right-click menus of the pop-up windows in the program's own window, from a fresh start on
// a display of the test's own, driven through the X test extension and found through the widget
// tree: the welcome window's voxel sphere; then every pop-up window of the Windows menu opened
// and, where it has a row or context menu, that menu opened, the pointer moved over every line
// and every line of every sub-menu, twice; in the voxel tree "Clone" adds a row and
// "Quadrangulate", its boxes answered with Enter, turns the sphere into a closed quad mesh of the
// retopology room.
#include "MC/sculpt/VoxelSculptToolState.h"
#include "MC/tool/VoxelSculptTool.h"
#include "MC/volume/VoxTreeBranch.h"
#include "framework/platform/KeyState.h"
#include "framework/meshes/cMeshConatainer.h"
#include "retopo/tools/RetopoTool.h"
#include "ui/interface/PenInterface.h"
#include "ui/tools/BasicTool.h"
#include "ui/widgets/TextManager.h"
#include "ui/widgets/Widgets.h"

#include <gtest/gtest.h>

// The window module and the X headers last: their macros would clash with the names above.
#include "framework/platform/cLinuxMain.h"
#include "tests/app/InProcessProgram.h"
#include "tests/app/PopupMenuDrive.h"
#include "tests/app/ProgramWindowFixture.h"
#include "tests/app/RoomWalk.h"
#include "tests/framework/platform/TestDisplay.h"
#include "tests/framework/platform/WindowPump.h"
#include "tests/support/TempFolder.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// The welcome window's voxel start, its fifth thumbnail: the sphere.
constexpr int kSphere = 4;

// The shown welcome window and the text of its voxel start's description; null when none.
BaseWidget* Welcome(TextWidget** description) {
    const std::string text = TextManager::GetText("TOOL_DESCR0");
    TextWidget* found = nullptr;
    BaseWidget* window = inprocess::FindShown(PenInterface::Root, [&](BaseWidget* w) {
        if (w->Dead || std::strstr(w->Name.GetText(), "SELECT_TOOL") == nullptr) return false;
        found = dynamic_cast<TextWidget*>(inprocess::FindShown(w, [&](BaseWidget* c) {
            auto* t = dynamic_cast<TextWidget*>(c);
            return t != nullptr && text == t->Text.GetText();
        }));
        return found != nullptr;
    });
    if (description != nullptr) *description = found;
    return window;
}

// The rows of the voxel tree's window, by their text.
std::vector<std::string> TreeRows() {
    std::vector<std::string> rows;
    std::vector<BaseWidget*> hosts;
    if (popupmenus::Shown(VoxelSculptToolState::VObjBrowser)) popupmenus::Hosts(VoxelSculptToolState::VObjBrowser, hosts);
    for (BaseWidget* h : hosts)
        if (auto* row = dynamic_cast<TextWidget*>(h); row != nullptr && std::strcmp(row->Name.GetText(), "$Root") == 0)
            rows.push_back(row->Text.GetText());
    return rows;
}

// The host of the voxel tree's row showing `text`; null when none.
BaseWidget* TreeRow(const std::string& text) {
    std::vector<BaseWidget*> hosts;
    if (popupmenus::Shown(VoxelSculptToolState::VObjBrowser)) popupmenus::Hosts(VoxelSculptToolState::VObjBrowser, hosts);
    for (BaseWidget* h : hosts)
        if (auto* row = dynamic_cast<TextWidget*>(h); row != nullptr && text == row->Text.GetText()) return h;
    return nullptr;
}

// The shown widget whose text is `label` in any window (a box is a window of its own), as a
// hand finds a button; null when none.
BaseWidget* ShownLabel(const std::string& label) {
    for (int i = 0; i < Widgets::ActiveWidgets.NValues; ++i) {
        BaseWidget* found = inprocess::FindShown(Widgets::ActiveWidgets[i], [&](BaseWidget* w) {
            auto* t = dynamic_cast<TextWidget*>(w);
            return t != nullptr && !t->Dead && label == t->Text.GetText();
        });
        if (found != nullptr) return found;
    }
    return nullptr;
}

// Each edge of the retopology mesh's polygons and how many polygons use it; the share of quads.
std::map<std::pair<int, int>, int> EdgeUse(const comms::cMeshConatainer& m, int& faces, int& quads) {
    std::map<std::pair<int, int>, int> use;
    faces = quads = 0;
    for (int i = 0; i < m.Raw.Count();) {
        const int n = m.Raw[i][0];
        ++faces;
        quads += n == 4 ? 1 : 0;
        for (int k = 0; k < n; ++k) {
            const int a = m.Raw[i + 1 + k][0], b = m.Raw[i + 1 + (k + 1) % n][0];
            ++use[{std::min(a, b), std::max(a, b)}];
        }
        i += n + 1;
    }
    return use;
}

class PopupMenusEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        m_Hand.Start();
        inprocess::OpenOnWholeScreen(m_Display.Name(), m_Folder.Path(), m_Window);
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_TRUE(inprocess::FramesUntil([] { return Welcome(nullptr) != nullptr; }, testsupport::kEffectWaitMs,
                                           "the welcome window"))
            << "no welcome window";
        StartWithTheSphere();
    }
    void TearDown() override {
        if (m_Window) inprocess::Frames(3);
        EndProgramRun(m_Window);
        m_Hand.Stop();
    }

    // The pointer over the voxel start's description, then straight down onto its fifth
    // thumbnail and a click there.
    void StartWithTheSphere() {
        TextWidget* description = nullptr;
        BaseWidget* welcome = Welcome(&description);
        ASSERT_NE(description, nullptr);
        const int x = int(description->ScreenX + description->Width / 2);
        ASSERT_TRUE(inprocess::PointerTo(x, int(description->ScreenY + description->Height / 2)));
        std::vector<BaseWidget*> thumbs;
        const auto shownThumbs = [&] {
            thumbs.clear();
            inprocess::FindShown(welcome, [&](BaseWidget* w) {
                if (dynamic_cast<DrawTexRect*>(w) != nullptr) thumbs.push_back(w);
                return false;
            });
            return thumbs.size() > size_t(kSphere);
        };
        inprocess::FramesUntil(shownThumbs, testsupport::kEffectWaitMs, "the voxel start's thumbnails");
        inprocess::Frames(1);
        shownThumbs();
        ASSERT_GT(thumbs.size(), size_t(kSphere)) << "the voxel start shows no fifth thumbnail";
        BaseWidget* sphere = thumbs[kSphere];
        ASSERT_TRUE(inprocess::PointerTo(x, int(sphere->ScreenY + sphere->Height / 2)));
        inprocess::Frames(1);
        // Clicked once: a second click would start the program's work again.
        inprocess::ClickMiddle(*sphere);
        ASSERT_TRUE(inprocess::FramesUntil([] { return CurVObj != nullptr && Welcome(nullptr) == nullptr; }, 30000,
                                           "the sphere volume and the welcome window closed"))
            << "the sphere volume did not come";
        inprocess::Frames(3);
    }

    // The lines of the Windows menu's pop-up windows.
    static std::vector<std::string> PopupLines() {
        const TextMenu* menu = inprocess::OpenMenuPath(TextManager::GetText("Windows"), {"$Popups"});
        std::vector<std::string> lines;
        if (menu != nullptr) lines = inprocess::MenuLines(menu, [](BaseWidget* w) { return w->Name.GetText()[0] == '$'; });
        inprocess::CloseMenus();
        return lines;
    }
    // Opens the pop-up window of the line, the pointer going onto it while the button is still
    // down (a window the pointer is not on closes); the hosts of right-click menus it shows that
    // `before` does not hold.
    static std::vector<BaseWidget*> OpenPopup(const std::string& line, const std::set<BaseWidget*>& before) {
        const TextMenu* menu = inprocess::OpenMenuPath(TextManager::GetText("Windows"), {"$Popups"});
        BaseWidget* w = menu != nullptr ? inprocess::MenuLine(menu, line) : nullptr;
        if (w == nullptr) return {};
        inprocess::RestOn(*w);
        inprocess::Frames(1);
        inprocess::LeftButton(true);
        inprocess::FramesUntil([] { return _KEY(1); }, testsupport::kEffectWaitMs, "the press on " + line + " taken");
        inprocess::Frames(2);
        std::vector<BaseWidget*> hosts, fresh;
        popupmenus::Hosts(PenInterface::Root, hosts);
        for (BaseWidget* h : hosts)
            if (!before.count(h)) fresh.push_back(h);
        if (!fresh.empty())
            inprocess::PointerTo(int(fresh[0]->ScreenX + fresh[0]->Width / 2), int(fresh[0]->ScreenY + fresh[0]->Height / 2));
        inprocess::LeftButton(false);
        inprocess::Frames(2);
        return fresh;
    }
    // The menu of `host` opened, every line and sub-menu line pointed at, then closed by Escape;
    // the number of sub-menus opened, -1 on a failure.
    static int DriveMenu(BaseWidget* host) {
        FrameWidget* panel = popupmenus::OpenPanel(host);
        if (panel == nullptr) {
            ADD_FAILURE() << "the menu did not open";
            return -1;
        }
        const int opened = popupmenus::MoveOverEveryLine(*panel);
        if (panel->Visible) inprocess::TapKey(XK_Escape);
        EXPECT_TRUE(inprocess::FramesUntil([&] { return !panel->Visible; }, testsupport::kEffectWaitMs, "the menu closed by Escape"))
            << "Escape did not close the menu";
        return opened;
    }

    TestDisplay m_Display;
    TempFolder m_Folder{"morv_popupmenus"};
    bool m_Window = false;
    inprocess::BoxHand m_Hand;
};

TEST_F(PopupMenusEndToEnd, TheVoxelTreesRowMenuWorksWithThePointerTwiceAndRunsItsCommands) {
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_TRUE(m_VoxelSculptTool.IsActive()) << "the voxel start left the voxel room";
    const std::string tree = "$VoxTree";
    OpenPopup(tree, {});
    const std::vector<std::string> rows = TreeRows();
    ASSERT_EQ(rows.size(), 1u) << "the voxel tree shows no row with a menu for the sphere";
    const std::string volume = rows[0];
    // The row, the tree opened again when it closed meanwhile.
    const auto row = [&] {
        if (TreeRow(volume) == nullptr) OpenPopup(tree, {});
        return TreeRow(volume);
    };

    // Twice: the second opening behaves as the first.
    int first = -1;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "first opening" : "second opening");
        ASSERT_NE(row(), nullptr);
        const int opened = DriveMenu(row());
        ASSERT_GE(opened, 9) << "Import, Export, Make a hull, Flip and the five lists of volumes";
        if (round == 0) first = opened;
        else EXPECT_EQ(opened, first);
    }

    // A click on the row menu's line of the text id; whether the menu opened with that line.
    const auto choose = [&](const char* id) {
        BaseWidget* host = row();
        FrameWidget* menu = host != nullptr ? popupmenus::OpenPanel(host) : nullptr;
        FrameWidget* line = menu != nullptr ? popupmenus::LineShowing(*menu, TextManager::GetText(id)) : nullptr;
        if (line != nullptr) popupmenus::ClickLine(*line);
        return line != nullptr;
    };

    // "Clone" adds a row.
    {
        ASSERT_TRUE(choose("CloneVoxTree"));
        EXPECT_TRUE(inprocess::FramesUntil([] { return TreeRows().size() == 2; }, testsupport::kEffectWaitMs, "the clone's row"))
            << "Clone added no row: " << TreeRows().size() << " rows";
        inprocess::TapKey(XK_Escape);
        inprocess::Frames(3);
    }

    // "Quadrangulate", its parameter box and the wizard's two steps answered with Enter: a closed
    // quad mesh of about the remesher's default count in the retopology room.
    m_Hand.Key = XK_Return;
    {
        const int boxes = m_Hand.Boxes;
        ASSERT_TRUE(choose("Quadrangulate"));
        EXPECT_TRUE(inprocess::FramesUntil([&] { return m_Hand.Boxes > boxes && !ModalBoxShown(); }, testsupport::kEffectWaitMs,
                                           "the parameter box answered"))
            << "no parameter box";
        // The wizard's steps wait for a click on their Next button.
        for (int step = 0; step < 2; ++step) {
            BaseWidget* next = nullptr;
            EXPECT_TRUE(inprocess::FramesUntil([&] { return (next = ShownLabel(TextManager::GetText("Next"))) != nullptr; },
                                               testsupport::kEffectWaitMs, "the wizard's Next button"))
                << "no step " << step + 1 << " of the wizard";
            if (next == nullptr) break;
            // From the view, where no window opens under the pointer.
            inprocess::PointerTo(640, 900);
            inprocess::Frames(5);
            // Clicked once: a second click would skip a step.
            inprocess::ClickMiddle(*next);
            inprocess::FramesUntil([&] { return ShownLabel(TextManager::GetText("Next")) != next; }, testsupport::kEffectWaitMs,
                                   "the wizard's next step");
        }
        EXPECT_TRUE(inprocess::FramesUntil([] { return m_RetopoTool.IsActive() && m_RetopoTool.Mesh.Faces.NValues > 0; }, 60000,
                                           "the quad mesh in the retopology room"))
            << "no quad mesh in the retopology room within a minute";
    }
    m_Hand.Key = XK_Escape;
    comms::cMeshConatainer mesh;
    m_RetopoTool.Mesh.ToMesh(&mesh, 0, nullptr);
    int faces = 0, quads = 0;
    const auto use = EdgeUse(mesh, faces, quads);
    EXPECT_GE(quads * 10, faces * 9) << quads << " quads of " << faces;
    EXPECT_GT(faces, 1500) << "about the default 3000";
    EXPECT_LT(faces, 6000) << "about the default 3000";
    int open = 0;
    for (const auto& e : use) open += e.second != 2 ? 1 : 0;
    EXPECT_EQ(open, 0) << "edges not shared by exactly two faces";
    EXPECT_EQ(m_Hand.Unanswered, 0) << m_Hand.UnansweredTexts;
}

TEST_F(PopupMenusEndToEnd, EveryPopupWindowsMenuWorksWithThePointerTwice) {
    if (IsSkipped() || HasFatalFailure()) return;
    std::vector<BaseWidget*> shown;
    popupmenus::Hosts(PenInterface::Root, shown);
    const std::set<BaseWidget*> before(shown.begin(), shown.end());
    const std::vector<std::string> lines = PopupLines();
    ASSERT_FALSE(lines.empty()) << "no pop-up windows in the Windows menu";
    int withMenus = 0;
    for (const std::string& line : lines) {
        SCOPED_TRACE("pop-up window " + line);
        const std::vector<BaseWidget*> hosts = OpenPopup(line, before);
        if (hosts.empty()) {
            inprocess::CloseMenus();
            continue;
        }
        ++withMenus;
        // The first host: a row of a list, or the window itself. A second opening finds it anew,
        // since a list may rebuild its rows.
        const int first = DriveMenu(hosts[0]);
        ASSERT_GE(first, 0);
        const std::vector<BaseWidget*> again = OpenPopup(line, before);
        ASSERT_FALSE(again.empty()) << "the second opening shows no menu host";
        EXPECT_EQ(DriveMenu(again[0]), first);
        inprocess::CloseMenus();
    }
    EXPECT_GE(withMenus, 1) << "the voxel tree at least has a row menu";
    EXPECT_EQ(m_Hand.Unanswered, 0) << m_Hand.UnansweredTexts;
}

} // namespace
