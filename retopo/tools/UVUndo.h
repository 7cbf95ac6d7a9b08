/// The undo makers of the UV and retopology tools: `UV_Undo` ("CLMS": the mesh, or only its
/// selection, and the strokes of `uvtool()`; after a full mesh its whole selection) and `RetopoTransformerUndo` ("TRUN": the transform
/// handler's axes, position and matrix, then the mesh). A damaged record changes nothing.
#pragma once

#include "ClassEngine/containers/DynArray.h"
#include "framework/core/cVec3.h"
#include "ui/tools/UndoMaster.h"

class MemoryBinStream;
class UV_map_Tool;

class UV_Undo : public BasicUndoMaker {
public:
    static constexpr unsigned int kTag = UndoMaster::Tag("CLMS");
    unsigned int GetMagic() override { return kTag; }
    /// Reads the record's mesh and strokes into `uvtool()` (the current full state becomes the
    /// redo step) and drops the polygon being built.
    void Undo(BinStream& stream) override;

    /// One undo step of the state of `uvtool()`, recorded before a change.
    static void Drop(bool selectionOnly);
    /// The record of the tool's state as `Drop` would record it, tag included.
    static void Write(UV_map_Tool& tool, bool selectionOnly, BinStream& stream);
    /// Hands a record made by `Write` to the undo history; `positions` are the vertex positions
    /// of the state it holds, kept as the mesh's position backup.
    static void Submit(UV_map_Tool& tool, MemoryBinStream& record, DynArray<comms::cVec3, 15>& positions);
};

class RetopoTransformerUndo : public BasicUndoMaker {
public:
    static constexpr unsigned int kTag = UndoMaster::Tag("TRUN");
    /// The handler's three axes, position and matrix.
    static constexpr int kHandlerBytes = 112;
    unsigned int GetMagic() override { return kTag; }
    /// With a handler, puts its transform back and leaves the mesh to the placed-mesh step;
    /// without one, restores the mesh.
    void Undo(BinStream& stream) override;
    /// Records the handler and the mesh of `uvtool()`; nothing without a handler.
    static void Drop();
};

/// Reads a mesh record, the strokes after it and, when bytes remain, a selection record into the
/// tool. On damage all are left as they were (read back from `before`, a full state as `Write`
/// makes it, read position after its tag) and false is returned.
bool ReadToolState(UV_map_Tool& tool, BinStream& stream, BinStream& before);
