// One nested frame: the open frame is shown, exactly one frame of the frame step runs, and a
// new frame is open for the caller.
#include "framework/render/SkipFrame.h"
#include "tests/framework/render/FacadeFixture.h"

namespace {

int s_Frames = 0, s_Checks = 0;

class SkipFrameTest : public FacadeFixture {};

TEST_F(SkipFrameTest, RunsOneFrameBetweenEndAndBegin) {
    RenderSystemHooks::s_Hooks.SetFramesToRun = [](int n) { s_Frames = n; };
    RenderSystemHooks::s_Hooks.FramesDone = [] {
        ++s_Checks;
        if (s_Frames == 0) return true;
        --s_Frames;
        return false;
    };
    comms::cRender::BeginFrame();
    device->ClearCalls();
    SkipFrame();
    EXPECT_EQ(s_Checks, 2) << "one frame, then the loop ends";
    ASSERT_EQ(device->Calls.size(), 2u);
    EXPECT_EQ(device->Calls[0].Name, "EndFrame");
    EXPECT_EQ(device->Calls[1].Name, "BeginFrame");
    comms::cRender::EndFrame();
}

TEST_F(SkipFrameTest, WithoutTheFrameStepTheFrameIsStillRenewed) {
    comms::cRender::BeginFrame();
    device->ClearCalls();
    SkipFrame();
    ASSERT_EQ(device->Calls.size(), 2u);
    EXPECT_EQ(device->Calls[1].Name, "BeginFrame");
    comms::cRender::EndFrame();
}

} // namespace
