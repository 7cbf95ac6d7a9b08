// The freeze tool's stored masks: the scene mesh's mask written to and read from ".friz" files.
#include "paint/tools/FreezeMaskFile.h"
#include "paint/tools/FreezeTool.h"

#include "ClassEngine/reflection/FILE_WriteBinStream.h"
#include "ClassEngine/reflection/FileReadBinStream.h"
#include "framework/platform/cLog.h"
#include "paint/mesh/PolyMesh.h"
#include "ui/tools/FaceUndoRecords.h"

#include <string>
#include <vector>

namespace {

bool Refuse(const char* path, const std::string& why) {
    comms::cLog::Warning("Can't load freeze mask \"%s\": %s", path, why.c_str());
    return false;
}

} // namespace

void FreezeTool::StoreData(const char* path) {
    if (path == nullptr) return;
    // The writer fills a temporary file and renames it over the target only when complete; a
    // file it cannot create or finish is reported there.
    FILE_WriteBinStream out(path, false);
    WriteFreezeMask(PMS, out);
    out.WriteToFile(path);
}

bool FreezeTool::RestoreData(const char* path) {
    if (path == nullptr) return false;
    std::vector<unsigned char> bytes;
    {
        FileReadBinStream in(path);
        if (!in.Valid()) return Refuse(path, "the file cannot be read");
        bytes.resize(size_t(in.Size()));
        if (in.Read(bytes.data(), in.Size()) != in.Size()) return Refuse(path, "the file cannot be read");
    }
    FreezeMask mask;
    std::string why;
    if (!ParseFreezeMask(bytes.data(), bytes.size(), mask, why) || !FreezeMaskFits(mask, PMS, why))
        return Refuse(path, why);
    FreezeUndo::DropFreezeUndo();
    ApplyFreezeMask(mask);
    return false;
}
