// A container that keeps its scroller's callbacks after its children are rebuilt: once the old
// scroller is freed, a frame's draw and wheel runs must neither reach it nor keep naming it.
#include "WidgetTestSupport.h"

#include "ui/widgets/VScroller.h"

using namespace wtest;

namespace {

class ScrollerRebuildTest : public WidgetTest {
protected:
    // Children of the window as a panel rebuild lays them out: one tall row and a scroller.
    static VScroller* Fill(BaseWidget* window) {
        Box(0, 0, 80, 300, window);
        return window->AssignScroller("ROWS");
    }
    // What a frame does to the window: its draw run, then a wheel turn over it.
    static void Frame(BaseWidget* window) {
        window->CallCallbacks(EV_DRAW);
        window->CallCallbacks(EV_MOUSEWHEEL);
    }
};

TEST_F(ScrollerRebuildTest, ALiveScrollerIsFedTheChildrensExtentEveryDraw) {
    BaseWidget* window = Box(0, 0, 100, 100);
    const int base = window->Callbacks.NValues;
    VScroller* scroller = Fill(window);
    scroller->Range = 0;
    window->CallCallbacks(EV_DRAW);
    EXPECT_GT(scroller->Range, 150.0f) << "the draw run did not measure the rows";
    EXPECT_EQ(window->Callbacks.NValues, base + 2);
}

TEST_F(ScrollerRebuildTest, RebuiltChildrenLeaveNoCallbackOnAFreedScroller) {
    BaseWidget* window = Box(0, 0, 100, 100);
    const int base = window->Callbacks.NValues;
    Fill(window);
    for (int rebuild = 0; rebuild < 3; ++rebuild) {
        window->DestroySubWidgets();
        GlobalProcessWidgets();  // the old scroller is freed here
        Frame(window);
        EXPECT_EQ(window->Callbacks.NValues, base) << "rebuild " << rebuild << " kept the freed scroller's callbacks";
        VScroller* scroller = Fill(window);
        scroller->Range = 0;
        Frame(window);
        EXPECT_GT(scroller->Range, 150.0f) << "rebuild " << rebuild << ": the new scroller is not fed";
        EXPECT_EQ(window->Callbacks.NValues, base + 2);
    }
}

} // namespace
