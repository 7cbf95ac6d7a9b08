/// `ReduxThread`: the sampling records of the context reduction's threads (`RTH`, record 0 for
/// the thread that drives the reduction, the others for workers), and the worker body.
#pragma once

#include <atomic>

struct TriangulationContext;

struct ReduxThread {
    unsigned long Handle = 0;
    TriangulationContext* Context = nullptr;
    std::atomic<bool> Stop{false};
    std::atomic<bool> Idle{true};   // set while the worker waits for permission to sample
    int BestFrom = -1;              // would disappear into BestTo
    int BestTo = -1;
    float BestCost = 10000;         // 10000 when none was seen
    std::atomic<int> Passes{0};     // sampling passes since the last resume

    /// Records in use (1 + the workers).
    static inline int NThreads = 0;
    /// Workers may sample.
    static inline std::atomic<bool> Allow{false};

    /// Resets every record in use and lets the workers sample.
    static void Resume();
    /// Stops the workers' sampling after at least 50 passes over all records; the cheapest
    /// collapse seen (from, to) and its cost, 10000 when none.
    static float GetBest(int& from, int& to);
};

extern ReduxThread RTH[32];
/// Progress marker of `CollapseSomeEdgeMT` (0 entered ... 12 returning), for a debugger.
extern std::atomic<int> mt_stage;

/// Worker body on a `ReduxThread` record: samples random live faces while `Allow` is set, spins
/// otherwise, returns when `Stop` is set (after one pass).
void ReduxWorkThread(void* record);
