/// Hooks that start-up and the frame step call and that have nothing to do in this build, plus
/// the request-timing table of the per-texel storage.
#pragma once

void InitMutexSet();
void StepShr();
void SetFatTex();

struct BenchmarkState {
    static void Start() {}
    static void End() {}
    /// Returns `value` unchanged.
    static float Report(const char* label, float value) { (void)label; return value; }
};

/// Request counts by size class (rows) and duration class (columns).
extern int sztime[14][10];
/// Sets every counter of `sztime` to 0.
void InitSZTM();
/// Counts one request: the row halves 32,768 until it is not above `size` (at most 13 times),
/// the column divides 1 by 5 until it is not above `seconds` (at most 9 times, 0 from 1 s).
void addsztm(int size, float seconds);

/// Frames the modal loop still waits before its one-time action.
extern int ModalLoopCountdown;
/// True when `ModalLoopCountdown` is 0, else counts it down and returns false.
bool onetime1();
