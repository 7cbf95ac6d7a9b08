// The picks of the topological symmetry in the scene chunk "SYMM" and in stored-state files:
// the paint face count, the number of picks, then the red and blue face of each, all 32-bit
// little-endian (a stored-state file puts the tag first). Picks made for another mesh, or a
// record that does not hold what its counts say, change nothing.
#include "paint/tools/TopoSymmTool.h"

#include "ClassEngine/reflection/FILE_WriteBinStream.h"
#include "ClassEngine/reflection/FileReadBinStream.h"
#include "framework/platform/cLog.h"
#include "paint/mesh/PolyMesh.h"
#include "ui/tools/UndoMaster.h"

#include <vector>

namespace {

enum class Read { Sound, OtherMesh, Damaged };

void WritePicks(BinStream& out) {
    out.WriteDWORD(unsigned(PMS.Faces.NValues));
    out.WriteDWORD(unsigned(TopoSymmTool::Picks.NValues));
    for (int i = 0; i < TopoSymmTool::Picks.NValues; ++i) {
        out.WriteDWORD(unsigned(TopoSymmTool::Picks[i].Red));
        out.WriteDWORD(unsigned(TopoSymmTool::Picks[i].Blue));
    }
}

// A face read from a record: -1 (unset) or a face of the mesh.
bool FaceOfMesh(unsigned face) { return face == 0xFFFFFFFFu || face < unsigned(PMS.Faces.NValues); }

// Reads the record from the rest of `in`, which it takes as the record's extent, and leaves the
// read position at the record's end (the stream's end when the counts do not fit it).
Read ReadPicks(BinStream& in, std::vector<SymmPick>& picks) {
    const long long start = in.GetReadPos(), left = in.BytesLeft();
    const auto finish = [&](long long length, Read result) {
        in.SetReadPos(start + length);
        return result;
    };
    if (left < 8) return finish(left, Read::Damaged);
    const unsigned faces = in.ReadDWORD();
    const unsigned count = in.ReadDWORD();
    if ((long long)count > (left - 8) / 8) return finish(left, Read::Damaged);
    const long long length = 8 + 8 * (long long)count;
    if (faces != unsigned(PMS.Faces.NValues)) return finish(length, Read::OtherMesh);
    for (unsigned i = 0; i < count; ++i) {
        const unsigned red = in.ReadDWORD(), blue = in.ReadDWORD();
        if (!FaceOfMesh(red) || !FaceOfMesh(blue)) return finish(length, Read::Damaged);
        picks.push_back(SymmPick{int(red), int(blue)});
    }
    return finish(length, Read::Sound);
}

void TakePicks(const std::vector<SymmPick>& picks) {
    TopoSymmTool::Picks.Clear();
    for (const SymmPick& p : picks) TopoSymmTool::Picks.Add(p);
    TopoSymmTool::CreateFaceToFaceList();
}

} // namespace

unsigned TopoSymmTool::GetSaveMagic() { return UndoMaster::Tag("SYMM"); }

void TopoSymmTool::SaveData(BinStream& stream) { WritePicks(stream); }

void TopoSymmTool::LoadData(BinStream& stream) {
    std::vector<SymmPick> picks;
    switch (ReadPicks(stream, picks)) {
    case Read::Sound: TakePicks(picks); break;
    case Read::OtherMesh: comms::cLog::Message("The symmetry in the scene file was made for another mesh: not loaded"); break;
    case Read::Damaged: comms::cLog::Warning("Damaged symmetry in the scene file: not loaded"); break;
    }
}

void TopoSymmTool::GetAutostoreData(_str& kind, _str& extension) {
    kind.Assign("SymmState");
    extension.Assign("symm");
}

void TopoSymmTool::StoreData(const char* path) {
    if (path == nullptr) return;
    // The writer fills a temporary file beside the target and renames it over the target only
    // when complete; a file it cannot create or finish is reported there.
    FILE_WriteBinStream out(path, false);
    out.WriteDWORD(GetSaveMagic());
    WritePicks(out);
    out.WriteToFile(path);
}

bool TopoSymmTool::RestoreData(const char* path) {
    if (path == nullptr) return false;
    FileReadBinStream in(path);
    if (in.BytesLeft() < 4 || in.ReadDWORD() != GetSaveMagic()) {
        comms::cLog::Warning("%s is not a symmetry file: not restored", path);
        return false;
    }
    std::vector<SymmPick> picks;
    switch (ReadPicks(in, picks)) {
    case Read::Sound: TakePicks(picks); return true;
    case Read::OtherMesh: comms::cLog::Message("%s was made for another mesh: not restored", path); return false;
    case Read::Damaged: comms::cLog::Warning("%s is damaged: not restored", path); return false;
    }
    return false;
}
