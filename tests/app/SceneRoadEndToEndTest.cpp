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
    // Ctrl+S on a scene never saved asks for its name in the toolkit's save dialog, which opens in
    // the user's data folder: the typed name and Enter write the file there.
    void SaveWithCtrlS(const std::string& name) {
        Sleep(1000);
        ASSERT_TRUE(Retried([&] { Chord({XK_Control_L}, XK_s); }, [&] { return DialogShows(); }))
            << "Ctrl+S opened no dialog";
        Sleep(500);
        TypePath(name);
        ASSERT_TRUE(Eventually([&] { return fs::exists(User() / "UserData" / name) && !DialogShows(); })) << Log();
        Sleep(500);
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
    EXPECT_TRUE(Eventually([&] { return Area(kViewX - 80, kViewY - 10, 160, 20) != before; }))
        << "the drag left the sphere's outline as it was";

    const fs::path saved = User() / "UserData" / "a.hrb";
    SaveWithCtrlS("a.hrb");
    if (HasFatalFailure()) return;
    const Bytes file = ReadBytes(saved);
    ASSERT_GE(file.size(), 8u);
    EXPECT_EQ(Bytes(file.begin(), file.begin() + 8), (Bytes{0x48, 0x53, 0x45, 0x4D, 0x01, 0x00, 0x00, 0x00}));

    // File, CLEARSCENE: the saved scene asks nothing and the view is empty.
    ASSERT_TRUE(Retried(
        [&] {
            Click(kFileTitleX, kFileTitleY);
            Sleep(700);
            Click(kMenuLineX, kFirstLineY);
        },
        [&] { return SpherePixels() == 0; }))
        << SpherePixels();
    // The cleared scene shows the welcome window again.
    ASSERT_TRUE(Eventually([&] { return Near(Area(kThumbsX + 3 * kThumbW + 50, kThumbsY, 1, 1)[0], kThumbTint); }))
        << "the welcome window did not come back";
    // File, RecentFiles, a.hrb: the File menu opens by a click on its title again after the
    // rebuild, the pointer resting on RecentFiles (its third line) opens the recent files to the
    // right of it, and a click on their first line, a.hrb, opens the saved scene: the sphere
    // comes back.
    Sleep(1000);
    ASSERT_TRUE(Retried(
        [&] {
            Click(kFileTitleX, kFileTitleY);
            Sleep(700);
            const int right = MenuRightEdge();
            Pointer(kRecentX, kRecentY);
            Sleep(700);
            for (int x = kRecentX; x <= right + 20; x += 10) Pointer(x, kRecentY);
            Click(right + 20, kRecentY);
        },
        [&] { return SpherePixels() > 3000; }))
        << "the recent scene did not open: " << Log();

    // Ctrl+Shift+S writes the first numbered name beside it: every block is the bytes of a.hrb,
    // its volume, its paint mesh's scale, shift and cell size, every tool's chunk and the paint
    // mesh's lists (the voxel scene's paint mesh holds no material, sub-object or UV set, and
    // reading the file gives it none).
    const fs::path numbered = User() / "UserData" / "a_001.hrb";
    Sleep(2000);
    ASSERT_TRUE(Retried([&] { Chord({XK_Control_L, XK_Shift_L}, XK_s); }, [&] { return fs::exists(numbered); }))
        << Log();
    ASSERT_TRUE(Eventually([&] { return Blocks(ReadBytes(numbered)).size() == Blocks(file).size(); }));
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
    Sleep(500);

    // Closing the window ends the program, which has nothing left to save, with status 0.
    EXPECT_EQ(Close(), 0) << "-1: the program did not end; above 1000: a signal ended it";
}

} // namespace
