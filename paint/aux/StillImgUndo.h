/// The reference pictures' state as three (length, text) blocks, shared by the scene chunk
/// "STIL" and the undo record "SIMG" (`StillImgUndo`).
#pragma once

#include "ui/tools/UndoMaster.h"

class BinStream;

/// Writes each slot's XML text with its terminating zero, after its 32-bit length.
void WriteStillBlocks(BinStream& stream);
/// Reads three blocks into the slots. Blocks that claim more than the stream holds, lack their
/// terminating zero or do not parse are refused with one log line naming `what`, and no slot
/// changes.
bool ReadStillBlocks(BinStream& stream, const char* what);

class StillImgUndo : public BasicUndoMaker {
public:
    unsigned int GetMagic() override { return UndoMaster::Tag("SIMG"); }
    /// Puts the three slots back; no record of the state it replaces.
    void Undo(BinStream& stream) override;
    /// Records the three slots.
    static void Drop();
};
