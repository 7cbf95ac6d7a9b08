/// The parallel face passes: the record of one part of a threaded pass (`PMS_Task`), its thread
/// routine, and the slot of the per-face operation of a pass over the faces under the pen.
#pragma once

/// One part of a pass over all faces (kind 0) or the dirty faces (kind 1).
struct PMS_Task {
    unsigned long long Thread;
    int Type;
    /// The number of parts, also the stride between the faces of one part.
    int NumParts;
    int PartIndex;
    void (*Operation)(int);
    float ProgressStart;
    /// Non-zero for part 0 only: only the calling thread shows progress.
    float ProgressRange;
    bool Done;
};

/// The parts of one pass: the pass never runs more.
constexpr int kMaxPassParts = 32;

/// Runs the part of one record; the start routine of the worker threads, called directly for
/// part 0.
void PMS_TaskThreadProc(void* task);

class pmapp {
public:
    /// The per-face operation of the current pass over the faces under the pen.
    static inline void (*What)(int) = nullptr;
    /// Calls `What` with the face at `position` of the near-face list.
    static void Apply(int position);
};
