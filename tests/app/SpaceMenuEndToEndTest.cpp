// Space pressed over the view of the program's own window opens the circular space menu of the
// first page around the pointer: the read-back frame shows a disc of the page's tool icons centred
// on the pointer, and the square around the disc keeps the view.
#include "app/AppCallbacks.h"
#include "app/Startup.h"

#include "framework/platform/Main.h"
#include "ui/tools/BasicTool.h"

#include <gtest/gtest.h>

// The window module and the X headers last: their macros would clash with the names above.
#include "framework/platform/cLinuxMain.h"
#include "tests/framework/platform/WindowPump.h"
#include "tests/app/InProcessProgram.h"
#include "tests/app/ProgramWindowFixture.h"

#include <X11/keysym.h>

#include <algorithm>
#include <vector>

namespace {

constexpr int kPointerX = 460, kPointerY = 330;

class SpaceMenuEndToEnd : public inprocess::ProgramTest {
protected:
    SpaceMenuEndToEnd() : ProgramTest("morv_spacemenu") {}
    void SetUp() override {
        ProgramTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_TRUE(inprocess::Focus(kPointerX, kPointerY));
        ASSERT_TRUE(inprocess::PointerTo(kPointerX, kPointerY));
        inprocess::Frames(3);
    }
    // A key pressed and released, each taken by the program.
    static bool Press(KeySym key) {
        const bool down = KeyTaken(key, true);
        const bool up = KeyTaken(key, false);
        return down && up;
    }
};

// The frame as its changes against an earlier one.
struct FrameChange {
    const std::vector<unsigned long>& before;
    const std::vector<unsigned long>& after;
    int w;
    bool Changed(int x, int y) const { return before[At(x, y)] != after[At(x, y)]; }
    unsigned long After(int x, int y) const { return after[At(x, y)]; }
    size_t At(int x, int y) const { return size_t(y) * size_t(w) + size_t(x); }
    // The offsets of the first and last changed pixel of the row (or column) through the pointer,
    // `reach` away at most; false when none changed.
    bool Extent(bool row, int reach, int& from, int& to) const {
        bool found = false;
        for (int d = -reach; d <= reach; ++d) {
            if (!(row ? Changed(kPointerX + d, kPointerY) : Changed(kPointerX, kPointerY + d))) continue;
            if (!found) from = d;
            found = true;
            to = d;
        }
        return found;
    }
};

bool Light(unsigned long p) { return ((p >> 16) & 0xFF) >= 0xD0 && ((p >> 8) & 0xFF) >= 0xD0 && (p & 0xFF) >= 0xD0; }

TEST_F(SpaceMenuEndToEnd, SpaceOverTheViewOpensTheCircleOfToolsAtThePointer) {
    const int w = cLinuxMain_GetClientWidth(), h = cLinuxMain_GetClientHeight();
    inprocess::Frames(4);
    const std::vector<unsigned long> before = inprocess::Pixels();
    ASSERT_EQ(before.size(), size_t(w) * size_t(h));
    // As far as the window reaches on every side, short of the top bar.
    const int reach = std::min({kPointerX, w - kPointerX, kPointerY - 60, h - kPointerY}) - 1;
    ASSERT_TRUE(Press(XK_space));
    // The frame once something opened at the pointer and two frames in a row agree.
    std::vector<unsigned long> after, previous;
    const auto opened = [&] {
        previous = after;
        after = inprocess::Pixels();
        int from = 0, to = 0;
        return after.size() == before.size() && after == previous &&
               FrameChange{before, after, w}.Extent(true, reach, from, to);
    };
    inprocess::FramesUntil(opened, testsupport::kEffectWaitMs, "the space menu drawn steady at the pointer");
    ASSERT_EQ(after.size(), before.size());
    const FrameChange change{before, after, w};

    // A disc as wide as high, centred on the pointer.
    int left = 0, right = 0, top = 0, bottom = 0;
    ASSERT_TRUE(change.Extent(true, reach, left, right) && change.Extent(false, reach, top, bottom))
        << "nothing opened at the pointer";
    const int width = right - left, height = bottom - top;
    EXPECT_GT(width, 56) << "a circle of every tool of the first page";
    EXPECT_NEAR(width, height, 2);
    EXPECT_NEAR(left + right, 0, 3) << "centred on the pointer across";
    EXPECT_NEAR(top + bottom, 0, 3) << "centred on the pointer down";

    // Round: the corners of the square around it keep the view; inside lie light tool icons.
    const int corner = width * 45 / 100;
    for (int sx : {-1, 1})
        for (int sy : {-1, 1})
            EXPECT_FALSE(change.Changed(kPointerX + sx * corner, kPointerY + sy * corner)) << sx << " " << sy;
    int light = 0;
    for (int y = kPointerY + top; y <= kPointerY + bottom; ++y)
        for (int x = kPointerX + left; x <= kPointerX + right; ++x) light += Light(change.After(x, y)) ? 1 : 0;
    EXPECT_GT(light, 10 * 50) << "fewer than ten icons' marks";
    // Nothing else opened over the view (the bars around it show the pen and the pointer).
    for (int y = 70; y < h - 20; y += 4)
        for (int x = 70; x < w; x += 4) {
            const int dx = x - kPointerX, dy = y - kPointerY;
            if (dx * dx + dy * dy <= (width / 2 + 40) * (width / 2 + 40)) continue;
            if (change.Changed(x, y)) {
                ADD_FAILURE() << "changed at " << x << ", " << y;
                return;
            }
        }
}

} // namespace
