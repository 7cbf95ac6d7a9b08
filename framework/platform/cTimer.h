/// `comms::cTimer`: as a static service the application clock, advanced once per frame (scaled
/// time, frame duration, frames per second, local date and time, pauses); as an instance a
/// profiling timer whose Begin/End pairs publish their average duration every `NumFrames` runs.
/// Worker threads may read the clock's time values; everything else is main-thread only.
#pragma once

#include "ClassEngine/containers/cList.h"
#include "framework/core/cStr.h"

namespace comms {

class cTimer {
public:
    /// Advances the clock by one frame: the first frame and paused frames last 0, frame times
    /// are scaled, frames per second are measured in cycles of 100 unpaused frames.
    static void Acquire();
    /// Wall-clock seconds since the epoch, with microseconds.
    static double AcquireClockSeconds();
    /// The local date ("Monday, 05 January 2015") and time ("09:04:03") of the current second.
    static void AcquireDateTime(cStr* date, cStr* time);
    static float GetTimeSec();
    static float GetTimeMs();
    static float GetFrameTimeSec();
    static float GetFrameTimeMs();
    /// Of the last complete cycle; 0 until one completes.
    static float GetFramesPerSecond();
    /// The texts of the last `Acquire`.
    static const cStr* GetLocalDate();
    static const cStr* GetLocalTime();
    static bool GetPause();
    static bool GetUserPause();
    static bool GetSystemPause();
    static float GetTimeScale();
    static void SetTimeScale(float scale);
    /// The pause flags tell the audio service whether anything is paused and stop controller
    /// vibrations when a pause is set.
    static void SetUserPause(bool pause);
    static void SetSystemPause(bool pause);
    /// Back to the state before the first `Acquire`.
    static void Reset();

    /// Test seam: the wall clock that every reading uses (null restores the system clock).
    using ClockFn = double (*)();
    static void SetClockSource(ClockFn clock);

    /// A profiling timer publishing every `numFrames` runs (0 or less counts as 1).
    explicit cTimer(int numFrames);
    /// Opens an interval; nothing while one is open.
    void Begin();
    /// Closes the interval; true when this completed a batch and `AvgMs`/`AvgSec` are fresh.
    bool End();

    float AvgMs = 0;
    float AvgSec = 0;
    cList<double> Samples;
    /// -1 while no interval is open.
    double StartSec = -1;
    double FirstStartSec = 0;
    int NumFrames = 1;
};

} // namespace comms
