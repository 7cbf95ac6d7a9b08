// Replay of "UVTW" records: N entries (UV vertex index, u, v, U0, V0), then the faces to
// refresh. The whole record is read and checked against the scene mesh before anything is
// written, so a damaged record leaves the UVs as they were.
#include "ui/interface/TexPreview.h"

#include "ClassEngine/reflection/BinStream.h"
#include "framework/platform/cLog.h"
#include "paint/mesh/PolyMesh.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

constexpr long long kEntryBytes = 20;

struct UVEntry {
    std::uint32_t Index;
    float U, V, U0, V0;
};

bool ReadWord(BinStream& s, std::uint32_t& word) { return s.Read(&word, 4) == 4; }

bool Refuse(const char* why) {
    comms::cLog::Message("UV tweak undo: %s; the record is skipped", why);
    return false;
}

// Reads and checks the whole record; false (with a log line) when it cannot be replayed.
bool ReadRecord(BinStream& s, std::vector<UVEntry>& entries, std::vector<std::uint32_t>& faces) {
    std::uint32_t count = 0;
    if (!ReadWord(s, count)) return Refuse("the record is cut short");
    const long long left = s.Size() - s.GetReadPos();
    if (static_cast<long long>(count) * kEntryBytes + 4 > left) return Refuse("the record is cut short");
    entries.resize(count);
    for (UVEntry& e : entries) {
        unsigned char bytes[kEntryBytes];
        if (s.Read(bytes, kEntryBytes) != kEntryBytes) return Refuse("the record is cut short");
        std::memcpy(&e.Index, bytes, 4);
        std::memcpy(&e.U, bytes + 4, 4);
        std::memcpy(&e.V, bytes + 8, 4);
        std::memcpy(&e.U0, bytes + 12, 4);
        std::memcpy(&e.V0, bytes + 16, 4);
        if (e.Index >= static_cast<std::uint32_t>(PMS.UVVerts.NValues)) return Refuse("it names a UV vertex the mesh does not have");
    }
    std::uint32_t faceCount = 0;
    if (!ReadWord(s, faceCount)) return Refuse("the record is cut short");
    if (static_cast<long long>(faceCount) * 4 > s.Size() - s.GetReadPos()) return Refuse("the record is cut short");
    faces.resize(faceCount);
    for (std::uint32_t& f : faces) {
        if (!ReadWord(s, f)) return Refuse("the record is cut short");
        if (f >= static_cast<std::uint32_t>(PMS.Faces.NValues)) return Refuse("it names a face the mesh does not have");
    }
    return true;
}

} // namespace

void UVTweak_Undo::Undo(BinStream& stream) {
    std::vector<UVEntry> entries;
    std::vector<std::uint32_t> faces;
    if (!ReadRecord(stream, entries, faces)) return;
    for (const UVEntry& e : entries) {
        VertexUV& uv = PMS.UVVerts[static_cast<int>(e.Index)];
        uv.u = e.U;
        uv.v = e.V;
        uv.U0 = e.U0;
        uv.V0 = e.V0;
        if (uv.PosIndex >= 0) PMS.InvalidatePosVertex(static_cast<unsigned>(uv.PosIndex));
    }
    for (const std::uint32_t f : faces) {
        PMS.AddDirtyFace(f);
        PMS.InvalidateFaceGeometry(f, true, true);
    }
}
