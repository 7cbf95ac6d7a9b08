/// The surface undo makers of paint strokes: `SurfaceUndo` ("MESH", the faces a stroke or a
/// layer operation touched, from the per-stroke face backups), `PlanePicUndo` ("SUPL", the
/// changed layer blocks of the per-texel storage, written right before every MESH record) and
/// `FullFaceUndo` ("FFUN", whole faces before their resolution changes). Face backup entries are
/// written field by field, 144 bytes each, so every build writes the same bytes.
#pragma once

#include "ui/tools/PaintUndoState.h"
#include "ui/tools/UndoMaster.h"

#include <vector>

class SurfaceUndo : public BasicUndoMaker {
public:
    unsigned int GetMagic() override { return UndoMaster::Tag("MESH"); }
    void Undo(BinStream& stream) override;

    /// Records the per-stroke face backups (after any SUPL record, joined with it into one undo
    /// step) and empties the table.
    static void DropSurfaceUndo(bool flag);
    /// Records them with flag 1 and keeps them, marked as recorded (one step with the SUPL record).
    static void DropSurfaceUndoWithoutReset();
    /// Writes a whole MESH record: tag, flag, stroke state, layer, layer-list text, backups.
    static void WriteRecord(BinStream& stream, bool flag, const std::vector<UndoFaceBackup*>& backups);
    /// Reads a record body after its tag; false (item emptied) when it is damaged.
    static bool ReadRecord(BinStream& stream, FaceBackupItem& item);

    /// Defers the clearing of face backup pointers to the next `DropSurfaceUndo`.
    static inline bool NeedCleanup = false;
    /// Records of this size or more are replayed with their flag cleared.
    static constexpr long long kFlagSizeLimit = 12000000;
    static constexpr int kBackupSize = 144;
};

class PlanePicUndo : public BasicUndoMaker {
public:
    unsigned int GetMagic() override { return UndoMaster::Tag("SUPL"); }
    /// Restores the recorded blocks; a block whose storage or key is gone ends the replay.
    void Undo(BinStream& stream) override;

    static bool Detect();
    /// Writes a SUPL record when `Detect()` holds.
    static void DropSurfaceUndo(bool flag);
    static void DropSurfaceUndoWithoutReset();
};

class FullFaceUndo : public BasicUndoMaker {
public:
    unsigned int GetMagic() override { return UndoMaster::Tag("FFUN"); }
    /// Writes back the recorded faces; records no redo step.
    void Undo(BinStream& stream) override;
    /// Records the listed faces whole, then drops the redo steps once more.
    static void Drop(const std::vector<int>& faces);
};
