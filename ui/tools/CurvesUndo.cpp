// The curve tool's point record.
#include "ui/tools/CurvesUndo.h"

#include "ClassEngine/reflection/MemoryBinStream.h"
#include "ui/tools/PaintUndoState.h"
#include "ui/tools/UndoStreamValues.h"

#include <cstdint>

namespace {

using H = ToolUndoHooks;

// The registered instance whose identity a record holds; null when none matches.
void* ToolOfRecord(unsigned long long identity) {
    // The stored address is only compared, never turned back into a pointer, so a record of
    // another instance cannot lead to a stale object.
    void* tool = H::ActiveCurveTool != nullptr ? H::ActiveCurveTool() : nullptr;
    if (tool == nullptr || static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(tool)) != identity) return nullptr;
    return tool;
}

} // namespace

// Writes the tag, the tool's address, the point count and then five arrays one after another. Undo
// reads them in the same order, so both must change together.
void CurvesUndo::Drop() {
    void* tool = H::ActiveCurveTool != nullptr ? H::ActiveCurveTool() : nullptr;
    if (tool == nullptr || H::GetCurvePoints == nullptr) return;
    const CurvePointArrays points = H::GetCurvePoints(tool);
    const size_t n = points.Positions.size();
    MemoryBinStream s;
    s.WriteDWORD(UndoMaster::Tag("CURV"));
    const unsigned long long identity = reinterpret_cast<std::uintptr_t>(tool);
    // The address goes out as two 32-bit halves, low half first: 0x7F0012345678 becomes 0x12345678
    // and 0x7F00.
    s.WriteDWORD(static_cast<unsigned>(identity));
    s.WriteDWORD(static_cast<unsigned>(identity >> 32));
    s.WriteDWORD(static_cast<unsigned>(n));
    for (size_t i = 0; i < n; ++i) WriteUndoVec3(s, points.Positions[i]);
    // Positions sets the count. A shorter companion array is filled up with zeros, so that each
    // point still takes the same number of bytes.
    for (size_t i = 0; i < n; ++i) WriteUndoVec3(s, i < points.Second.size() ? points.Second[i] : comms::cVec3::Zero);
    for (size_t i = 0; i < n; ++i) s.WriteDWORD(i < points.PickRadius.size() ? points.PickRadius[i] : 0u);
    for (size_t i = 0; i < n; ++i) s.WriteDWORD(i < points.Second32.size() ? points.Second32[i] : 0u);
    for (size_t i = 0; i < n; ++i) s.WriteBYTE(i < points.Bytes.size() ? points.Bytes[i] : 0);
    UndoMaster::SaveUndoInfo(s);
}

void CurvesUndo::Undo(BinStream& stream) {
    // The present points are recorded before anything is replaced, which makes the redo step. The
    // tag is not read here, so the stream must already stand behind it.
    Drop();
    unsigned long long identity = stream.ReadDWORD();
    identity |= static_cast<unsigned long long>(stream.ReadDWORD()) << 32;
    void* tool = ToolOfRecord(identity);
    const unsigned n = stream.ReadDWORD();
    // A point takes 33 bytes: two vectors of 12, two DWORDs of 4 and one byte, so 10 points need
    // 330. The product is formed in 64 bits so that a huge count cannot wrap, and the test comes
    // before the arrays are sized.
    if (tool == nullptr || H::SetCurvePoints == nullptr || static_cast<long long>(n) * 33 > stream.BytesLeft()) return;
    CurvePointArrays points;
    points.Positions.resize(n);
    points.Second.resize(n);
    points.PickRadius.resize(n);
    points.Second32.resize(n);
    points.Bytes.resize(n);
    for (auto& p : points.Positions) p = ReadUndoVec3(stream);
    for (auto& p : points.Second) p = ReadUndoVec3(stream);
    for (auto& v : points.PickRadius) v = stream.ReadDWORD();
    for (auto& v : points.Second32) v = stream.ReadDWORD();
    for (auto& v : points.Bytes) v = stream.ReadBYTE();
    H::SetCurvePoints(tool, points);
}
