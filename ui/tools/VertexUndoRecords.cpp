// Vertex position and vertex selection records of the polygon sculpt pool.
#include "ui/tools/VertexUndoRecords.h"

#include "ClassEngine/reflection/MemoryBinStream.h"
#include "ui/tools/BasicTool.h"
#include "ui/tools/PaintUndoState.h"
#include "ui/tools/UndoStreamValues.h"

#include <vector>

namespace {

// Live nodes of a table: blocks x 512 minus the free ones.
template <class Table>
int LiveNodes(Table& table) {
    // Must equal the number of entries ForEachNode visits, since the replay reads exactly that
    // many. Two blocks with 1000 free nodes give 1024 - 1000 = 24.
    return table.Blocks.NValues * 512 - table.FreeNodes.NValues;
}

// Calls f(key, value) for every live node in node order.
template <class Table, class F>
void ForEachNode(Table& table, F f) {
    const int nodes = table.Blocks.NValues * 512;
    for (int n = 0; n < nodes; ++n) {
        auto* value = table.elem(n);
        int* key = table.key(n);
        if (value != nullptr && key != nullptr) f(*key, *value);
    }
}

// True when the record is for this tool; otherwise the step moves on to the next record.
bool VertexShaderActive() {
    // Runs before anything is read from the record, so a skipped record changes no vertex and
    // writes no counterpart.
    BasicTool* tool = BasicTool::ActiveTool();
    if (tool != nullptr && tool->UseVertexBasedShader()) return true;
    // The nested call moves on from the level the outer replay has already set. It raises and
    // clears the mode flag itself, so the flag is lowered first and set again afterwards, because
    // the outer replay is still running.
    if (UndoMaster::RedoMode) {
        UndoMaster::RedoMode = false;
        UndoMaster::Redo();
        UndoMaster::RedoMode = true;
    } else {
        UndoMaster::SubstRedo = false;
        UndoMaster::Undo();
        UndoMaster::SubstRedo = true;
    }
    return false;
}

// Entries that fit in what is left of the stream.
unsigned CheckedCount(BinStream& s, unsigned entrySize) {
    const unsigned n = s.ReadDWORD();
    // The product is taken in 64 bits: a damaged count of 0x10000000 with 16-byte entries would
    // wrap to 0 in 32 bits and pass. A count that doesn't fit gives 0, so nothing is restored.
    return static_cast<long long>(n) * entrySize <= s.BytesLeft() ? n : 0;
}

} // namespace

// Layout is tag, count, then 16 bytes per vertex (index and three floats), so three vertices take
// 8 + 48 = 56 bytes.
void VertUndo::Drop(VertexPositionTable& table) {
    MemoryBinStream s;
    s.WriteDWORD(UndoMaster::Tag("VERT"));
    s.WriteDWORD(static_cast<unsigned>(LiveNodes(table)));
    if (ToolUndoHooks::ClearVertexBackup != nullptr) ToolUndoHooks::ClearVertexBackup();
    ForEachNode(table, [&](int vertex, const comms::cVec3& p) {
        s.WriteDWORD(static_cast<unsigned>(vertex));
        WriteUndoVec3(s, p);
    });
    UndoMaster::SaveUndoInfo(s);
}

void VertUndo::Undo(BinStream& stream) {
    if (!VertexShaderActive()) return;
    using H = PaintMeshUndoHooks;
    VertexPositionTable previous;
    std::vector<int> touched;
    const unsigned n = CheckedCount(stream, 16);
    for (unsigned i = 0; i < n; ++i) {
        const int index = static_cast<int>(stream.ReadDWORD());
        const comms::cVec3 p = ReadUndoVec3(stream);
        UndoVertexState* vertex = H::Vertex != nullptr ? H::Vertex(index) : nullptr;
        if (vertex == nullptr) continue;
        // Only the first value met for an index is kept. If the record repeats a vertex, its
        // position has by then been overwritten and is no longer the one to return to.
        if (previous.get(index, 0, false) == nullptr) previous.add(index, *vertex->Pos);
        *vertex->Pos = p;
        *vertex->Touched = true;
        touched.push_back(index);
    }
    // The Touched flags turn the search for affected faces into one test per corner, and the break
    // invalidates each face at most once.
    const int faces = H::FaceCount != nullptr ? H::FaceCount() : 0;
    for (int f = 0; f < faces; ++f) {
        const UndoFaceState* face = H::Face != nullptr ? H::Face(f) : nullptr;
        if (face == nullptr) continue;
        for (int corner : face->Corners) {
            const UndoVertexState* vertex = H::Vertex(corner);
            if (vertex != nullptr && *vertex->Touched) {
                if (H::InvalidateFaceGeometry != nullptr) H::InvalidateFaceGeometry(f);
                break;
            }
        }
    }
    // The flags must be down again before the next replay, or it would invalidate faces it didn't
    // change. Repeated indices do no harm here.
    for (int index : touched) *H::Vertex(index)->Touched = false;
    if (H::CalcNormals != nullptr) H::CalcNormals();
    // SaveUndoInfo picks the file from the replay mode: undoing step 5 writes the counterpart as
    // step 6, and redoing step 6 writes it back as step 5.
    Drop(previous);
}

void VertSelUndo::Drop(VertexSelectionTable& table) {
    MemoryBinStream s;
    s.WriteDWORD(UndoMaster::Tag("VSEL"));
    s.WriteDWORD(static_cast<unsigned>(LiveNodes(table)));
    ForEachNode(table, [&](int vertex, float value) {
        s.WriteDWORD(static_cast<unsigned>(vertex));
        WriteUndoFloat(s, value);
    });
    UndoMaster::SaveUndoInfo(s);
}

void VertSelUndo::Undo(BinStream& stream) {
    if (!VertexShaderActive()) return;
    VertexSelectionTable previous;
    // Each entry is 8 bytes, an index and one float.
    const unsigned n = CheckedCount(stream, 8);
    for (unsigned i = 0; i < n; ++i) {
        const int index = static_cast<int>(stream.ReadDWORD());
        const float value = ReadUndoFloat(stream);
        float* selection = ToolUndoHooks::VertexSelection != nullptr ? ToolUndoHooks::VertexSelection(index) : nullptr;
        if (selection == nullptr) continue;
        if (previous.get(index, 0, false) == nullptr) previous.add(index, *selection);
        *selection = value;
    }
    // Runs after the loop so that the lists are built from the restored values.
    if (ToolUndoHooks::CreateSelLists != nullptr) ToolUndoHooks::CreateSelLists();
    Drop(previous);
}
