// The navigation pass: which binding is chosen from the held keys and regions, and what an acting
// binding does to the pen and the camera as the pointer moves.
#include "framework/core/KeyCodes.h"
#include "framework/platform/KeyState.h"
#include "framework/render/CursorPos.h"
#include "framework/render/cFreeViewer.h"
#include "framework/render/cRender.h"
#include "paint/brush/GeneralPen.h"
#include "ui/options/AppOptions.h"
#include "ui/tools/InterfaceState.h"
#include "ui/widgets/DockSpace.h"
#include "ui/widgets/Widgets.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Runs NaviSystem::Process pass by pass with scripted input and checks which binding acts and what
// it changes. Held and Cursor store the key codes and pointer position that the hooks installed by
// SetUp return. Bind adds a binding, Pass sets the input and runs one pass, and Drag chains the
// passes of a whole gesture. A button starts a binding only in the pass where it goes down, so a
// test first runs a pass with nothing held. The navigation system, pen and hooks are global, so
// SetUp puts them into a known state for each test.
std::set<int>& Held() {
    static std::set<int> held;
    return held;
}
// Kept in a function like the held keys, so that the hook, a lambda without captures, can reach
// it.
comms::cVec2& Cursor() {
    static comms::cVec2 cursor;
    return cursor;
}

class NaviProcessTest : public ::testing::Test {
protected:
    // Places a 1000 by 800 dock at the origin, so the (500, 400) used by the tests is its centre.
    // The pen values are the starting points that the expected results are worked out from.
    void SetUp() override {
        navi.Events.reset_class(&navi.Events);
        navi.ActiveEvent = -1;
        navi.NaviZoneWidth = 64;
        dock.ScreenX = dock.ScreenY = 0;
        dock.Width = 1000;
        dock.Height = 800;
        DockSpace::EmptyDock = &dock;
        PenInterfaceFrameState::LeftToolsetWidth = 0;
        Held().clear();
        KeyStateHooks::IsDown = [](int code) { return Held().count(code) > 0; };
        CursorHooks::GetMousePosition = [] { return Cursor(); };
        viewer.Right = comms::cVec3(1, 0, 0);
        comms::cRender::s_Viewer = &viewer;
        PrevLB = PrevRB = PrevMB = 0;
        Widgets::lPressed = false;
        GeneralPen::PenRadius = 20;
        GeneralPen::DeepDegree = 50;
        GeneralPen::SmoothDegree = 0.5f;
    }
    // dock and viewer are members of the fixture and die with it, so the global pointers to them
    // have to be cleared. The bindings go too, as AppOptions::Navi outlives the test.
    void TearDown() override {
        navi.Events.reset_class(&navi.Events);
        navi.ActiveEvent = -1;
        DockSpace::EmptyDock = nullptr;
        KeyStateHooks::IsDown = nullptr;
        CursorHooks::GetMousePosition = nullptr;
        comms::cRender::s_Viewer = nullptr;
        Widgets::lPressed = false;
    }
    // Appends to the list, so the first call gives index 0 and the next index 1, the numbers
    // ActiveEvent is compared with. Only the text is set; the key codes are left to Process.
    NaviEvent* Bind(const char* keys, int action) {
        auto* e = new NaviEvent;
        e->Combination.Assign(keys);
        e->ActionType = action;
        navi.Events.Add(e);
        return e;
    }
    // Replaces the whole set of held keys. Virtual keys are turned into key codes because the
    // IsDown hook is asked by code, and lPressed is kept in step with the left button, virtual key
    // 1.
    static void Hold(std::initializer_list<int> vks) {
        Held().clear();
        for (int vk : vks) Held().insert(GetCodeByVK(vk));
        Widgets::lPressed = Held().count(GetCodeByVK(1)) > 0;
    }
    // A pass with the pointer at (x, y) and exactly these keys held.
    bool Pass(float x, float y, std::initializer_list<int> vks, int key = 0) {
        Cursor() = comms::cVec2(x, y);
        Hold(vks);
        return navi.Process(key);
    }
    // Hover with nothing held, press the keys, then drag by (dx, dy).
    void Drag(std::initializer_list<int> vks, float dx, float dy) {
        // The empty pass makes the press in the second pass a new one. The movement comes in a
        // third pass, so it is measured from the point of the press. The first key in vks is
        // passed as the pressed key, so the list must not be empty.
        Pass(500, 400, {});
        Pass(500, 400, vks, *vks.begin());
        Pass(500 + dx, 400 + dy, vks);
    }

    NaviSystem& navi = AppOptions::Navi;
    DockSpace dock;
    comms::cFreeViewer viewer;
};

// From a radius of 20, a drag of 20 gives 40 and one of -10 gives 10. The two long drags end at
// the limits, 0.1 and 300.
TEST_F(NaviProcessTest, RadiusTweakDoublesPerRadiusOfDragAndIsClamped) {
    struct Case {
        float dx;
        float radius;
    } cases[] = {{20, 40}, {0, 20}, {-10, 10}, {-1000, 0.1f}, {5000, 300}};
    Bind("RMB", 18);
    for (const Case& c : cases) {
        GeneralPen::PenRadius = 20;
        navi.ActiveEvent = -1;
        Drag({2}, c.dx, 0);
        EXPECT_FLOAT_EQ(GeneralPen::PenRadius, c.radius) << c.dx;
    }
}

// The larger of the two distances decides. (20, 5) changes only the radius, while (5, 10) leaves
// it alone and lowers the depth by 10 / 20 = 0.5, to 49.5. Equal distances, as in (10, 10), count
// as vertical.
TEST_F(NaviProcessTest, PenParamsTweakFollowsTheMainDirectionOfTheDrag) {
    struct Case {
        float dx, dy;
        float radius, depth;
    } cases[] = {{20, 5, 40, 50}, {5, 10, 20, 49.5f}, {10, 10, 20, 49.5f}};
    Bind("RMB", 16);
    for (const Case& c : cases) {
        GeneralPen::PenRadius = 20;
        GeneralPen::DeepDegree = 50;
        navi.ActiveEvent = -1;
        Drag({2}, c.dx, c.dy);
        EXPECT_FLOAT_EQ(GeneralPen::PenRadius, c.radius) << c.dx << "," << c.dy;
        EXPECT_FLOAT_EQ(GeneralPen::DeepDegree, c.depth) << c.dx << "," << c.dy;
        EXPECT_FLOAT_EQ(GeneralPen::SmoothDegree, 0.5f);
    }
}

// The tweaks measure the drag against the pen's size, which is 0 here. Dividing by it would give
// NaN for no movement and infinity for 30 pixels, and either would stay in the pen settings. The
// binding still becomes active; only its effect is left out.
TEST_F(NaviProcessTest, APenOfNoScreenSizeTweaksNothing) {
    struct Case {
        int action;
        float dx, dy;
    } cases[] = {{18, 0, 0}, {20, 0, 0}, {20, 0, 30}, {21, 30, 0}, {17, 0, 30}};
    for (const Case& c : cases) {
        navi.Events.reset_class(&navi.Events);
        navi.ActiveEvent = -1;
        Bind("RMB", c.action);
        GeneralPen::PenRadius = 0;
        GeneralPen::Falloff = 0.25f;
        GeneralPen::ColorOpacity = 0.75f;
        GeneralPen::DeepDegree = 50;
        Drag({2}, c.dx, c.dy);
        EXPECT_EQ(navi.ActiveEvent, 0) << c.action;
        EXPECT_FLOAT_EQ(GeneralPen::PenRadius, 0) << c.action;
        EXPECT_FLOAT_EQ(GeneralPen::Falloff, 0.25f) << c.action;
        EXPECT_FLOAT_EQ(GeneralPen::ColorOpacity, 0.75f) << c.action;
        EXPECT_FLOAT_EQ(GeneralPen::DeepDegree, 50) << c.action;
    }
}

TEST_F(NaviProcessTest, FieldOfViewIsCappedAt179WithoutALowerLimit) {
    Bind("RMB", 9);
    viewer.FovDeg = 170;
    Drag({2}, 300, 300);
    EXPECT_FLOAT_EQ(viewer.FovDeg, 179);
    viewer.FovDeg = 10;
    // Ends the first drag's binding, so that the second drag starts from the 10 degrees just set.
    navi.ActiveEvent = -1;
    Drag({2}, -2000, -2000);
    // Even a very long drag back leaves the angle above 0, so it never turns zero or negative.
    EXPECT_LT(viewer.FovDeg, 1);
    EXPECT_GT(viewer.FovDeg, 0);
}

TEST_F(NaviProcessTest, TheBindingWithMoreHeldKeysWins) {
    NaviEvent* alt = Bind("ALT+LMB", 5);
    Bind("LMB", 0);
    ASSERT_EQ(navi.Events[0], alt);
    Pass(500, 400, {});
    EXPECT_TRUE(Pass(500, 400, {18, 1}, 1));
    EXPECT_EQ(navi.ActiveEvent, 0) << "two keys beat the later one-key binding";
    // Bind stored only text, so these codes were filled in by the passes, in the order the text
    // names them.
    EXPECT_EQ(alt->KeyCodes.NValues, 2);
    EXPECT_EQ(alt->KeyCodes[0], 18);
    EXPECT_EQ(alt->KeyCodes[1], 1);

    Pass(500, 400, {});
    // Control (17) is held instead of Alt, so ALT+LMB doesn't match and the one-key binding is
    // taken despite the extra key.
    EXPECT_TRUE(Pass(500, 400, {17, 1}, 1));
    EXPECT_EQ(navi.ActiveEvent, 1) << "mouse bindings accept extra modifiers";
}

// Space with Control held is refused, unlike a mouse binding, which would accept the extra key.
// Space alone is accepted.
TEST_F(NaviProcessTest, KeyboardBindingsNeedTheExactModifiers) {
    Bind("SPACE", 0);
    Pass(500, 400, {});
    EXPECT_FALSE(Pass(500, 400, {32, 17}, 32));
    EXPECT_EQ(navi.ActiveEvent, -1);
    EXPECT_TRUE(Pass(500, 400, {32}, 32));
    EXPECT_EQ(navi.ActiveEvent, 0);
    // Releasing the key ends the binding.
    Pass(500, 400, {});
    EXPECT_EQ(navi.ActiveEvent, -1);
}

TEST_F(NaviProcessTest, AMouseButtonStartsABindingOnlyInThePassItWentDown) {
    Bind("RMB", 5);
    Pass(500, 400, {});
    PrevRB = 1;  // already down at the previous pass
    EXPECT_FALSE(Pass(500, 400, {2}, 2));
    EXPECT_EQ(navi.ActiveEvent, -1);
    // With the button up in this pass, the next press counts as new again.
    Pass(500, 400, {});
    EXPECT_TRUE(Pass(500, 400, {2}, 2));
    EXPECT_EQ(navi.ActiveEvent, 0);
}

// A binding without keys must not match, although none of its keys is missing; otherwise the one
// at index 0 would act whenever nothing is held.
TEST_F(NaviProcessTest, NothingIsChosenOutsideTheViewOrWithoutKeys) {
    NaviEvent* keyless = Bind("", 0);
    Bind("NOSUCHKEY+RMB", 18);
    Pass(500, 400, {});
    EXPECT_FALSE(Pass(500, 400, {}, 0));
    EXPECT_EQ(navi.ActiveEvent, -1);
    EXPECT_EQ(keyless->KeyCodes.NValues, 0);
    // The part of the text that names no key is dropped: the binding acts on RMB alone.
    EXPECT_TRUE(Pass(500, 400, {2}, 2));
    EXPECT_EQ(navi.ActiveEvent, 1);

    navi.ActiveEvent = -1;
    Pass(500, 10, {});  // the strip above the view
    EXPECT_FALSE(Pass(500, 10, {2}, 2));
    EXPECT_EQ(navi.ActiveEvent, -1);
    DockSpace::EmptyDock = nullptr;  // no view at all
    Pass(500, 400, {});
    EXPECT_FALSE(Pass(500, 400, {2}, 2));

    // An acting binding that the list no longer holds is dropped.
    navi.ActiveEvent = 7;
    Pass(500, 400, {2});
    EXPECT_EQ(navi.ActiveEvent, -1);
}

}  // namespace
