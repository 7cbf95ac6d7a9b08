/*
 * Drives the frame clock and the profiling timers with a hand-moved time source, so most durations
 * are exact and nothing has to wait. A test advances s_Now and then calls Acquire, which turns the
 * difference into frame time, total time and frame rate. Clock source, time scale and pauses are
 * static state of cTimer, so the fixture sets them before each test and puts them back afterwards.
 */
#include "framework/platform/cAudio.h"
#include "framework/platform/cTimer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

using comms::cTimer;

namespace {

double s_Now;
double FakeClock() { return s_Now; }

class Clock : public ::testing::Test {
protected:
    // The fake source goes in first, so that a clock read by the calls after it sees 1000 and not
    // the wall clock.
    void SetUp() override {
        s_Now = 1000.0;
        cTimer::SetClockSource(FakeClock);
        cTimer::Reset();
        cTimer::SetTimeScale(1);
        cTimer::SetUserPause(false);
        cTimer::SetSystemPause(false);
    }
    void TearDown() override {
        cTimer::SetUserPause(false);
        cTimer::SetSystemPause(false);
        cTimer::SetTimeScale(1);
        cTimer::Reset();
        // A null source brings back the system clock.
        cTimer::SetClockSource(nullptr);
    }

    // Time moves before each Acquire, so each of the frames lasts the given number of seconds.
    static void Frames(int count, double seconds) {
        for (int i = 0; i < count; i++) {
            s_Now += seconds;
            cTimer::Acquire();
        }
    }
};

} // namespace

TEST_F(Clock, TheFirstFrameLastsNothing) {
    // The first call only sets the starting point, so the 1000 already on the clock doesn't count
    // as elapsed time.
    cTimer::Acquire();
    EXPECT_EQ(cTimer::GetFrameTimeSec(), 0.0f);
    EXPECT_EQ(cTimer::GetTimeSec(), 0.0f);
    Frames(1, 0.25);
    EXPECT_FLOAT_EQ(cTimer::GetFrameTimeSec(), 0.25f);
    EXPECT_FLOAT_EQ(cTimer::GetFrameTimeMs(), 250.0f);
    EXPECT_FLOAT_EQ(cTimer::GetTimeMs(), 250.0f);
}

TEST_F(Clock, TheTimeScaleStretchesFramesButNotTheFrameRate) {
    cTimer::Acquire();
    cTimer::SetTimeScale(0);
    Frames(100, 0.01);
    EXPECT_EQ(cTimer::GetTimeSec(), 0.0f);
    // The rate comes from unscaled time: 100 frames in 1 second give 100, although the scaled
    // clock stood still.
    EXPECT_NEAR(cTimer::GetFramesPerSecond(), 100.0f, 0.01f);
    cTimer::SetTimeScale(2);
    Frames(1, 0.5);
    // Half a second at scale 2 adds one second, and the frames at scale 0 added none.
    EXPECT_FLOAT_EQ(cTimer::GetTimeSec(), 1.0f);
}

TEST_F(Clock, FramesPerSecondChangeOncePerHundredFrames) {
    cTimer::Acquire();
    // The rate is worked out once 100 frames are complete, so it is still 0 after 99. The
    // hundredth closes 2 seconds and gives 100 / 2 = 50. The next hundred take 1 second, and 50
    // stays in place until the last of them.
    Frames(99, 0.02);
    EXPECT_EQ(cTimer::GetFramesPerSecond(), 0.0f);
    Frames(1, 0.02);
    EXPECT_NEAR(cTimer::GetFramesPerSecond(), 50.0f, 0.01f);
    Frames(99, 0.01);
    EXPECT_NEAR(cTimer::GetFramesPerSecond(), 50.0f, 0.01f);
    Frames(1, 0.01);
    EXPECT_NEAR(cTimer::GetFramesPerSecond(), 100.0f, 0.01f);
}

TEST_F(Clock, APauseAddsNoTimeAndDoesNotLowerTheFrameRate) {
    cTimer::Acquire();
    Frames(50, 0.02);
    float before = cTimer::GetTimeSec();
    cTimer::SetSystemPause(true);
    EXPECT_TRUE(cTimer::GetPause());
    // These frames span 300 seconds. Were they counted, the rate would fall far below 1; the 100
    // unpaused frames take 2 seconds, which gives 50.
    Frames(10, 30.0);
    EXPECT_EQ(cTimer::GetTimeSec(), before);
    EXPECT_EQ(cTimer::GetFrameTimeSec(), 0.0f);
    cTimer::SetSystemPause(false);
    Frames(50, 0.02);
    EXPECT_NEAR(cTimer::GetTimeSec(), before + 1.0f, 1e-4);
    EXPECT_NEAR(cTimer::GetFramesPerSecond(), 50.0f, 0.5f);

    cTimer::SetUserPause(true);
    EXPECT_TRUE(cTimer::GetUserPause());
    // The two pauses are separate flags, and GetPause is true when either is set.
    EXPECT_FALSE(cTimer::GetSystemPause());
    EXPECT_TRUE(cTimer::GetPause());
}

namespace {
bool s_DevicePaused;
// Implements the whole device interface with empty answers and records just the last pause state
// it was sent.
class PauseDevice : public comms::cAudio::Device {
public:
    void Release() override {}
    void Update() override {}
    int AddSound(const char*, bool) override { return -1; }
    void FreeSound(int) override {}
    void FreeSounds() override {}
    comms::cAudio::SoundInfo GetSoundInfo(int) override { return {}; }
    int Play(int, float, const comms::cVec3&, float) override { return -1; }
    void Stop(int, int) override {}
    void Stop() override {}
    void SetPause(bool paused) override { s_DevicePaused = paused; }
    void SetListener(const comms::cVec3&, const comms::cVec3&) override {}
    bool SetArgs(int, int, float, const comms::cVec3&, float) override { return false; }
    float SetEffects(float v) override { return v; }
};
} // namespace

TEST_F(Clock, PausesReachTheAudioService) {
    comms::cAudio_Instance = new PauseDevice;
    cTimer::SetUserPause(true);
    EXPECT_TRUE(s_DevicePaused);
    cTimer::SetSystemPause(true);
    // Ending the user pause while the system pause still holds must not resume the sound: the
    // device follows the combined state, not the latest call.
    cTimer::SetUserPause(false);
    EXPECT_TRUE(s_DevicePaused);
    cTimer::SetSystemPause(false);
    EXPECT_FALSE(s_DevicePaused);
    comms::cAudio::Free();
}

TEST_F(Clock, DateAndTimeAreWrittenWithTwoDigits) {
    const char* saved = std::getenv("TZ");
    // The value is copied because the setenv call below may invalidate the pointer from getenv.
    std::string old = saved ? saved : "";
    // A fixed zone makes the expected texts independent of the machine; tzset makes the C library
    // take over the change.
    setenv("TZ", "UTC", 1);
    tzset();
    // The half second is dropped, not rounded up, so the time ends in 03.
    s_Now = 1420448643.5;  // Monday, 5 January 2015, 09:04:03 UTC
    cTimer::Acquire();
    EXPECT_STREQ(cTimer::GetLocalDate()->m_Str, "Monday, 05 January 2015");
    EXPECT_STREQ(cTimer::GetLocalTime()->m_Str, "09:04:03");
    s_Now = 1451606399.0;  // Thursday, 31 December 2015, 23:59:59 UTC
    cTimer::Acquire();
    EXPECT_STREQ(cTimer::GetLocalDate()->m_Str, "Thursday, 31 December 2015");
    EXPECT_STREQ(cTimer::GetLocalTime()->m_Str, "23:59:59");
    if (saved) setenv("TZ", old.c_str(), 1); else unsetenv("TZ");
    tzset();
}

TEST_F(Clock, TheWallClockHasMicroseconds) {
    cTimer::SetClockSource(nullptr);
    double a = cTimer::AcquireClockSeconds();
    // The fake clock stands at 1000, so a value this large can only come from the system clock.
    // The 2 second margin below covers the whole-second resolution of std::time.
    EXPECT_GT(a, 1.5e9);
    EXPECT_NEAR(a, static_cast<double>(std::time(nullptr)), 2.0);
}

TEST_F(Clock, ProfilingTimersAverageEachBatch) {
    cTimer timer(3);
    EXPECT_FALSE(timer.End());  // nothing open
    EXPECT_EQ(timer.Samples.Count(), 0);
    const double durations[] = {0.010, 0.020, 0.060};
    for (int i = 0; i < 3; i++) {
        timer.Begin();
        s_Now += durations[i];
        // End returns true only for the call that completes the batch. The average is then (10 +
        // 20 + 60) / 3 = 30 ms, and the samples are emptied for the next batch.
        EXPECT_EQ(timer.End(), i == 2);
    }
    EXPECT_NEAR(timer.AvgSec, 0.03f, 1e-6);
    EXPECT_NEAR(timer.AvgMs, 30.0f, 1e-3);
    EXPECT_EQ(timer.Samples.Count(), 0);
}

TEST_F(Clock, ASecondBeginKeepsTheFirstStart) {
    cTimer timer(1);
    timer.Begin();
    double start = timer.StartSec;
    s_Now += 1;
    // A Begin on a timer that is already open changes nothing, so End measures 1 + 1 = 2 seconds
    // from the first one.
    timer.Begin();
    EXPECT_EQ(timer.StartSec, start);
    EXPECT_EQ(timer.FirstStartSec, start);
    s_Now += 1;
    EXPECT_TRUE(timer.End());
    EXPECT_FLOAT_EQ(timer.AvgSec, 2.0f);
    // A StartSec of -1 marks the timer as not open.
    EXPECT_EQ(timer.StartSec, -1);
}

TEST_F(Clock, ABatchSizeBelowOneCountsAsOne) {
    for (int size : {0, -4}) {
        cTimer timer(size);
        EXPECT_EQ(timer.NumFrames, 1);
        timer.Begin();
        // With a batch of one, each End completes a batch; the second round shows that the timer
        // can be used again.
        EXPECT_TRUE(timer.End());
        timer.Begin();
        EXPECT_TRUE(timer.End());
    }
}
