/// `LayersUndo` ("LR01"): the paint layer list as text, recorded before a layer change.
#pragma once

#include "ui/tools/UndoMaster.h"

class LayersUndo : public BasicUndoMaker {
public:
    unsigned int GetMagic() override { return UndoMaster::Tag("LR01"); }
    /// Records the present list as the redo step, then restores the recorded text.
    void Undo(BinStream& stream) override;
    /// The record of `PolyMesh::DropLayersInfoToUndo(layer)`: tag, layer, the saved layer-list
    /// text with its zero; then the present list is stored as the saved text and cleared.
    static void Drop(int layer);
};
