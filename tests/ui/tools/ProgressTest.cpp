// The progress display of long operations: at most one frame every 500 ms, none while the clock
// is paused or after a crash, and a bar clamped to the box.
#include "framework/platform/cTimer.h"
#include "framework/render/cRecordingDevice.h"
#include "framework/render/cRender.h"
#include "ui/tools/BasicTool.h"
#include "ui/tools/StoredToolData.h"

#include <gtest/gtest.h>

namespace {

double Now = 1000;  // wall-clock seconds

class ProgressTest : public ::testing::Test {
protected:
    void SetUp() override {
        device = new comms::cRecordingDevice;
        comms::cRender::SetInstance(device);
        ASSERT_TRUE(comms::cRender::Init(nullptr, 0));
        comms::cTimer::SetClockSource([] { return Now; });
        comms::cRender::BeginFrame();
        PrevTime = -1;
        InPoorState = false;
    }
    void TearDown() override {
        comms::cTimer::SetClockSource(nullptr);
        comms::cTimer::SetSystemPause(false);
        comms::cRender::Free(true);
    }
    int Frames() const { return device->CountCalls("EndFrame"); }
    comms::cRecordingDevice* device = nullptr;
};

TEST_F(ProgressTest, DrawsAtMostEveryHalfSecond) {
    Now = 1000;
    BasicTool::ShowProgress(1, 10, "Baking");
    EXPECT_EQ(Frames(), 0);  // the first call only starts the clock
    Now = 1000.499;
    BasicTool::ShowProgress(2, 10, "Baking");
    EXPECT_EQ(Frames(), 0);
    Now = 1000.5;
    BasicTool::ShowProgress(3, 10, "Baking");
    EXPECT_EQ(Frames(), 1);
    Now = 1000.7;
    BasicTool::ShowProgress(4, 10, "Baking");
    EXPECT_EQ(Frames(), 1);
}

TEST_F(ProgressTest, PausedClockOrCrashSaveDrawsNothing) {
    Now = 1000;
    BasicTool::ShowProgress(0, 0, nullptr);
    comms::cTimer::SetSystemPause(true);
    Now = 1002;
    BasicTool::ShowProgress(1, 2, nullptr);
    EXPECT_EQ(Frames(), 0);
    comms::cTimer::SetSystemPause(false);
    InPoorState = true;
    Now = 1003;
    BasicTool::ShowProgress(1, 2, nullptr);
    EXPECT_EQ(Frames(), 0);
    InPoorState = false;
    Now = 1003.2;  // the crash-state call still counted as an update
    BasicTool::ShowProgress(1, 2, nullptr);
    EXPECT_EQ(Frames(), 0);
    Now = 1003.6;
    BasicTool::ShowProgress(1, 0, nullptr);
    EXPECT_EQ(Frames(), 1);
}

} // namespace
