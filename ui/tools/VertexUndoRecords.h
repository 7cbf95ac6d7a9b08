/// The undo makers of the polygon sculpt pool: `VertUndo` ("VERT", vertex positions before a
/// change) and `VertSelUndo` ("VSEL", vertex selection values). Their tables are the chained
/// hash tables keyed by vertex index; entries are written in node order. A record met while the
/// active tool does not use the vertex-based shader is passed over and the next step taken.
#pragma once

#include "ClassEngine/containers/uni_hash.h"
#include "framework/core/cVec3.h"
#include "ui/tools/UndoMaster.h"

using VertexPositionTable = uni_hash<comms::cVec3, int, 3517, 512>;
using VertexSelectionTable = uni_hash<float, int, 3517, 512>;

class VertUndo : public BasicUndoMaker {
public:
    unsigned int GetMagic() override { return UndoMaster::Tag("VERT"); }
    /// Restores the positions, then records the replaced ones as the redo step.
    void Undo(BinStream& stream) override;
    /// Records vertex index -> position; empties the modificator's vertex backup after the count.
    static void Drop(VertexPositionTable& table);
};

class VertSelUndo : public BasicUndoMaker {
public:
    unsigned int GetMagic() override { return UndoMaster::Tag("VSEL"); }
    void Undo(BinStream& stream) override;
    static void Drop(VertexSelectionTable& table);
};
