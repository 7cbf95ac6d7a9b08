/// The volume undo record and its maker `Volume_Undo` (tag "VOL3"): `Drop` writes the backed-up
/// cells of every volume with the layer tree, the current volume and the voxel tool state as the
/// next undo step and releases the backups; the replay swaps the stored cells back and records
/// the state it replaced as the redo step. `VoxFlipUndo` (tag "VFLI") undoes a mirror flip.
#pragma once

#include "ClassEngine/containers/DynArray.h"
#include "ui/tools/UndoMaster.h"

class MemoryBinStream;
class VolumeObject;

/// Set by the voxel tool after a hide stroke: the next record holds only the hide marks.
extern bool DropHideMode;
/// Set by every `Drop` and `NoDrop`.
extern bool SomethingVODropped;

class Volume_Undo : public BasicUndoMaker {
public:
    unsigned int GetMagic() override;
    /// Replays one record; a damaged record is reported and changes nothing.
    void Undo(BinStream& stream) override;

    /// Closes a volume edit with a record. `whole`: volumes stored whole (no caller gives any);
    /// `tree`: the tree image to store instead of the present tree.
    static void Drop(DynArray<VolumeObject*, 15>* whole = nullptr, MemoryBinStream* tree = nullptr);
    /// Closes a volume edit without a record.
    static void NoDrop();
};

class VoxFlipUndo : public BasicUndoMaker {
public:
    unsigned int GetMagic() override;
    void Undo(BinStream& stream) override;
    /// Records a flip of the current volume with these axis flags.
    static void Drop(bool x, bool y, bool z);
};
