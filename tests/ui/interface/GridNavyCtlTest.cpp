// The 2D grid's navigation acceptor: turns that snap to steps of pi / 8 while Shift is held and
// keep the unrounded sum, moves against x and along y, scale gestures and the reset.
#include "ui/interface/GridNavigator.h"

#include "framework/platform/KeyState.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

bool shiftHeld = false;

class GridNavyCtlTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedKeys = KeyStateHooks::IsDown;
        KeyStateHooks::IsDown = [](int) { return shiftHeld; };
        shiftHeld = false;
        GNC_.tex_reset();
    }
    void TearDown() override {
        GNC_.tex_reset();
        KeyStateHooks::IsDown = savedKeys;
    }
    bool (*savedKeys)(int) = nullptr;
};

TEST_F(GridNavyCtlTest, ShiftSnapsTheShownAngleAndKeepsTheSum) {
    const float step = float(M_PI) / 8;
    struct Case {
        bool shift;
        float turn, angle, shown;
    } cases[] = {
        {true, 0.1f, 0.1f, 0},          // 0.1 is nearer 0 than pi / 8
        {true, 0.1f, 0.2f, step},        // 0.2 rounds up to 0.3927
        {true, 0.1f, 0.3f, step},
        {false, 0.1f, 0.4f, 0.4f},       // released: the sum, not a step
        {true, -0.6f, -0.2f, -step},
        {true, 0.2f, 0.0f, 0},
    };
    for (const Case& c : cases) {
        shiftHeld = c.shift;
        GNC_.tex_rotate(100, 100, c.turn);
        EXPECT_NEAR(Grid_Angle, c.angle, 1e-6f);
        EXPECT_NEAR(Grid_AngleD, c.shown, 1e-6f);
    }
}

TEST_F(GridNavyCtlTest, MovesScalesAndResets) {
    GNC_.tex_translate(5, 3);
    GNC_.tex_translate(1, -1);
    EXPECT_FLOAT_EQ(Grid_trX, -6);
    EXPECT_FLOAT_EQ(Grid_trY, 2);
    GNC_.tex_scale(10, 20, 0.5f, 7);
    EXPECT_FLOAT_EQ(Grid_Scale, 0.5f);
    GNC_.tex_scale(0, 0, 3, 0);
    EXPECT_FLOAT_EQ(Grid_Scale, 1.5f);
    GNC_.tex_rotate(0, 0, 1);
    GNC_.tex_reset();
    EXPECT_EQ(Grid_Scale, 1);
    EXPECT_EQ(Grid_trX, 0);
    EXPECT_EQ(Grid_trY, 0);
    EXPECT_EQ(Grid_Angle, 0);
    EXPECT_EQ(Grid_AngleD, 0);
    // The acceptor is what the grid navigator's buttons are given.
    NavyAcceptor* acceptor = &GNC_;
    acceptor->tex_scale(0, 0, 2, 0);
    EXPECT_FLOAT_EQ(Grid_Scale, 2);
}

} // namespace
