// The "CLMS" and "TRUN" undo records of the UV and retopology tools.
#include "retopo/tools/UVUndo.h"

#include "ClassEngine/reflection/MemoryBinStream.h"
#include "framework/platform/cLog.h"
#include "retopo/tools/CubPrimClose.h"
#include "retopo/tools/UV_map_Tool.h"

#include <cstring>

CubPrimClose* rtpHandler = nullptr;

namespace {

// The handler's transform in record order: axes A, B, C, the position, the matrix row by row.
void PackHandler(const CubePlacer& p, float (&out)[28]) {
    for (int a = 0; a < 3; ++a) {
        out[3 * a] = p.Axes[a].x;
        out[3 * a + 1] = p.Axes[a].y;
        out[3 * a + 2] = p.Axes[a].z;
    }
    out[9] = p.Position.x;
    out[10] = p.Position.y;
    out[11] = p.Position.z;
    std::memcpy(out + 12, p.PlacerTransform.m, sizeof(p.PlacerTransform.m));
}

void UnpackHandler(const float (&in)[28], CubePlacer& p) {
    for (int a = 0; a < 3; ++a) p.Axes[a] = comms::cVec3(in[3 * a], in[3 * a + 1], in[3 * a + 2]);
    p.Position = comms::cVec3(in[9], in[10], in[11]);
    std::memcpy(p.PlacerTransform.m, in + 12, sizeof(p.PlacerTransform.m));
}

static_assert(sizeof(float[28]) == RetopoTransformerUndo::kHandlerBytes, "the handler block of a TRUN record");

// What follows the mesh record: the strokes and, when bytes remain, a full state's selection.
bool ReadAfterMesh(UV_map_Tool& tool, BinStream& stream) {
    if (!tool.Strokes.Restore(&stream)) return false;
    return stream.GetReadPos() >= stream.Size() || tool.Mesh.RestoreInfo(stream);
}

} // namespace

bool ReadToolState(UV_map_Tool& tool, BinStream& stream, BinStream& before) {
    if (!tool.Mesh.RestoreInfo(stream)) return false;
    if (ReadAfterMesh(tool, stream)) return true;
    // A later part refused: what was read goes back to the state before.
    tool.Mesh.RestoreInfo(before);
    ReadAfterMesh(tool, before);
    return false;
}

void UV_Undo::Write(UV_map_Tool& tool, bool selectionOnly, BinStream& stream) {
    stream.WriteDWORD(kTag);
    if (selectionOnly)
        tool.Mesh.StoreSelInfo(stream);
    else
        tool.Mesh.StoreInfo(stream);
    tool.Strokes.Store(&stream);
    // The selection block of the mesh record keeps the scene file's layout, which has no place for
    // the selected UV vertices and edges: a selection record after the strokes carries them.
    if (!selectionOnly) tool.Mesh.StoreSelInfo(stream);
}

void UV_Undo::Submit(UV_map_Tool& tool, MemoryBinStream& record, DynArray<comms::cVec3, 15>& positions) {
    tool.Mesh.PosBackup.NValues = 0;
    tool.Mesh.PosBackup.AddValues(positions.GetValues(), positions.NValues);
    record.SetReadPos(0);
    UndoMaster::SaveUndoInfo(record);
    tool.Mesh.ValidateFreeObjects();
}

void UV_Undo::Drop(bool selectionOnly) {
    UV_map_Tool& tool = *uvtool();
    MemoryBinStream record;
    Write(tool, selectionOnly, record);
    Submit(tool, record, tool.Mesh.Verts);
}

void UV_Undo::Undo(BinStream& stream) {
    UV_map_Tool& tool = *uvtool();
    // The current state is the redo step whatever the record holds, and the way back when the
    // record turns out damaged.
    MemoryBinStream redo;
    Write(tool, false, redo);
    Submit(tool, redo, tool.Mesh.Verts);
    redo.SetReadPos(4);
    if (!ReadToolState(tool, stream, redo)) comms::cLog::Warning("A damaged undo step of the UV mesh was not applied");
    tool.PolyLine.Clear();
    tool.Mesh.ValidateFreeObjects();
    tool.Mesh.ValidateSel();
}

void RetopoTransformerUndo::Drop() {
    if (rtpHandler == nullptr) return;
    float handler[28];
    PackHandler(rtpHandler->Placer, handler);
    MemoryBinStream record;
    record.WriteDWORD(kTag);
    record.Write(handler, kHandlerBytes);
    uvtool()->Mesh.StoreInfo(record);
    record.SetReadPos(0);
    UndoMaster::SaveUndoInfo(record);
}

void RetopoTransformerUndo::Undo(BinStream& stream) {
    Drop();
    float handler[28];
    if (stream.Read(handler, kHandlerBytes) != kHandlerBytes) {
        comms::cLog::Warning("A damaged undo step of the retopology transform was not applied");
        return;
    }
    if (rtpHandler != nullptr) {
        // The placed-mesh step applies the restored transform; the mesh record stays unread.
        UnpackHandler(handler, rtpHandler->Placer);
        return;
    }
    if (!uvtool()->Mesh.RestoreInfo(stream))
        comms::cLog::Warning("A damaged undo step of the retopology transform was not applied");
}
