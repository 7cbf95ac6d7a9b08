// The fill tool in the built program as its users start it, on a display of its own with an
// empty home, driven only by input through the X test extension: File, Import, OPENOBJ imports
// a plane, a click on the fill tool's button in the left tools panel chooses it, one click on
// the plane turns the whole plane (on and off the click's line) to the pen colour in the frame,
// and Ctrl+Z with the fill tool still chosen gives the frame before the fill back. The fill
// tool's preview window shows, outlined, while the tool is chosen and goes when another tool is.
#include <gtest/gtest.h>

// The X headers last: their macros would clash with the names above.
#include "tests/app/PlaneRoad.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

// The fill tool's button: the fifteenth of the left panel's two columns of 32-pixel buttons
// (the standard pen's is the first, at 16, 182).
constexpr int kFillX = 16, kFillY = 182 + 7 * 32;
constexpr int kPenX = 16, kPenY = 182;
constexpr int kWindowW = 800;
// Where the plane is clicked, and the line across it whose pixels are read.
constexpr int kClickX = 350, kClickY = 360;
constexpr int kLineX0 = 270, kLineX1 = 430;
// A part of the view right of the preview window and the plane, where only the box of the
// question whether to go on with a long fill shows.
constexpr ProgramChild::Rect kQuestion{540, 240, 100, 90};

class FillRoad : public PlaneRoad {
protected:
    // The program started, the plane imported with the question's OK, and the fill tool chosen.
    void ReadyToFill() {
        Start();
        if (HasFatalFailure()) return;
        Import();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(PlaneCovers(kLineX0, kLineX1, kClickY)) << "the plane does not cover the line: " << Log();
        // The fill tool's preview window shows the fill before it is made: the line is read
        // outside it. Choosing the tool again does no harm, so a click missed is sent again.
        ASSERT_TRUE(Retried([&] { Click(kFillX, kFillY); }, [&] { return FindPreview(); }, 3, 10,
                            "the fill tool's preview window"))
            << "the fill tool shows no preview window";
    }
    // The preview window's box from its green outline (48, 176, 48); false when none shows.
    bool FindPreview() {
        const Frame w = Area(0, 0, kWindowW, kWindowH);
        if (w.size() != size_t(kWindowW) * kWindowH) return false;
        preview = {kWindowW, kWindowH, -1, -1};
        for (int y = 0; y < kWindowH; ++y)
            for (int x = 0; x < kWindowW; ++x)
                if (Near(w[size_t(y) * kWindowW + size_t(x)], 0x30B030)) {
                    preview = {std::min(preview[0], x), std::min(preview[1], y), std::max(preview[2], x), std::max(preview[3], y)};
                }
        return preview[2] - preview[0] > 100 && preview[3] - preview[1] > 100;
    }
    bool InPreview(int x, int y) const { return x >= preview[0] && x <= preview[2] && y >= preview[1] && y <= preview[3]; }
    static bool IsPen(unsigned long p) {
        const int r = int(p >> 16 & 0xFF), g = int(p >> 8 & 0xFF), b = int(p & 0xFF);
        return g > r + 40 && g > b + 40;
    }
    // The share of the line's pixels outside the preview window that show the pen's green:
    // green well above red and blue, which the grey plane is not.
    double PenColoured(const Frame& view) const {
        if (view.size() != size_t(kViewW) * kViewH) return 0;
        int pen = 0, all = 0;
        for (int x = kLineX0; x <= kLineX1; x += 4)
            for (int y = kClickY - 30; y <= kClickY + 30; y += 30) {
                if (InPreview(x, y)) continue;
                pen += IsPen(view[size_t(y - kViewY) * kViewW + size_t(x - kViewX)]) ? 1 : 0;
                ++all;
            }
        return all > 0 ? double(pen) / all : 0;
    }
    // Pixels in the pen's green inside the preview window's outline; -1 when the window could
    // not be read.
    int PreviewPenPixels() {
        const Frame w = Area(0, 0, kWindowW, kWindowH);
        if (w.size() != size_t(kWindowW) * kWindowH) return -1;
        int n = 0;
        for (int y = preview[1] + 2; y < preview[3] - 1; ++y)
            for (int x = preview[0] + 2; x < preview[2] - 1; ++x) n += IsPen(w[size_t(y) * kWindowW + size_t(x)]) ? 1 : 0;
        return n;
    }
    std::array<int, 4> preview{0, 0, -1, -1};
    bool Filled() { return PenColoured(Still()) > 0.9; }
    // Whether the question's box covers most of `kQuestion`, which showed `without` before.
    bool Asks(const Frame& without) {
        const Frame now = Area(kQuestion.X, kQuestion.Y, kQuestion.W, kQuestion.H);
        if (now.size() != without.size()) return false;
        size_t changed = 0;
        for (size_t i = 0; i < now.size(); ++i) changed += Near(now[i], without[i]) ? 0 : 1;
        return 2 * changed > now.size();
    }
    // Clicks the plane until the line shows the pen colour. The plane holds more surface points
    // than a fill takes without asking: the question whether to go on is answered Yes (Enter,
    // its first button) once its box is drawn. A click or a Yes that the program missed leaves
    // the line as it was and is sent again; a click on the plane while the box is open does
    // nothing.
    bool Fill() {
        Pointer(kRestX, kRestY);
        const Frame without = Steady(kQuestion, "the view beside the plane at rest");
        if (without.empty()) return false;
        for (int attempt = 0; attempt < 3; ++attempt) {
            if (!Asks(without)) Click(kClickX, kClickY);
            if (!Eventually([&] { return Filled() || Asks(without); }, 20, "the fill or its question")) continue;
            if (!Asks(without)) return true;
            if (Steady(kQuestion, "the fill's question drawn").empty()) continue;
            Chord({}, XK_Return);
            if (Eventually([&] { return Filled(); }, 30, "the fill after Yes")) return true;
        }
        return false;
    }
    // Rows of the window holding a run of at least 100 pixels in the preview window's outline
    // green (48, 176, 48): its top and bottom edges.
    int OutlineRows() {
        const Frame window = Area(0, 0, kWindowW, kWindowH);
        if (window.size() != size_t(kWindowW) * kWindowH) return -1;
        int rows = 0;
        for (int y = 0; y < kWindowH; ++y) {
            int run = 0, longest = 0;
            for (int x = 0; x < kWindowW; ++x) {
                const unsigned long p = window[size_t(y) * kWindowW + size_t(x)];
                const bool green = Near(p, 0x30B030);
                run = green ? run + 1 : 0;
                longest = std::max(longest, run);
            }
            rows += longest >= 100 ? 1 : 0;
        }
        return rows;
    }
};

TEST_F(FillRoad, ThePreviewWindowShowsWhileTheFillToolIsChosenAndGoesWithIt) {
    ReadyToFill();
    if (HasFatalFailure()) return;
    ASSERT_GE(OutlineRows(), 2) << "no outlined preview window";
    // Over the plane the preview shows the fill the click would make.
    EXPECT_TRUE(Eventually([&] { return PreviewPenPixels() > 1000; }, 20, "the fill in the preview window"))
        << PreviewPenPixels();
    Click(kPenX, kPenY);
    EXPECT_TRUE(Eventually([&] { return OutlineRows() == 0; }, 20, "the preview window gone"))
        << "the preview window stays with the pen";
    EXPECT_EQ(PreviewPenPixels(), 0) << "the preview stays with the pen";
}

TEST_F(FillRoad, AClickFillsTheWholePlaneWithThePenColour) {
    ReadyToFill();
    if (HasFatalFailure()) return;
    const Frame before = Still();
    ASSERT_FALSE(before.empty()) << "the view never came to rest before the fill";
    ASSERT_LT(PenColoured(before), 0.1) << "the plane shows the pen colour before the fill";
    EXPECT_TRUE(Fill()) << "the click did not fill the plane: " << PenColoured(Still());
}

TEST_F(FillRoad, CtrlZGivesTheFrameBeforeTheFillBack) {
    ReadyToFill();
    if (HasFatalFailure()) return;
    const Frame before = Still();
    ASSERT_FALSE(before.empty()) << "the view never came to rest before the fill";
    ASSERT_TRUE(Fill()) << "the click did not fill the plane";
    // The fill is one undo step.
    const int steps = UndoBackTo(before, 1);
    EXPECT_EQ(steps, 1) << Differ(before, Still()) << " pixels differ from the frame before the fill; "
                        << PenColoured(Still()) << " of the line still shows the pen colour";
}

}  // namespace
