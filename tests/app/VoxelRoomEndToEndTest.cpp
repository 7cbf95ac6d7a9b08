// What a user meets in the voxel room of the built program, started as its users start it and
// driven only through the X test extension: the view after a stroke, chords typed faster than a
// frame, and the pop-up menu that a key opens.
#include <gtest/gtest.h>

// The X headers last: their macros would clash with the names above.
#include "tests/app/SphereSceneProgram.h"

#include <X11/keysym.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// The part of the window that shows the 3D view and nothing else: right of the tools panel,
// below the bar and the toolset row, above the status line.
constexpr int kAreaX = 200, kAreaY = 80, kAreaW = 1000, kAreaH = 860;
constexpr morv_test::ProgramDriver::Rect kArea{kAreaX, kAreaY, kAreaW, kAreaH};

struct Point {
    int X, Y;
};

// The distance from (x, y) to the polyline through the points.
double DistanceToStroke(int x, int y, const std::vector<Point>& stroke) {
    double best = 1e30;
    for (size_t i = 0; i < stroke.size(); ++i) {
        const Point a = stroke[i], b = stroke[i + 1 < stroke.size() ? i + 1 : i];
        const double dx = b.X - a.X, dy = b.Y - a.Y, len2 = dx * dx + dy * dy;
        const double t = len2 > 0 ? std::clamp(((x - a.X) * dx + (y - a.Y) * dy) / len2, 0.0, 1.0) : 0.0;
        best = std::min(best, std::hypot(a.X + dx * t - x, a.Y + dy * t - y));
    }
    return best;
}

// Where a key pop-up is opened in the tests: in the view, well away from the sphere.
constexpr int kPopupX = 940, kPopupY = 262, kPopupAreaW = 300, kPopupAreaH = 240;

class VoxelRoom : public SphereSceneProgram {
protected:
    // The modifier and the key pressed and let go through the X test extension with no pause
    // between the four events, as a fast typist's chord reaches a program drawing 15 frames a
    // second within one frame.
    void FastChord(KeySym modifier, KeySym key) {
        XSetInputFocus(Dpy, Win, RevertToParent, CurrentTime);
        XFlush(Dpy);
        Sleep(300);
        const KeyCode m = XKeysymToKeycode(Dpy, modifier), k = XKeysymToKeycode(Dpy, key);
        XTestFakeKeyEvent(Dpy, m, True, CurrentTime);
        XTestFakeKeyEvent(Dpy, k, True, CurrentTime);
        XTestFakeKeyEvent(Dpy, k, False, CurrentTime);
        XTestFakeKeyEvent(Dpy, m, False, CurrentTime);
        XFlush(Dpy);
    }
    void Tap(KeySym key) {
        XSetInputFocus(Dpy, Win, RevertToParent, CurrentTime);
        XFlush(Dpy);
        Sleep(300);
        Key(key, true);
        Key(key, false);
    }
    // How the pixels of the view area that differ between two frames lie to a stroke. The floor
    // grid's lines are left out: they run to the far plane, which follows the scene's bounds, so
    // a sphere grown by a stroke may shift a pixel of them here and there.
    struct Changes {
        int Near = 0, Far = 0;
        std::string FarOnes;  // the first few far ones
    };
    static Changes ChangesAround(const Frame& before, const Frame& after, const std::vector<Point>& stroke, double reach) {
        Changes c;
        for (int y = 0; y < kAreaH; ++y)
            for (int x = 0; x < kAreaW; ++x) {
                const size_t k = size_t(y) * kAreaW + size_t(x);
                if (k >= before.size() || k >= after.size() || Near(before[k], after[k])) continue;
                const unsigned long back = BackgroundAt(kAreaY + y, kScreenH);
                if (FloorGridOver(before[k], back) || FloorGridOver(after[k], back)) continue;
                if (DistanceToStroke(kAreaX + x, kAreaY + y, stroke) <= reach) {
                    ++c.Near;
                } else if (++c.Far <= 8) {
                    c.FarOnes += " (" + std::to_string(kAreaX + x) + ", " + std::to_string(kAreaY + y) + ")";
                }
            }
        return c;
    }
    // The pen's reach on the screen, twice its radius: the sphere of 40 units and the pen of 5
    // units (the default radius) lie at the same depth, so the pen's radius is an eighth of the
    // sphere's.
    double PenReach() { return 2 * std::sqrt(SpherePixels() / 3.14159265358979) * 5 / 40 + 2; }
    // The view area once the program draws nothing new in it: the same through two rests in a
    // row. A change may show its parts in frames more than one rest apart: the frame that first
    // shows a stroke may still show parts of the sphere far from it as they are being redrawn,
    // and the floor grid follows the scene's bounds a while after the scene shows, each for a
    // quarter of a second on an idle machine. Empty (and a failure) when it never comes to rest.
    Frame ViewAtRest(const std::string& what) {
        Frame last = Steady(kArea, what);
        const bool settled = Eventually(
            [&] {
                Frame now = Steady(kArea, what);
                const bool same = !now.empty() && now == last;
                last = std::move(now);
                return same;
            },
            20, what + ", the same through two rests");
        EXPECT_TRUE(settled) << what;
        EXPECT_EQ(last.size(), size_t(kAreaW) * kAreaH) << what;
        return settled ? last : Frame{};
    }
    // The pointer moved to `p`, and the view once it has drawn the pen there.
    Frame PenAt(const Point& p, const std::string& what) {
        Pointer(p.X, p.Y);
        return ViewAtRest(what);
    }
    // A left drag along the stroke with the view at rest before it; the view at rest after it,
    // once it shows the stroke near it and nothing changed elsewhere.
    Frame StrokeDrawn(const std::vector<Point>& stroke, const Frame& before, double reach) {
        Button(true);
        for (const Point& p : stroke) Pointer(p.X, p.Y);
        Button(false);
        Eventually(
            [&] {
                const Changes c = ChangesAround(before, Area(kAreaX, kAreaY, kAreaW, kAreaH), stroke, reach);
                return c.Near > 0 && c.Far == 0;
            },
            20, "the stroke drawn near it and nothing changed far from it");
        return ViewAtRest("the view at rest after the stroke");
    }
    // The pixels around the point where the key pop-up opens.
    static constexpr morv_test::ProgramDriver::Rect kPopup{kPopupX - kPopupAreaW / 2, kPopupY - kPopupAreaH / 2,
                                                          kPopupAreaW, kPopupAreaH};
    Frame PopupArea() { return Area(kPopup.X, kPopup.Y, kPopup.W, kPopup.H); }
    static int Differ(const Frame& a, const Frame& b) {
        int n = 0;
        for (size_t i = 0; i < a.size() && i < b.size(); ++i) n += Near(a[i], b[i]) ? 0 : 1;
        return n + int(a.size() > b.size() ? a.size() - b.size() : b.size() - a.size());
    }
};

// The road test: a drag with the Grow tool across the sphere and the release leave every pixel of
// the view that lies farther than twice the pen radius from the stroke as it was before the press.
// Whatever the pen draws after the release (its disc, rim and profile) stays at the pen.
TEST_F(VoxelRoom, AfterAStrokeTheViewChangesOnlyNearTheStroke) {
    StartSphereScene();
    if (HasFatalFailure()) return;
    ViewAtRest("the sphere scene at rest");
    const double reach = PenReach();
    // Along the view's middle row, on the sphere's left half.
    const std::vector<Point> stroke{{kViewX - 32, kViewY}, {kViewX - 24, kViewY}, {kViewX - 16, kViewY}, {kViewX - 8, kViewY}};
    // The pen rests on the sphere's right half, then where the stroke begins: its rim goes with
    // the pointer and nothing else in the view changes.
    const Point rest{kViewX + 24, kViewY};
    const Frame resting = PenAt(rest, "the pen resting on the sphere's right half");
    const Frame before = PenAt(stroke[0], "the pen resting where the stroke begins");
    ASSERT_EQ(resting.size(), size_t(kAreaW) * kAreaH);
    ASSERT_EQ(before.size(), resting.size());
    int atPen = 0, elsewhere = 0;
    for (int y = 0; y < kAreaH; ++y)
        for (int x = 0; x < kAreaW; ++x) {
            const size_t k = size_t(y) * kAreaW + size_t(x);
            if (Near(before[k], resting[k])) continue;
            const double d = std::min(DistanceToStroke(kAreaX + x, kAreaY + y, {stroke[0]}),
                                      DistanceToStroke(kAreaX + x, kAreaY + y, {rest}));
            (d > reach ? elsewhere : atPen) += 1;
        }
    EXPECT_GT(atPen, 0) << "the pen is drawn where the pointer rests";
    EXPECT_EQ(elsewhere, 0) << "moving the pen changed pixels farther than " << reach << " from it";
    const Frame after = StrokeDrawn(stroke, before, reach);
    ASSERT_EQ(before.size(), after.size());
    ASSERT_EQ(before.size(), size_t(kAreaW) * kAreaH);
    const Changes c = ChangesAround(before, after, stroke, reach);
    EXPECT_GT(c.Near, 0) << "the stroke shows on the sphere";
    EXPECT_EQ(c.Far, 0) << "pixels farther than " << reach << " from the stroke changed:" << c.FarOnes;
}

// Strokes above and below the view's middle row edit the sphere under the pointer, not where the
// pointer would be with the view turned upside down.
TEST_F(VoxelRoom, AStrokeOffTheMiddleRowEditsTheSphereUnderThePointer) {
    StartSphereScene();
    if (HasFatalFailure()) return;
    ViewAtRest("the sphere scene at rest");
    const double reach = PenReach();
    for (int dy : {-24, 20}) {
        SCOPED_TRACE(dy);
        const std::vector<Point> stroke{{kViewX - 20, kViewY + dy}, {kViewX - 10, kViewY + dy}, {kViewX, kViewY + dy},
                                        {kViewX + 10, kViewY + dy}};
        const Frame before = PenAt(stroke[0], "the pen resting where the stroke begins");
        ASSERT_EQ(before.size(), size_t(kAreaW) * kAreaH);
        const Changes c = ChangesAround(before, StrokeDrawn(stroke, before, reach), stroke, reach);
        EXPECT_GT(c.Near, 0) << "nothing changed along the stroke";
        EXPECT_EQ(c.Far, 0) << "pixels farther than " << reach << " from the stroke changed:" << c.FarOnes;
    }
}

// Ctrl+S typed within one frame saves: the save box opens, as it does for a held Ctrl. S alone
// still opens the Symmetry pop-up at the pointer and no box.
TEST_F(VoxelRoom, CtrlSTypedWithinOneFrameOpensTheSaveBoxAndSAloneTheSymmetryPopUp) {
    StartSphereScene();
    if (HasFatalFailure()) return;
    PenAt({kPopupX, kPopupY}, "the pen resting where the pop-up opens");
    ASSERT_TRUE(Retried([&] { FastChord(XK_Control_L, XK_s); }, [&] { return DialogShows(); }, 2, 10,
                        "the save box after Ctrl+S typed within a frame"))
        << "Ctrl+S typed within a frame opened no save box";
    ASSERT_TRUE(Eventually([&] { return DialogReady(); }, 20, "the save box focused and drawn"));
    ASSERT_TRUE(Retried(
        [&] {
            Key(XK_Escape, true);
            Key(XK_Escape, false);
        },
        [&] { return !DialogShows(); }, 2, 10, "the save box closed by Escape"))
        << "Escape left the save box open";
    Pointer(kPopupX + 10, kPopupY);
    Pointer(kPopupX, kPopupY);
    const Frame before = Steady(kPopup, "the view at the pointer at rest after the save box closed");
    ASSERT_FALSE(before.empty());
    Tap(XK_s);
    EXPECT_TRUE(Eventually([&] { return Differ(before, PopupArea()) > 2000; }, 20, "the S pop-up at the pointer"))
        << "S opened no pop-up at the pointer";
    ViewAtRest("the view at rest with the S pop-up");
    EXPECT_FALSE(DialogShows()) << "S alone opened a box";
}

// The Symmetry pop-up leaves the view drawn behind it, and Escape closes it: the view is as it was.
TEST_F(VoxelRoom, TheSymmetryPopUpShowsOverTheDrawnViewAndEscapeClosesIt) {
    StartSphereScene();
    if (HasFatalFailure()) return;
    PenAt({kPopupX, kPopupY}, "the pen resting where the pop-up opens");
    const Frame before = PopupArea();
    const int sphere = SpherePixels();
    const Frame floor = Area(kViewX - 120, kViewY + 150, 240, 100);
    // S again would close the pop-up: it is sent once and waited for.
    Tap(XK_s);
    ASSERT_TRUE(Eventually([&] { return Differ(before, PopupArea()) > 2000; }, 20, "the S pop-up at the pointer"))
        << "S opened no pop-up at the pointer";
    ViewAtRest("the view at rest with the S pop-up");
    EXPECT_GT(SpherePixels(), sphere * 9 / 10) << "the view behind the pop-up lost the sphere";
    // Where the pop-up leaves the view uncovered, the view is drawn as before it opened: the
    // floor grid over the background, not the bare background alone.
    EXPECT_EQ(Differ(floor, Area(kViewX - 120, kViewY + 150, 240, 100)), 0) << "the view below the sphere changed";
    Tap(XK_Escape);
    EXPECT_TRUE(Eventually([&] { return Differ(before, PopupArea()) == 0; }, 20, "the view as it was, the pop-up closed"))
        << Differ(before, PopupArea()) << " pixels still differ after Escape";
}

// The menu bar of the voxel room shows its Help title in every frame, before, during and after a
// stroke. The title's picture is taken from the bar of the empty start, where Help is the last
// title left of the pen's controls.
TEST_F(VoxelRoom, TheMenuBarShowsItsHelpTitleInEveryFrameAroundAStroke) {
    StartAtWelcome();
    if (HasFatalFailure()) return;
    const Frame start = Steady({0, 0, kScreenW, kScreenH}, "the welcome window at rest");
    ASSERT_EQ(start.size(), size_t(kScreenW) * kScreenH);
    // The titles' white text along the bar, left of the controls at x 330; Help's columns are
    // the last run of text columns.
    constexpr int kTitlesW = 330, kTop = 3, kRows = 18;
    int last = -1, first = -1;
    for (int x = kTitlesW - 1; x >= 0 && first < 0; --x) {
        bool text = false;
        for (int y = kTop; y < kTop + kRows; ++y) text = text || TextColoured(start[size_t(y) * kScreenW + size_t(x)]);
        if (text && last < 0) last = x;
        // A gap of 6 columns ends the word.
        if (!text && last >= 0) {
            bool gap = true;
            for (int g = x; g > x - 6 && g >= 0; --g)
                for (int y = kTop; y < kTop + kRows; ++y) gap = gap && !TextColoured(start[size_t(y) * kScreenW + size_t(g)]);
            if (gap) first = x + 1;
        }
    }
    ASSERT_GT(first, 0) << "no titles on the bar";
    ASSERT_GT(last - first, 15) << "the last title is too narrow to be Help";
    const Patch help = Patch::Of(start, first - 1, kTop, last - first + 3, kRows);
    const auto helpShows = [&](const Frame& f) {
        if (f.size() != size_t(kScreenW) * kScreenH) return false;
        for (int x = 0; x + help.W < 700; ++x)
            if (help.MatchAt(f, x, kTop) == 1.0) return true;
        return false;
    };
    ASSERT_TRUE(helpShows(start));

    OpenSphereScene();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(Eventually([&] { return helpShows(Pixels()); }, 20, "Help on the voxel room's bar"))
        << "the voxel room's bar shows no Help";
    int frames = 0, missing = 0;
    const auto look = [&] {
        ++frames;
        missing += helpShows(Pixels()) ? 0 : 1;
    };
    Pointer(kViewX - 30, kViewY);
    for (int i = 0; i < 5; ++i, Sleep(100)) look();
    Button(true);
    for (int x = kViewX - 30; x <= kViewX + 30; x += 6) {
        Pointer(x, kViewY);
        look();
    }
    Button(false);
    // After the release, at least ten frames and on until the view is at rest: the stroke's edit
    // has been drawn.
    const int released = frames;
    Frame previous;
    int same = 0;
    EXPECT_TRUE(Eventually(
        [&] {
            look();
            Frame now = Area(kAreaX, kAreaY, kAreaW, kAreaH);
            same = !now.empty() && now == previous ? same + 1 : 0;
            previous = std::move(now);
            return same >= 2 && frames - released >= 10;
        },
        20, "the view at rest after the stroke"));
    EXPECT_EQ(missing, 0) << "Help was missing in " << missing << " of " << frames << " frames";
}

} // namespace
