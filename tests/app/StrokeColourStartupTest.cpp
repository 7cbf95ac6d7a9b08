// The frame step's voxel-tool step as the program's start-up wires it: the stroke colour that the
// trajectory latched is forgotten on a frame whose stroke has the left button up, and kept while
// the button is held, so that a new stroke takes its colour afresh.
#include "app/Startup.h"
#include "paint/brush/Trajectory.h"
#include "ui/tools/FrameHooks.h"
#include "ui/tools/PenFrameState.h"

#include <gtest/gtest.h>

namespace {

TEST(StrokeColourStartup, TheLatchedStrokeColourIsForgottenOnceTheButtonIsUp) {
    InstallStartupHooks();
    ASSERT_NE(FrameStepHooks::ProcessMCAutomate, nullptr);
    const struct {
        bool held;
        float alpha;  // of the stroke colour after the step
    } frames[] = {{true, 1}, {true, 1}, {false, 0}, {false, 0}};
    fcolor0 = comms::cVec4(0.2f, 0.4f, 0.6f, 1);
    for (const auto& f : frames) {
        PenFrameState::LMB = f.held;
        FrameStepHooks::ProcessMCAutomate();
        EXPECT_EQ(fcolor0.w, f.alpha) << (f.held ? "held" : "up");
    }
    EXPECT_EQ(fcolor0.x, 0);
    PenFrameState::LMB = false;
}

}  // namespace
