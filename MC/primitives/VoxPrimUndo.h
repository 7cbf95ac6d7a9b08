/// `VoxPrimUndo`: the undo record "VPRM" of the current primitive shape's parameters, made when a
/// handle drag starts, so that undo puts the shape and its handles back as they were.
#pragma once

#include "ui/tools/UndoMaster.h"

class VoxPrimUndo : public BasicUndoMaker {
public:
    /// Records the current shape (tag, list index, length + 1, the shape's XML text and a zero
    /// byte) as the next undo step; nothing without a current shape.
    static void Drop();
    unsigned int GetMagic() override { return UndoMaster::Tag("VPRM"); }
    /// Records the present shape as the redo step, then restores the recorded one and places its
    /// handles from it. A text length beyond what the record holds restores nothing.
    void Undo(BinStream& stream) override;
};
