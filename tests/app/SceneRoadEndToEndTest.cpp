// The road from an empty start to a saved and reopened voxel scene, in the built program as its
// users start it, on a display of its own at 1280 x 1024 with an empty user folder that holds
// seven voxel thumbnails, driven only by input through the X test extension: a click on the
// fourth voxel thumbnail starts a scene with a sphere, a left drag across it sculpts it, Ctrl+S
// saves it through the toolkit's save dialog, File, CLEARSCENE empties the view, File,
// RecentFiles, a.hrb brings the saved scene back and Ctrl+Shift+S saves its first numbered copy.
#include <gtest/gtest.h>

// The X headers last: their macros would clash with the names above.
#include "tests/app/SphereSceneProgram.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<unsigned char>;

// The File menu: its title and its first line, CLEARSCENE.
constexpr int kFileTitleX = 15, kFileTitleY = 12, kMenuLineX = 185, kFirstLineY = 38;
// Where the open File menu covers the window, under its title.
constexpr morv_test::ProgramDriver::Rect kFileMenu{5, 30, 100, 100};
// A point on the File menu's third line, RecentFiles, low enough to lie also on the first line
// of the recent files that open beside it.
constexpr int kRecentX = 40, kRecentY = 86;

Bytes ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The blocks of a scene file after its first one: four-character tag, then the payload.
struct Block {
    std::string Tag;
    Bytes Payload;
};
std::vector<Block> Blocks(const Bytes& file) {
    std::vector<Block> out;
    size_t at = 8;
    while (at + 8 <= file.size()) {
        const size_t size = size_t(file[at + 4]) | size_t(file[at + 5]) << 8 | size_t(file[at + 6]) << 16 |
                            size_t(file[at + 7]) << 24;
        if (size > file.size() - at - 8) break;
        out.push_back({std::string{char(file[at + 3]), char(file[at + 2]), char(file[at + 1]), char(file[at])},
                       Bytes(file.begin() + long(at + 8), file.begin() + long(at + 8 + size))});
        at += 8 + size;
    }
    return out;
}

class SceneRoad : public SphereSceneProgram {
protected:
    // The right edge of the open File menu: along the top of its RecentFiles line, the first
    // pixel right of the left panel that shows the view's background.
    int MenuRightEdge() {
        const std::vector<unsigned long> row = Area(0, kRecentY - 10, 600, 1);
        for (int x = 100; x < int(row.size()); ++x)
            if (Near(row[size_t(x)], BackgroundAt(kRecentY - 10, kScreenH))) return x;
        return 100;
    }
    // The whole window at rest: the program has drawn what it took and draws nothing new.
    void AtRest(const std::string& what) {
        ASSERT_FALSE(Steady({0, 0, kScreenW, kScreenH}, what).empty()) << what;
    }
    // The File menu opened by a click on its title, and drawn.
    void OpenFileMenu() {
        ASSERT_TRUE(ClickChanges(kFileTitleX, kFileTitleY, kFileMenu, "the File menu open"));
        ASSERT_FALSE(Steady(kFileMenu, "the File menu drawn").empty());
    }
    // Ctrl+S on a scene never saved asks for its name in the toolkit's save dialog, which opens in
    // the user's data folder: the typed name and Enter write the file there.
    void SaveWithCtrlS(const std::string& name) {
        AtRest("the scene at rest before Ctrl+S");
        if (HasFatalFailure()) return;
        ASSERT_TRUE(Retried([&] { Chord({XK_Control_L}, XK_s); }, [&] { return DialogShows(); }, 3, 10,
                            "the save dialog after Ctrl+S"))
            << "Ctrl+S opened no dialog";
        ASSERT_TRUE(Eventually([&] { return DialogReady(); }, 20, "the save dialog focused and drawn"));
        TypePath(name);
        ASSERT_TRUE(Eventually([&] { return fs::exists(User() / "UserData" / name) && !DialogShows(); }, 20,
                               "the scene written and the save dialog closed"))
            << Log();
        AtRest("the window at rest after the save");
    }
};

// The welcome window's row of voxel thumbnails: the fourth (code 203) starts the sphere scene.
// The File menu opens under its title at the top left, CLEARSCENE its first line.
TEST_F(SceneRoad, ASculptedVoxelSceneIsSavedClearedOpenedAgainAndSavedUnderItsNextNumber) {
    StartSphereScene();
    if (HasFatalFailure()) return;
    // A drag across the sphere's left half sculpts it: the pixels along the drag change.
    const std::vector<unsigned long> before = Area(kViewX - 80, kViewY - 10, 160, 20);
    Pointer(kViewX - 50, kViewY);
    Button(true);
    for (int x = kViewX - 50; x <= kViewX + 50; x += 5) Pointer(x, kViewY);
    Button(false);
    EXPECT_TRUE(Eventually([&] { return Area(kViewX - 80, kViewY - 10, 160, 20) != before; }, 20,
                           "the drag's edit on the sphere"))
        << "the drag left the sphere's outline as it was";

    const fs::path saved = User() / "UserData" / "a.hrb";
    SaveWithCtrlS("a.hrb");
    if (HasFatalFailure()) return;
    const Bytes file = ReadBytes(saved);
    ASSERT_GE(file.size(), 8u);
    EXPECT_EQ(Bytes(file.begin(), file.begin() + 8), (Bytes{0x48, 0x53, 0x45, 0x4D, 0x01, 0x00, 0x00, 0x00}));

    // File, CLEARSCENE: the saved scene asks nothing and the view is empty.
    OpenFileMenu();
    if (HasFatalFailure()) return;
    Click(kMenuLineX, kFirstLineY);
    ASSERT_TRUE(Eventually([&] { return SpherePixels() == 0; }, 20, "the view emptied by CLEARSCENE")) << SpherePixels();
    // The cleared scene shows the welcome window again.
    ASSERT_TRUE(Eventually([&] { return Near(Area(kThumbsX + 3 * kThumbW + 50, kThumbsY, 1, 1)[0], kThumbTint); }, 20,
                           "the welcome window's thumbnails after CLEARSCENE"))
        << "the welcome window did not come back";
    // File, RecentFiles, a.hrb: the File menu opens by a click on its title again after the
    // rebuild, the pointer resting on RecentFiles (its third line) opens the recent files to the
    // right of it, and a click on their first line, a.hrb, opens the saved scene: the sphere
    // comes back.
    AtRest("the welcome window at rest after CLEARSCENE");
    if (HasFatalFailure()) return;
    OpenFileMenu();
    if (HasFatalFailure()) return;
    const int right = MenuRightEdge();
    const Rect recent{right, kRecentY - 10, 100, 20};
    const std::vector<unsigned long> closed = Area(recent.X, recent.Y, recent.W, recent.H);
    Pointer(kRecentX, kRecentY);
    ASSERT_TRUE(Eventually([&] { return Area(recent.X, recent.Y, recent.W, recent.H) != closed; }, 20,
                           "the recent files beside the File menu"));
    for (int x = kRecentX; x <= right + 20; x += 10) Pointer(x, kRecentY);
    ASSERT_FALSE(Steady(recent, "the recent files' first line under the pointer").empty());
    // A click the busy program missed leaves the recent files open; one it took closes them.
    ASSERT_TRUE(ClickChanges(right + 20, kRecentY, recent, "the recent files closed by the click on a.hrb"));
    ASSERT_TRUE(Eventually([&] { return SpherePixels() > 3000; }, 20, "the sphere of the reopened scene"))
        << "the recent scene did not open: " << Log();

    // Ctrl+Shift+S writes the first numbered name beside it: every block is the bytes of a.hrb,
    // its volume, its paint mesh's scale, shift and cell size, every tool's chunk and the paint
    // mesh's lists (the voxel scene's paint mesh holds no material, sub-object or UV set, and
    // reading the file gives it none).
    const fs::path numbered = User() / "UserData" / "a_001.hrb";
    AtRest("the reopened scene at rest");
    if (HasFatalFailure()) return;
    ASSERT_TRUE(Retried([&] { Chord({XK_Control_L, XK_Shift_L}, XK_s); }, [&] { return fs::exists(numbered); }, 3, 10,
                        "a_001.hrb written by Ctrl+Shift+S"))
        << Log();
    ASSERT_TRUE(Eventually([&] { return Blocks(ReadBytes(numbered)).size() == Blocks(file).size(); }, 20,
                           "a_001.hrb holding as many blocks as a.hrb"));
    const Bytes copy = ReadBytes(numbered);
    EXPECT_EQ(Bytes(copy.begin(), copy.begin() + 8), Bytes(file.begin(), file.begin() + 8));
    const std::vector<Block> a = Blocks(file), b = Blocks(copy);
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].Tag, b[i].Tag) << i;
        EXPECT_TRUE(a[i].Payload == b[i].Payload) << a[i].Tag;
    }
    const auto volume = std::find_if(a.begin(), a.end(), [](const Block& k) { return k.Tag == "VOL3"; });
    ASSERT_NE(volume, a.end());
    EXPECT_GT(volume->Payload.size(), 1000u);
}

// Closing the window of a scene that was sculpted and saved asks nothing and ends the program
// with status 0 (the volumes' render buffers are destroyed with the program's statics, after
// the renderer is gone).
TEST_F(SceneRoad, ClosingTheWindowOfASavedSceneEndsTheProgramWithStatus0) {
    StartSphereScene();
    if (HasFatalFailure()) return;
    SaveWithCtrlS("a.hrb");
    if (HasFatalFailure()) return;

    // Closing the window ends the program, which has nothing left to save, with status 0.
    EXPECT_EQ(Close(), 0) << "-1: the program did not end; above 1000: a signal ended it";
}

} // namespace
