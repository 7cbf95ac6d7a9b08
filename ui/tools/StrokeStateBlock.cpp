// The stroke-continuation block of the surface records.
#include "ui/tools/StrokeStateBlock.h"

#include "ui/tools/UndoMaster.h"
#include "ui/tools/UndoStreamValues.h"

namespace {

using M = SurfaceStrokeState;
constexpr int kCopies = SurfaceStrokeState::kCopies;

// Taking the array by reference fixes its length at kCopies, so a block cannot be written with a
// different number of entries.
void WriteCopies(BinStream& s, const comms::cVec3 (&v)[kCopies]) {
    for (const comms::cVec3& p : v) WriteUndoVec3(s, p);
}

void ReadCopies(BinStream& s, comms::cVec3 (&v)[kCopies]) {
    for (comms::cVec3& p : v) p = ReadUndoVec3(s);
}

} // namespace

// The layout is 145 four-byte values, 580 bytes: 1 radius, 12 for the single positions, 96 for
// their copies, 9 start values and 27 for the normals.
void StrokeStateBlock::Write(BinStream& s) {
    const bool replay = UndoMaster::RedoMode || UndoMaster::SubstRedo;
    // A new step stores the state one position back: PrevPrevPos fills two slots and PrevPos takes
    // the place of CurrPos. During a replay the present values are stored instead.
    WriteUndoFloat(s, replay ? M::Radius : M::PrevR);
    WriteUndoVec3(s, M::PrevPrevPos);
    WriteUndoVec3(s, replay ? M::PrevPos : M::PrevPrevPos);
    WriteUndoVec3(s, replay ? M::CurrPos : M::PrevPos);
    WriteUndoVec3(s, M::CenterPos);
    WriteCopies(s, M::PrevPrevPosS);
    WriteCopies(s, replay ? M::PrevPosS : M::PrevPrevPosS);
    WriteCopies(s, replay ? M::CurrPosS : M::PrevPosS);
    WriteCopies(s, M::CenterPosS);
    WriteUndoFloat(s, M::PrevStartU);
    for (float u : M::PrevStartUS) WriteUndoFloat(s, u);
    WriteUndoVec3(s, M::PrevN);
    WriteCopies(s, M::PrevNS);
}

// The block has no tags, so the order must mirror Write exactly.
void StrokeStateBlock::Read(BinStream& s) {
    R = ReadUndoFloat(s);
    PrevPrev = ReadUndoVec3(s);
    Prev = ReadUndoVec3(s);
    Curr = ReadUndoVec3(s);
    Center = ReadUndoVec3(s);
    ReadCopies(s, PrevPrevS);
    ReadCopies(s, PrevS);
    ReadCopies(s, CurrS);
    ReadCopies(s, CenterS);
    StartU = ReadUndoFloat(s);
    for (float& u : StartUS) u = ReadUndoFloat(s);
    N = ReadUndoVec3(s);
    ReadCopies(s, NS);
}

// The radius goes to PrevR and the start values to StartU and StartUS, whichever sources Write
// took them from.
void StrokeStateBlock::Restore() const {
    M::PrevR = R;
    M::PrevPrevPos = PrevPrev;
    M::PrevPos = Prev;
    M::CurrPos = Curr;
    M::CenterPos = Center;
    for (int i = 0; i < kCopies; ++i) {
        M::PrevPrevPosS[i] = PrevPrevS[i];
        M::PrevPosS[i] = PrevS[i];
        M::CurrPosS[i] = CurrS[i];
        M::CenterPosS[i] = CenterS[i];
        M::StartUS[i] = StartUS[i];
        M::PrevNS[i] = NS[i];
    }
    M::StartU = StartU;
    M::PrevN = N;
}
