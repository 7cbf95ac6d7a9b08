/// The undo makers of per-face state: `FreezeUndo` ("FRIZ", the freeze mask of every face),
/// `PolyHideUndo` ("PHID", the visibility of every face) and `SelFaceUndo` ("SFUN", the selected
/// faces of the local resolution tool). Each replay records the present state as the redo step
/// first and then restores the recorded one.
#pragma once

#include "ui/tools/UndoMaster.h"

#include <vector>

class FreezeUndo : public BasicUndoMaker {
public:
    unsigned int GetMagic() override { return UndoMaster::Tag("FRIZ"); }
    void Undo(BinStream& stream) override;
    /// Records the freeze state of every face.
    static void DropFreezeUndo();
    /// A freeze value as its stored byte: x 255, truncated, clamped to 0..255.
    static unsigned char FreezeByte(float value);
};

class PolyHideUndo : public BasicUndoMaker {
public:
    unsigned int GetMagic() override { return UndoMaster::Tag("PHID"); }
    /// A record for another face count restores nothing.
    void Undo(BinStream& stream) override;
    /// Records the visibility of every face, one bit each.
    static void Drop();
};

class SelFaceUndo : public BasicUndoMaker {
public:
    unsigned int GetMagic() override { return UndoMaster::Tag("SFUN"); }
    void Undo(BinStream& stream) override;
    /// Records a list of face indices.
    static void Drop(const std::vector<int>& faces);
};
