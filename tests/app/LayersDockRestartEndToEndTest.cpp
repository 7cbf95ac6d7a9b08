// The "Layers" panel docked at the right edge of the built program's window stays docked there
// across a restart: the program as its users start it, with a two-layer scene on its command
// line and an empty home folder, on a display of the test's own. The L key opens the layers'
// shell at the pointer, a drag of its "Layers" tab through the X test extension onto the right
// edge docks the panel there, the program closed through its window ends with status 0 and has
// stored the page's layout, and started again with the same home folder it shows the panel at
// the right edge as it was left, without any input.
#include "tests/app/TwoLayerScene.h"
#include "tests/support/FramePixels.h"
#include "tests/support/TextFiles.h"

#include <gtest/gtest.h>

// The X headers last: their macros would clash with the names above.
#include "tests/app/ProgramChild.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

using Frame = ProgramChild::Frame;
constexpr int W = ProgramChild::kScreenW, H = ProgramChild::kScreenH;

// Where the pointer rests when the L key opens the shell of the layers' windows, which opens
// centred on it: over the view, above its horizon line, so that the view's background shows
// around the shell.
constexpr int kOpenX = 640, kOpenY = 440;
// The shell is 200 pixels wide; its tab strip lies in the first rows under its top edge, the
// shown tab's title written dark on the tab.
constexpr int kShellHalfW = 100, kTabRows = 32;
// The drop point, inside the right edge at mid height, and the row on which the docked panel is
// looked for.
constexpr int kDropX = W - 6, kDropY = H / 2, kProbeY = 500;
// A docked panel is narrower than this.
constexpr int kDockedMaxW = W / 2;
// The part of the window that the docked panel covers on every start: under the top bars, above
// the bottom bar.
constexpr int kPanelTop = 80, kPanelBottom = 940;

bool Background(const Frame& f, int x, int y) { return Near(f[size_t(y) * W + size_t(x)], BackgroundAt(y, H)); }

// The first column that a panel docked at the right edge covers on row y: one right of the last
// pixel of the view's background seen from the right end; W when the row ends in the background.
int DockedLeft(const Frame& f, int y) {
    int x = W - 1;
    while (x > W - kDockedMaxW && !Background(f, x, y)) --x;
    return x + 1;
}

bool Dark(unsigned long p) { return (p >> 16 & 0xFF) < 0x20 && (p >> 8 & 0xFF) < 0x20 && (p & 0xFF) < 0x20; }

// The shell opened at the pointer: its top-left corner, and the middle of the dark title of its
// shown tab; Found false while the shell does not show.
struct Shell {
    bool Found = false;
    int Left = 0, Top = 0, TabX = 0, TabY = 0;
};
Shell FindShell(const Frame& f) {
    Shell s;
    if (f.size() != size_t(W) * H) return s;
    int x = kOpenX, y = kOpenY;
    while (x > 0 && !Background(f, x, kOpenY)) --x;
    while (y > 0 && !Background(f, kOpenX, y)) --y;
    s.Left = x + 1;
    s.Top = y + 1;
    // The pen's cursor at the pointer is far smaller than the shell.
    if (kOpenX - s.Left < kShellHalfW * 3 / 4 || kOpenY - s.Top < kShellHalfW * 3 / 4) return s;
    int x0 = W, x1 = -1, y0 = H, y1 = -1, dark = 0;
    for (int r = s.Top; r < s.Top + kTabRows; ++r)
        for (int c = s.Left + 6; c < kOpenX; ++c) {
            if (!Dark(f[size_t(r) * W + size_t(c)])) continue;
            ++dark;
            x0 = std::min(x0, c), x1 = std::max(x1, c), y0 = std::min(y0, r), y1 = std::max(y1, r);
        }
    s.Found = dark > 20;
    s.TabX = (x0 + x1) / 2;
    s.TabY = (y0 + y1) / 2;
    return s;
}

// The number in `<tag>` after `from` in the stored layout; -1 when there is none.
double Number(const std::string& xml, const std::string& tag, size_t from) {
    const size_t at = xml.find("<" + tag + ">", from);
    return at == std::string::npos ? -1 : std::atof(xml.c_str() + at + tag.size() + 2);
}

class LayersDockRestart : public ::testing::Test, protected ProgramChild {
protected:
    void SetUp() override {
        ASSERT_EQ(access(MORVANE_BINARY, X_OK), 0) << "build the program first: " << MORVANE_BINARY;
        if (!Usable()) GTEST_SKIP() << "no virtual display";
        WriteTwoLayerScene(Scene());
    }
    std::string Home() const { return Folder() + "/home"; }
    std::string Scene() const { return Folder() + "/two_layers.hrb"; }
    std::string StoredLayout() const { return morv_test::ReadTextFile(Home() + "/MorvaneV3/Temp/page_0.xml"); }
    std::string Log() const { return morv_test::ReadTextFile(Home() + "/MorvaneV3/Log.txt"); }
};

TEST_F(LayersDockRestart, TheLayersTabDroppedOnTheRightEdgeDocksThereAndARestartShowsItDockedThere) {
    ASSERT_NE(Start({Scene()}, Home()), 0u) << "no window titled Morvane";
    const Frame start = SettledFrame();
    ASSERT_EQ(start.size(), size_t(W) * H);
    EXPECT_EQ(DockedLeft(start, kProbeY), W) << "a panel shows at the right edge before any drag";

    // The L key opens the layers' shell once the scene has built the Layers menu that carries it.
    // L again would close an open shell: it is sent again only when none showed for a long while.
    Pointer(kOpenX, kOpenY);
    Shell shell;
    ASSERT_TRUE(Retried([&] { Chord({}, XK_l); }, [&] { return (shell = FindShell(Pixels())).Found; }, 4, 10,
                        "the layers' shell opened by L at the pointer"))
        << "the L key opened no shell with a tab at the pointer:\n" << Log();
    ASSERT_FALSE(Steady({0, 0, W, H}, "the layers' shell drawn").empty());
    shell = FindShell(Pixels());
    ASSERT_TRUE(shell.Found) << "the layers' shell closed again";

    // The tab dragged in steps onto the right edge; the drag ends with the first motion after
    // the release, as a hand moves on.
    Pointer(shell.TabX, shell.TabY);
    Button(true);
    for (int k = 1; k <= 20; ++k)
        Pointer(shell.TabX + (kDropX - shell.TabX) * k / 20, shell.TabY + (kDropY - shell.TabY) * k / 20);
    Button(false);
    Pointer(kDropX - 1, kDropY);
    Pointer(kOpenX, kOpenY);
    // Docked: the panel runs down the right edge and the shell is gone from the pointer.
    const auto dockedShows = [&](const Frame& f) {
        const int at = DockedLeft(f, kProbeY);
        return at < W && DockedLeft(f, kPanelTop) == at && DockedLeft(f, kPanelBottom - 1) == at && !FindShell(f).Found;
    };
    WaitForFrame(dockedShows, "the Layers panel docked at the right edge");
    const Frame docked = Steady({0, 0, W, H}, "the docked panel drawn");
    ASSERT_EQ(docked.size(), size_t(W) * H) << "no panel docked at the right edge";
    const int left = DockedLeft(docked, kProbeY);
    EXPECT_GT(left, W - kDockedMaxW);
    for (int y : {kPanelTop, kProbeY, kPanelBottom - 1})
        EXPECT_EQ(DockedLeft(docked, y), left) << "the docked panel does not run down the right edge at row " << y;
    EXPECT_FALSE(FindShell(docked).Found) << "the shell still floats at the pointer";
    const Patch panel = Patch::Of(docked, left, kPanelTop, W - left, kPanelBottom - kPanelTop);

    EXPECT_EQ(Close(), 0) << "the program did not end cleanly";
    // The stored page lists the Layers window in a panel (ordering -2) that ends at the right edge.
    const std::string layout = StoredLayout();
    const size_t named = layout.find("<_str>Layers</_str>");
    ASSERT_NE(named, std::string::npos) << "the stored layout lists no Layers window:\n" << layout;
    const size_t element = layout.rfind("<Ordering>", named);
    ASSERT_NE(element, std::string::npos);
    EXPECT_EQ(Number(layout, "Ordering", element), -2);
    const double x = Number(layout, "x", element), width = Number(layout, "Width", element);
    EXPECT_GT(x, W - kDockedMaxW);
    EXPECT_NEAR(x + width, W, 1) << "the stored panel does not end at the right edge:\n" << layout;

    // Started again with the same home folder, the window shows the same panel at the right edge
    // as soon as the scene has built it, with no key pressed.
    ASSERT_NE(Start({Scene()}, Home()), 0u) << "no window titled Morvane the second time";
    const Frame again = WaitForFrame([&](const Frame& f) { return panel.MatchAt(f, left, kPanelTop) > 0.95; },
                                     "the restarted window showing the docked panel");
    ASSERT_EQ(again.size(), size_t(W) * H);
    EXPECT_GT(panel.MatchAt(again, left, kPanelTop), 0.95) << "the restarted window does not show the docked panel";
    EXPECT_EQ(DockedLeft(again, kProbeY), left) << "the view does not end where the docked panel begins";
    EXPECT_EQ(Close(), 0) << "the program did not end cleanly the second time";
}

}  // namespace
