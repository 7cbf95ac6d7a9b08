/// The surface modificator's stroke-continuation state and its 580-byte block at the start of
/// the surface records: written from the recording sources for a new step and from the
/// replaying sources while an undo or redo is replayed, and copied back field by field.
#pragma once

#include "ui/tools/ModificatorState.h"

class BinStream;

/// The continuation fields beyond the per-frame ones; the modificator class derives from it.
/// The S arrays hold one entry per symmetry copy.
struct SurfaceStrokeState : SurfaceModificatorState {
    static constexpr int kCopies = 8;
    static inline comms::cVec3 PrevPrevPos = comms::cVec3::Zero, CenterPos = comms::cVec3::Zero;
    static inline comms::cVec3 PrevPrevPosS[kCopies] = {}, PrevPosS[kCopies] = {}, CurrPosS[kCopies] = {},
                               CenterPosS[kCopies] = {};
    static inline float PrevStartU = 0, StartU = 0;
    static inline float PrevStartUS[kCopies] = {}, StartUS[kCopies] = {};
    static inline comms::cVec3 PrevN = comms::cVec3::Zero;
    static inline comms::cVec3 PrevNS[kCopies] = {};
};

/// One block as read from a record, in table order.
struct StrokeStateBlock {
    static constexpr int kSize = 580;
    float R = 0;
    comms::cVec3 PrevPrev, Prev, Curr, Center;
    comms::cVec3 PrevPrevS[8], PrevS[8], CurrS[8], CenterS[8];
    float StartU = 0;
    float StartUS[8] = {};
    comms::cVec3 N;
    comms::cVec3 NS[8];

    /// Writes the block from the modificator state (the replaying sources while a replay flag
    /// of the undo manager is set).
    static void Write(BinStream& stream);
    /// Reads a block; missing bytes read as 0.
    void Read(BinStream& stream);
    /// Copies the block back into `PrevR`, `PrevPrevPos`, `PrevPos`, `CurrPos`, `CenterPos`, the
    /// four S arrays, `StartU`, `StartUS`, `PrevN`, `PrevNS`.
    void Restore() const;
};
