// The cut face tool's stored states: the visible flags of the scene mesh written to and read
// from ".hide" files.
#include "paint/tools/CutFace.h"
#include "paint/tools/HideFile.h"

#include "ClassEngine/reflection/FILE_WriteBinStream.h"
#include "ClassEngine/reflection/FileReadBinStream.h"
#include "framework/platform/cLog.h"
#include "paint/mesh/PolyMesh.h"

#include <string>
#include <vector>

namespace {

bool Refuse(const char* path, const std::string& why) {
    comms::cLog::Warning("Can't load hidden faces \"%s\": %s", path, why.c_str());
    return false;
}

} // namespace

void CutFace::StoreData(const char* path) {
    if (path == nullptr) return;
    // The writer fills a temporary file and renames it over the target only when complete; a
    // file it cannot create or finish is reported there.
    FILE_WriteBinStream out(path, false);
    WriteHideFile(PMS, out);
    out.WriteToFile(path);
}

bool CutFace::RestoreData(const char* path) {
    if (path == nullptr) return false;
    std::vector<unsigned char> bytes;
    {
        FileReadBinStream in(path);
        if (!in.Valid()) return Refuse(path, "the file cannot be read");
        // A file longer than any file for this mesh is refused before it is read.
        const long long size = in.Size();
        if (size > HideFileSize(PMS.Faces.NValues)) return Refuse(path, "the file is longer than one for this mesh");
        bytes.resize(size_t(size));
        if (in.Read(bytes.data(), size) != size) return Refuse(path, "the file cannot be read");
    }
    std::vector<unsigned char> flags;
    std::string why;
    if (!ParseHideFile(bytes.data(), bytes.size(), PMS.Faces.NValues, flags, why)) return Refuse(path, why);
    ApplyHideFlags(flags);
    return true;
}
