/*
 * Keeps the application clock in file-level state that Acquire advances once per frame and the
 * getters read. Acquire turns the gap since the previous reading into a scaled frame time, adds it
 * to the running total and counts real time for the frame rate. Pauses, scale and Reset act on
 * that same state. Instances are separate stopwatches that share only the clock source, which also
 * supplies the date and time.
 */
#include "framework/platform/cTimer.h"

#include "framework/platform/cAudio.h"
#include "framework/platform/cInput.h"

#include <atomic>
#include <ctime>
#include <sys/time.h>

namespace comms {

namespace {

double SystemClock() {
    timeval now;
    gettimeofday(&now, nullptr);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_usec) * 0.000001;
}

cTimer::ClockFn s_Clock = SystemClock;

const char* const kWeekdays[] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
const char* const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                               "July",    "August",   "September", "October", "November", "December"};

// Keeps the last two digits with a leading zero: 7 gives "07" and 123 gives "23".
void AppendTwoDigits(cStr* text, int value) {
    text->Append(static_cast<char>('0' + value / 10 % 10), 1);
    text->Append(static_cast<char>('0' + value % 10), 1);
}

} // namespace

// The values worker threads read are atomics, so that they see one frame's value whole.
static std::atomic<float> cTimer_TimeSec{0};
static std::atomic<float> cTimer_TimeMs{0};
static double cTimer_DoubleTimeSec = 0;
static std::atomic<float> cTimer_FrameTimeSec{0};
static std::atomic<float> cTimer_FrameTimeMs{0};
static double cTimer_ClockTimeSecPreviousQuery = 0;
static float cTimer_TimeScale = 1;
static bool cTimer_UserPause = false;
static bool cTimer_SystemPause = false;
static std::atomic<float> cTimer_FramesPerSecond{0};
static int cTimer_FpsCycleFrame = -1;
static double cTimer_FpsCycleStartTimeSec = 0;
static double cTimer_FpsCyclePrevTimeSec = 0;
static cStr cTimer_LocalDate;
static cStr cTimer_LocalTime;

void cTimer::Acquire() {
    AcquireDateTime(&cTimer_LocalDate, &cTimer_LocalTime);
    double now = AcquireClockSeconds();
    // Zero marks that no reading has been taken, so the first frame lasts 0 and not the whole time
    // since the epoch.
    if (cTimer_ClockTimeSecPreviousQuery == 0) cTimer_ClockTimeSecPreviousQuery = now;
    bool paused = GetPause();
    // Moving the previous reading up to now makes a paused frame last 0 and keeps the paused time
    // from arriving as one long frame on resume.
    if (paused) cTimer_ClockTimeSecPreviousQuery = now;
    // With readings 10.0 and 10.5 and a scale of 2, the frame lasts 1.0 second.
    double frame = (now - cTimer_ClockTimeSecPreviousQuery) * cTimer_TimeScale;
    cTimer_ClockTimeSecPreviousQuery = now;

    cTimer_FrameTimeSec = static_cast<float>(frame);
    cTimer_FrameTimeMs = static_cast<float>(frame * 1000);
    // The total is summed in double and only then narrowed, so small frame times are not lost as
    // the total grows.
    cTimer_DoubleTimeSec += frame;
    cTimer_TimeSec = static_cast<float>(cTimer_DoubleTimeSec);
    cTimer_TimeMs = static_cast<float>(cTimer_DoubleTimeSec * 1000);

    if (cTimer_FpsCycleFrame == -1) {
        cTimer_FpsCycleFrame = 0;
        cTimer_FpsCycleStartTimeSec = cTimer_FpsCyclePrevTimeSec = AcquireClockSeconds();
    } else if (paused) {
        // The paused time is left out of the cycle.
        double t = AcquireClockSeconds();
        // Shifts the start so that the time already measured is kept. With start 10, previous 13
        // and now 20, the start becomes 17 and the cycle still holds 3 seconds.
        cTimer_FpsCycleStartTimeSec = t - (cTimer_FpsCyclePrevTimeSec - cTimer_FpsCycleStartTimeSec);
        cTimer_FpsCyclePrevTimeSec = t;
    } else {
        cTimer_FpsCycleFrame++;
        double t = AcquireClockSeconds();
        cTimer_FpsCyclePrevTimeSec = t;
        if (cTimer_FpsCycleFrame >= 100) {
            // Uses unscaled clock time, so the time scale does not change the rate: 100 frames in
            // 2 seconds give 50.
            cTimer_FramesPerSecond = static_cast<float>(100 / (t - cTimer_FpsCycleStartTimeSec));
            cTimer_FpsCycleStartTimeSec = t;
            cTimer_FpsCycleFrame = 0;
        }
    }
}

double cTimer::AcquireClockSeconds() { return s_Clock(); }

void cTimer::AcquireDateTime(cStr* date, cStr* time) {
    time_t seconds = static_cast<time_t>(AcquireClockSeconds());
    tm local;
    // On failure both texts keep their old values. tm_wday counts from Sunday as 0 while the table
    // starts on Monday, so (0 + 6) % 7 = 6 picks "Sunday" and 1 picks "Monday".
    if (!localtime_r(&seconds, &local)) return;
    time->Clear();
    AppendTwoDigits(time, local.tm_hour);
    time->Append(':', 1);
    AppendTwoDigits(time, local.tm_min);
    time->Append(':', 1);
    AppendTwoDigits(time, local.tm_sec);
    *date = cStr::Format("%s, %d%d %s %d", kWeekdays[(local.tm_wday + 6) % 7], local.tm_mday / 10,
                         local.tm_mday % 10, kMonths[local.tm_mon], local.tm_year + 1900);
}

float cTimer::GetTimeSec() { return cTimer_TimeSec; }
float cTimer::GetTimeMs() { return cTimer_TimeMs; }
float cTimer::GetFrameTimeSec() { return cTimer_FrameTimeSec; }
float cTimer::GetFrameTimeMs() { return cTimer_FrameTimeMs; }
float cTimer::GetFramesPerSecond() { return cTimer_FramesPerSecond; }
const cStr* cTimer::GetLocalDate() { return &cTimer_LocalDate; }
const cStr* cTimer::GetLocalTime() { return &cTimer_LocalTime; }
bool cTimer::GetPause() { return cTimer_SystemPause || cTimer_UserPause; }
bool cTimer::GetUserPause() { return cTimer_UserPause; }
bool cTimer::GetSystemPause() { return cTimer_SystemPause; }
float cTimer::GetTimeScale() { return cTimer_TimeScale; }
void cTimer::SetTimeScale(float scale) { cTimer_TimeScale = scale; }

void cTimer::SetUserPause(bool pause) {
    cTimer_UserPause = pause;
    // Passes the combined state, so clearing this flag while the system pause is set leaves the
    // audio paused.
    cAudio::SetPause(GetPause());
    if (GetPause()) cInput::StopVibrations();
}

void cTimer::SetSystemPause(bool pause) {
    cTimer_SystemPause = pause;
    cAudio::SetPause(GetPause());
    if (GetPause()) cInput::StopVibrations();
}

void cTimer::Reset() {
    // Restores the -1 and 0 markers, so the next Acquire yields a zero-length frame and opens a
    // new cycle. The pause flags, the time scale and the clock source keep their values.
    cTimer_FpsCycleFrame = -1;
    cTimer_ClockTimeSecPreviousQuery = 0;
    cTimer_DoubleTimeSec = 0;
    cTimer_TimeSec = 0;
    cTimer_TimeMs = 0;
    cTimer_FrameTimeSec = 0;
    cTimer_FrameTimeMs = 0;
    cTimer_FpsCycleStartTimeSec = 0;
    cTimer_FramesPerSecond = 0;
    cInput::StopVibrations();
}

void cTimer::SetClockSource(ClockFn clock) { s_Clock = clock ? clock : SystemClock; }

cTimer::cTimer(int numFrames) : NumFrames(numFrames > 0 ? numFrames : 1) {}

void cTimer::Begin() {
    if (StartSec != -1) return;
    StartSec = AcquireClockSeconds();
    // Set only when the batch is empty, so it stays at the start of the batch's first run.
    if (Samples.Count() == 0) FirstStartSec = StartSec;
}

bool cTimer::End() {
    if (StartSec == -1) return false;
    Samples.Add(AcquireClockSeconds() - StartSec);
    StartSec = -1;
    // Until the batch is full, AvgSec and AvgMs keep the previous batch's result. With NumFrames
    // 3, runs of 2, 4 and 6 ms publish 4 ms on the third End, and the samples are then dropped.
    if (Samples.Count() < NumFrames) return false;
    double sum = 0;
    for (int i = 0; i < Samples.Count(); i++) sum += Samples[i];
    double average = sum / Samples.Count();
    AvgSec = static_cast<float>(average);
    AvgMs = static_cast<float>(average * 1000);
    Samples.SetCount(0);
    return true;
}

} // namespace comms
