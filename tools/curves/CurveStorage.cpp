// The curve record: "CUR2" written, "CUR2", "CUR1" and "CURV" read, to and from files of the
// stored-curves list and the memory copy that Enter keeps while it applies the curve.
#include "tools/curves/CurveTool.h"

#include "ClassEngine/reflection/BinStream.h"
#include "ClassEngine/reflection/MemoryBinStream.h"
#include "framework/platform/cLog.h"
#include "ui/tools/UndoMaster.h"
#include "ui/tools/UndoStreamValues.h"

using comms::cVec3;

namespace {

constexpr unsigned kCur2 = UndoMaster::Tag("CUR2");
constexpr unsigned kCur1 = UndoMaster::Tag("CUR1");
constexpr unsigned kCurv = UndoMaster::Tag("CURV");

} // namespace

void CurveTool::StoreData(BinStream& out) {
    const int n = Points.Count();
    out.WriteDWORD(kCur2);
    out.WriteDWORD(unsigned(n));
    out.WriteBYTE(OnModel ? 1 : 0);
    for (int i = 0; i < n; ++i) WriteUndoVec3(out, Points[i]);
    for (int i = 0; i < n; ++i) WriteUndoVec3(out, Normals[i]);
    for (int i = 0; i < n; ++i) WriteUndoFloat(out, Radii[i]);
    for (int i = 0; i < n; ++i) WriteUndoFloat(out, Depths[i]);
    for (int i = 0; i < n; ++i) out.WriteBYTE(Hardness[i]);
    out.WriteDWORD(ClosedCurve ? 1 : 0);
}

bool CurveTool::RestoreData(BinStream& in) { return RestoreData(in, "the stored curve"); }

bool CurveTool::RestoreData(BinStream& in, const char* name) {
    if (in.BytesLeft() < 4) return false;
    const unsigned tag = in.ReadDWORD();
    if (tag != kCur2 && tag != kCur1 && tag != kCurv) return false;
    // The whole record is checked against the bytes left before the curve changes: a cut or
    // oversized record leaves it as it was.
    const long long left = in.BytesLeft();
    if (left < 4) {
        comms::cLog::Warning("Can't restore curve \"%s\": the record is cut short", name);
        return false;
    }
    const int n = int(in.ReadDWORD());
    // No writer gives a negative count: such a record is damaged, not an empty curve.
    if (n < 0) {
        comms::cLog::Warning("Can't restore curve \"%s\": the record is damaged (point count %d)", name, n);
        return false;
    }
    const long long count = n;
    const long long need = (tag == kCurv ? 32 : 33) * count + (tag == kCur2 ? 5 : 0);
    if (need > in.BytesLeft()) {
        comms::cLog::Warning("Can't restore curve \"%s\": %d points do not fit the %lld bytes left", name, n,
                             in.BytesLeft());
        return false;
    }
    bool onModel = OnModel;
    if (tag == kCur2) onModel = in.ReadBYTE() != 0;
    ClearAllPoints();
    for (int i = 0; i < count; ++i) InsertPoint(i, cVec3::Zero, cVec3::Zero, 0, 0, 0);
    for (int i = 0; i < count; ++i) Points[i] = ReadUndoVec3(in);
    for (int i = 0; i < count; ++i) Normals[i] = ReadUndoVec3(in);
    for (int i = 0; i < count; ++i) Radii[i] = ReadUndoFloat(in);
    for (int i = 0; i < count; ++i) Depths[i] = ReadUndoFloat(in);
    if (tag != kCurv)
        for (int i = 0; i < count; ++i) Hardness[i] = in.ReadBYTE();
    if (tag == kCur2) {
        OnModel = onModel;
        ClosedCurve = in.ReadDWORD() != 0;
    }
    CreateSpline();
    return true;
}

void CurveTool::StoreData(const char* path) {
    if (path == nullptr) return;
    // The stream writes a temporary file beside the target and renames it over the target only
    // when complete; a failed write keeps the old file and is reported there.
    MemoryBinStream out;
    StoreData(out);
    out.WriteToFile(path);
}

bool CurveTool::RestoreData(const char* path) {
    if (path == nullptr) return false;
    MemoryBinStream in;
    in.ReadFromFile(path);
    if (in.Size() == 0) {
        comms::cLog::Warning("Can't restore curve \"%s\": the file can't be read", path);
        return false;
    }
    const unsigned tag = in.Size() >= 4 ? in.ReadDWORD() : 0;
    if (tag != kCur2 && tag != kCur1 && tag != kCurv) {
        comms::cLog::Warning("Can't restore curve \"%s\": it is not a curve file", path);
        return false;
    }
    in.SetReadPos(0);
    RestoreData(in, path);
    return false;
}
