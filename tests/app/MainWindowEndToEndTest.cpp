// The main window of the built program as its users start it, on a display of its own at
// 1280 x 1024, with an empty user folder that holds seven solid-colour voxel thumbnails: the
// welcome window shows them side by side, centred, tinted until the pointer passes over one; the
// top bar fills the first 48 rows and the left tools panel the left edge beside the view; the
// Backspace key over the smooth-stroke switch of the toolset row removes that command's hotkey
// from the hotkeys file at once, and End over it opens the hotkey prompt. Input goes through the
// X test extension.
#include "tests/support/DdsImage.h"
#include "tests/support/FramePixels.h"
#include "tests/support/TextFiles.h"

#include <gtest/gtest.h>

// The X headers last: their macros would clash with the names above.
#include "tests/app/ProgramChild.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The top bar: the menu row (`ProgramChild::kMenuRow`), then the toolset row, 48 rows in all; the
// page strip under it ends 18 rows lower, where the left tools panel begins.
constexpr int kTopBar = 48, kPanelTop = kTopBar + 18;
// The menu row is as wide as its menus: at least this wide with the English titles of an empty
// scene ("File" to "Help").
constexpr int kMenus = 320;
// The welcome window, 777 wide, centred on the screen; its thumbnail row starts 4 pixels in and is
// 768 pixels long, seven thumbnails at these offsets.
constexpr int kWindowX = 251, kRowX = kWindowX + 4, kRow = 768;
constexpr int kThumbX[7] = {0, 109, 219, 329, 438, 548, 658};
// Thumbnails are drawn tinted with 0xC0 per channel while the pointer is elsewhere.
constexpr unsigned kTint = 0xC0;

// Seven colours far from the background and from each other.
constexpr unsigned long kColours[7] = {0xE03030, 0x30E030, 0x3030E0, 0xE0E030, 0xE030E0, 0x30E0E0, 0xF0A040};

unsigned long Tinted(unsigned long colour) {
    unsigned long out = 0;
    for (int shift = 0; shift < 24; shift += 8) out |= (((colour >> shift) & 0xFF) * kTint / 255) << shift;
    return out;
}

// A 16 x 16 image of one colour.
std::string SolidDds(unsigned long rgb) { return DdsImage(16, 16, [rgb](int, int) { return std::uint32_t(rgb); }); }

class MainWindowEndToEnd : public ::testing::Test, protected ProgramChild {
protected:
    void SetUp() override {
        ASSERT_EQ(access(MORVANE_BINARY, X_OK), 0) << "build the program first: " << MORVANE_BINARY;
        if (!Usable()) GTEST_SKIP() << "no virtual display";
        const fs::path thumbs = User() / "Textures" / "VoxThumbs";
        fs::create_directories(thumbs);
        for (int k = 0; k < 7; ++k)
            std::ofstream(thumbs / ("thumb" + std::to_string(k) + ".dds"), std::ios::binary) << SolidDds(kColours[k]);
    }
    fs::path Home() const { return fs::path(Folder()) / "home"; }
    fs::path User() const { return Home() / "MorvaneV3"; }

    // One row of the window's pixels (0xRRGGBB); empty when it cannot be read.
    std::vector<unsigned long> Row(int y) { return Area(0, y, kScreenW, 1); }

    // The first row (from the top) where the tinted first thumbnail shows at its place; -1 when it
    // does not show within 30 s.
    int WaitForThumbnailRow() {
        const unsigned long tinted = Tinted(kColours[0]);
        const auto shows = [&](int y) {
            const std::vector<unsigned long> row = Row(y);
            return row.size() == size_t(kScreenW) && Near(row[kRowX + 50], tinted);
        };
        int found = -1;
        Eventually(
            [&] {
                for (int y = 0; y < kScreenH && found < 0; y += 2)
                    if (shows(y)) found = y;
                return found >= 0;
            },
            30, "the welcome window's first thumbnail, tinted");
        while (found > 0 && shows(found - 1)) --found;
        return found;
    }

    std::string Hotkeys() const { return morv_test::ReadTextFile((User() / "Options_Hotkeys.xml").string()); }
};

TEST_F(MainWindowEndToEnd, TheWelcomeWindowShowsTheThumbnailsCentredAndLightsTheOneUnderThePointer) {
    ASSERT_NE(Start({}, Home().string()), 0u) << "no window titled Morvane";
    const int y = WaitForThumbnailRow();
    ASSERT_GE(y, 0) << "the welcome window's first thumbnail does not show at x " << kRowX;
    const int middle = y + 109 / 2;
    std::vector<unsigned long> row = Row(middle);
    ASSERT_EQ(row.size(), size_t(kScreenW));
    // Each thumbnail starts at its place in the row, and the row ends 768 pixels after it began.
    for (int k = 0; k < 7; ++k) {
        SCOPED_TRACE(k);
        const int x = kRowX + kThumbX[k];
        EXPECT_TRUE(Near(row[size_t(x)], Tinted(kColours[k]))) << std::hex << row[size_t(x)];
        EXPECT_FALSE(Near(row[size_t(x - 1)], Tinted(kColours[k]))) << "starts at " << std::dec << x;
    }
    EXPECT_TRUE(Near(row[kRowX + kRow - 1], Tinted(kColours[6])));
    EXPECT_FALSE(Near(row[kRowX + kRow], Tinted(kColours[6])));

    // Under the pointer the first thumbnail shows its own colour; the second stays tinted.
    Pointer(kRowX + 50, middle);
    EXPECT_TRUE(Eventually([&] { return Near(Row(middle)[kRowX + 10], kColours[0]); }, 20,
                           "the first thumbnail lit under the pointer"))
        << std::hex << Row(middle)[kRowX + 10];
    EXPECT_TRUE(Near(Row(middle)[size_t(kRowX + kThumbX[1] + 10)], Tinted(kColours[1])));
    // Away from it, the tint comes back.
    Pointer(kRowX + kThumbX[3] + 50, middle);
    EXPECT_TRUE(Eventually([&] { return Near(Row(middle)[kRowX + 10], Tinted(kColours[0])); }, 20,
                           "the first thumbnail tinted again, the pointer away"));
}

// The smooth-stroke switch is the first control of the toolset row (rows 24-47), 4 pixels in: its
// command carries the default hotkey Alt+S, which Backspace over it removes and saves at once.
TEST_F(MainWindowEndToEnd, BackspaceOverTheSmoothStrokeSwitchRemovesItsHotkeyFromTheFile) {
    ASSERT_NE(Start({}, Home().string()), 0u) << "no window titled Morvane";
    ASSERT_GE(WaitForThumbnailRow(), 0) << "the interface was not rebuilt for the full screen";
    // The rebuild for the new size writes the options with the toolset's default hotkey.
    ASSERT_TRUE(Eventually([&] { return Hotkeys().find("SMOOTH_STROKE") != std::string::npos; }, 20,
                           "the hotkeys file holding SMOOTH_STROKE"))
        << Hotkeys();
    ASSERT_NE(Hotkeys().find("UNDO"), std::string::npos);
    Pointer(7, 36);
    // Backspace again over the switch finds no key left to remove: one the busy program missed is
    // sent again.
    EXPECT_TRUE(Retried([&] { Chord({}, XK_BackSpace); },
                        [&] { return Hotkeys().find("SMOOTH_STROKE") == std::string::npos; }, 2, 10,
                        "SMOOTH_STROKE gone from the hotkeys file"))
        << Hotkeys();
    EXPECT_NE(Hotkeys().find("UNDO"), std::string::npos) << "only the command under the pointer loses its key";
}

// The top bar: the menu row (rows 0-23, as wide as its menus) is drawn from the left edge, the
// toolset row under it (rows 24-47) holds its controls, and the tools background paints the
// whole width down to the frame around the view, which starts at row 47.
TEST_F(MainWindowEndToEnd, TheTopBarSpansTheFirst48Rows) {
    ASSERT_NE(Start({}, Home().string()), 0u) << "no window titled Morvane";
    ASSERT_GE(WaitForThumbnailRow(), 0) << "the interface was not rebuilt for the full screen";
    for (int y = 0; y < kMenuRow; ++y) {
        const std::vector<unsigned long> row = Row(y);
        ASSERT_EQ(row.size(), size_t(kScreenW));
        const auto end = row.begin() + kMenus;
        const unsigned long back = BackgroundAt(y, kScreenH);
        const auto bare = std::find_if(row.begin(), end, [&](unsigned long p) { return Near(p, back); });
        EXPECT_EQ(bare, end) << "menu row " << y << " shows the background at x " << (bare - row.begin());
    }
    int controlRows = 0;
    for (int y = kMenuRow; y < kTopBar - 1; ++y) {
        const std::vector<unsigned long> row = Row(y);
        const unsigned long back = BackgroundAt(y, kScreenH);
        if (std::any_of(row.begin(), row.end(), [&](unsigned long p) { return !Near(p, back); })) ++controlRows;
    }
    EXPECT_GT(controlRows, 8) << "the toolset row shows no controls";
    const std::vector<unsigned long> edge = Row(kTopBar - 2);
    const unsigned long back = BackgroundAt(kTopBar - 2, kScreenH);
    EXPECT_TRUE(std::none_of(edge.begin(), edge.end(), [&](unsigned long p) { return Near(p, back); }));
}

// The left tools panel stands at the left edge under the page strip, one or two icon columns
// wide (32 + 2 x 3 or 2 x 32 pixels); right of it the view shows the background.
TEST_F(MainWindowEndToEnd, TheLeftToolsPanelFillsTheLeftEdgeBesideTheView) {
    ASSERT_NE(Start({}, Home().string()), 0u) << "no window titled Morvane";
    ASSERT_GE(WaitForThumbnailRow(), 0) << "the interface was not rebuilt for the full screen";
    // The panel settles once the dock under it has its full size; until then a frame may show it
    // being rebuilt. `Check` describes what is wrong with the current frame, empty when nothing.
    const auto check = [&]() -> std::string {
        const std::vector<unsigned long> probe = Row(kPanelTop + 40);
        if (probe.size() != size_t(kScreenW)) return "unreadable";
        const unsigned long probeBack = BackgroundAt(kPanelTop + 40, kScreenH);
        const int width = int(std::find_if(probe.begin(), probe.end(), [&](unsigned long p) { return Near(p, probeBack); }) -
                              probe.begin());
        if (width != 38 && width != 64) return "left panel width " + std::to_string(width);
        for (int y = kPanelTop + 4; y < 1000; y += 7) {
            const std::vector<unsigned long> row = Row(y);
            if (row.size() != size_t(kScreenW)) return "unreadable";
            const unsigned long back = BackgroundAt(y, kScreenH);
            for (int x = 0; x < width; ++x)
                if (Near(row[size_t(x)], back)) return "background in the panel at " + std::to_string(x) + ", " + std::to_string(y);
            // The view beside it, left of the welcome window.
            // The view shows its background there, or a line of the floor grid.
            const auto view = [&](int x) { return Near(row[size_t(x)], back) || FloorGridOver(row[size_t(x)], back); };
            if (!view(width) || !view(kWindowX - 20))
                return "no view beside the panel at row " + std::to_string(y);
        }
        return "";
    };
    std::string problem;
    EXPECT_TRUE(Eventually([&] { return (problem = check()).empty(); }, 20, "the left tools panel beside the view"))
        << problem;
}

// End over a control that carries a command opens the prompt for its new hotkey over the control.
TEST_F(MainWindowEndToEnd, EndOverTheSmoothStrokeSwitchOpensTheHotkeyPromptOverIt) {
    ASSERT_NE(Start({}, Home().string()), 0u) << "no window titled Morvane";
    ASSERT_GE(WaitForThumbnailRow(), 0) << "the interface was not rebuilt for the full screen";
    Pointer(7, 36);
    // Before: the switch, then the bare toolset row, once the frame under the pointer is drawn.
    // The bare row has the panel colour of the bottom strip, which the same background paints.
    std::vector<unsigned long> before;
    unsigned long bare = 0;
    ASSERT_TRUE(Eventually([&] {
        before = Row(36);
        const std::vector<unsigned long> strip = Row(kScreenH - 4);
        if (before.size() != size_t(kScreenW) || strip.size() != size_t(kScreenW)) return false;
        bare = strip[2];
        return Near(before[2], bare) && !Near(bare, kUnpainted);
    }, 20, "the toolset row drawn under the pointer")) << std::hex << (before.size() > 2 ? before[2] : 0);
    Chord({}, XK_End);
    // The prompt is a panel from the switch's left edge, far wider than the switch.
    EXPECT_TRUE(Eventually([&] {
        const std::vector<unsigned long> row = Row(36);
        return row.size() == size_t(kScreenW) && !Near(row[8], bare) && !Near(row[30], bare) && row[30] != before[30];
    }, 20, "the hotkey prompt over the switch")) << std::hex << Row(36)[30];
}

} // namespace
