// The progress of packing and unpacking packages: a fraction shows as its step of 50 on the tool
// framework's progress bar, once per step, however often the same step is reported. The clock
// moves a second per read, so that every progress call the bar gets is drawn.
#include "ui/interface/DropHandlers.h"

#include "framework/platform/cTimer.h"
#include "framework/render/cRecordingDevice.h"
#include "framework/render/cRender.h"
#include "framework/render/cVertex.h"
#include "tests/framework/render/RecordedGeometry.h"
#include "ui/tools/BasicTool.h"
#include "ui/tools/StoredToolData.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The colour of the bar's filled part.
constexpr unsigned kBarColour = 0xFF00FF00u;

class ZipProgress : public ::testing::Test {
protected:
    void SetUp() override {
        device = new comms::cRecordingDevice;
        comms::cRender::SetInstance(device);
        ASSERT_TRUE(comms::cRender::Init(nullptr, 0));
        comms::cTimer::SetClockSource([] {
            static double now = 1000;
            return now += 1.0;
        });
        comms::cRender::BeginFrame();
        InPoorState = false;
        // The first progress call only starts the clock.
        PrevTime = -1;
        BasicTool::ShowProgress(0, 0, nullptr);
    }
    void TearDown() override {
        comms::cTimer::SetClockSource(nullptr);
        comms::cRender::Free(true);
    }
    // The frames that `show` draws, and the width of the bar's filled part in the last of them
    // (-1 when none shows).
    struct Drawn {
        int Frames = 0;
        float Bar = -1;
    };
    template <class Show> Drawn Shown(Show show) {
        device->ClearCalls();
        show();
        Drawn d;
        d.Frames = device->CountCalls("EndFrame");
        float left = 1e9f, right = -1e9f;
        for (const auto* draw : DrawsOf(*device))
            for (const auto& v : VerticesOf<comms::cVertex::PositionColoredTextured2>(*draw))
                if (v.Color == kBarColour) left = std::min(left, v.Pos.x), right = std::max(right, v.Pos.x);
        if (right >= left) d.Bar = right - left;
        return d;
    }
    comms::cRecordingDevice* device = nullptr;
};

TEST_F(ZipProgress, EachNewStepOfFiftyIsShownOnceAndTheWholeFractionFillsTheBar) {
    struct Case {
        float fraction;
        int step;  // the step shown, -1 for none
    };
    // Fractions exact in binary, so that the step is the plain product truncated.
    const Case cases[] = {
        {0.5f, 25},       {0.5f, -1},  {0.5078125f, -1}, {0.53125f, 26},
        {1.0f, 50},       {1.0f, -1},  {1.0f, -1},       {0.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fraction);
        const Drawn zip = Shown([&] { _ZipProgress(c.fraction); });
        if (c.step < 0) {
            EXPECT_EQ(zip.Frames, 0) << "the same step is drawn again";
            continue;
        }
        EXPECT_EQ(zip.Frames, 1);
        const Drawn want = Shown([&] { BasicTool::ShowProgress(c.step, 50, nullptr); });
        ASSERT_GT(want.Bar, 0);
        EXPECT_EQ(zip.Bar, want.Bar) << "not the bar of step " << c.step << " of 50";
    }
    // The whole fraction shows the bar full: step 49 is narrower.
    const Drawn full = Shown([] { BasicTool::ShowProgress(50, 50, nullptr); });
    const Drawn almost = Shown([] { BasicTool::ShowProgress(49, 50, nullptr); });
    EXPECT_GT(full.Bar, almost.Bar);
}

} // namespace
