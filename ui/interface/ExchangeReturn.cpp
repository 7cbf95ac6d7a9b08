// The bring-back commands of the three rooms, the answer files they leave for the application
// that sent the model, and the shared file helpers.
#include "ui/interface/ExchangeReturn.h"

#include "MC/surface/VoxMeshExport.h"
#include "framework/classes/cXml.h"
#include "framework/meshes/cMeshConatainer.h"
#include "framework/meshes/cMeshIO.h"
#include "framework/platform/CompatFiles.h"
#include "framework/platform/cIO.h"
#include "framework/platform/cLog.h"
#include "paint/mesh/PolyMesh.h"
#include "framework/meshes/LwoSurfaces.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace {

std::string UserFile(const char* name) { return GetSafeUserFolder2(name); }

bool WriteWhole(const std::string& path, const std::string& text) {
    return comms::cXml_WriteTextFile(path.c_str(), text.c_str(), static_cast<int>(text.size()));
}

comms::cStr ExchangeTarget() { return comms::cIO::EnsureAbsolutePath(PMS.ExchangePath.ToCharPtr()); }

std::vector<std::string>& UsedTextureList() {
    static std::vector<std::string> none;
    return ExchangeReturnHooks::UsedTextures != nullptr ? *ExchangeReturnHooks::UsedTextures : none;
}

void ClearUsedTextures() { UsedTextureList().clear(); }

// No write follows the return path out of the user folder, whatever it has become since the
// request named it; without the check installed nothing is written.
bool TargetAllowed(const comms::cStr& path, const char* command) {
    if (ExchangeReturnHooks::PathAllowed != nullptr && ExchangeReturnHooks::PathAllowed(path.ToCharPtr())) return true;
    comms::cLog::Message("%s: \"%s\" lies outside the user folder; nothing is written", command, path.ToCharPtr());
    ClearUsedTextures();
    return false;
}

// The file's last write, or nothing when it does not exist.
bool WriteTime(const char* path, std::filesystem::file_time_type& time) {
    std::error_code error;
    time = std::filesystem::last_write_time(path, error);
    return !error;
}

// The application is told only of a model file that this export wrote.
void Answer(comms::cStr& path, bool written, const char* command) {
    if (!written) {
        comms::cLog::Message("%s: \"%s\" was not written; the application is not told of it", command,
                             path.ToCharPtr());
        ClearUsedTextures();
        return;
    }
    PostExport(path);
}

} // namespace

void SaveChangedFiles() {
    comms::cStr path = ExchangeTarget();
    if (!TargetAllowed(path, "BringBackToApp")) return;
    PMS.InExchangeImport = true;
    AppExchange::NeedFullTexPathNow = PMS.ExchangeTexOutput.Length() > 0;
    const bool written =
        ExchangeReturnHooks::ExportPaintMesh != nullptr && ExchangeReturnHooks::ExportPaintMesh(path.ToCharPtr()) == 0;
    AppExchange::NeedFullTexPathNow = false;
    PMS.InExchangeImport = false;
    Answer(path, written, "BringBackToApp");
}

void SaveChangedVoxelFiles() {
    ClearUsedTextures();
    comms::cStr path = ExchangeTarget();
    if (!TargetAllowed(path, "BringVoxelsBackToApp")) return;
    // The voxel export reports its own failures but not their outcome: the model counts as
    // written when the file is there and newer than before.
    std::filesystem::file_time_type before{}, after{};
    const bool existed = WriteTime(path.ToCharPtr(), before);
    ExportVoxMesh(false, path.ToCharPtr());
    const bool written = WriteTime(path.ToCharPtr(), after) && (!existed || after != before);
    Answer(path, written, "BringVoxelsBackToApp");
}

void SaveRetopoFiles() {
    ClearUsedTextures();
    comms::cStr path = ExchangeTarget();
    if (!TargetAllowed(path, "BringRetopoMeshBackToApp")) return;
    comms::cMeshConatainer mesh;
    const comms::cStr name = path.GetFileName();
    const bool made =
        ExchangeReturnHooks::RetopoToMesh != nullptr && ExchangeReturnHooks::RetopoToMesh(&mesh, name.ToCharPtr());
    Answer(path, made && comms::cMeshIO::SaveMesh(mesh, path.ToCharPtr()), "BringRetopoMeshBackToApp");
}

void PostExport(comms::cStr& path) {
    static const comms::cStr noScene;
    const comms::cStr& scene =
        ExchangeReturnHooks::LastSavedHRBFile != nullptr ? *ExchangeReturnHooks::LastSavedHRBFile : noScene;
    WriteExchangeAnswers(UsedTextureList(), scene, path, UserFile("Exchange/export.txt").c_str());
}

bool WriteExchangeAnswers(std::vector<std::string>& usedTextures, const comms::cStr& lastScene,
                          const comms::cStr& text, const char* noticePath) {
    comms::cIO::CreatePath(UserFile("Exchange/").c_str());
    std::string list;
    for (const std::string& entry : usedTextures) list += entry + "\n";
    usedTextures.clear();
    bool written = WriteWhole(UserFile("Exchange/textures.txt"), list);
    if (lastScene.Length() > 0) {
        written = WriteWhole(UserFile("Exchange/last_saved_hrb_file.txt"), lastScene.ToCharPtr()) && written;
    }
    // The notice is what the application waits for: it comes last, and only after the rest.
    if (!written || noticePath == nullptr) return false;
    return WriteWhole(noticePath, text.ToCharPtr() != nullptr ? text.ToCharPtr() : "");
}

void __rename(const char* from, const char* to) {
    if (from == nullptr || to == nullptr) return;
    const comms::cStr source = comms::cIO::EnsureAbsolutePath(from);
    const comms::cStr target = comms::cIO::EnsureAbsolutePath(to);
    std::rename(source.ToCharPtr(), target.ToCharPtr());
}

bool CheckInList(const char* text, const char** list) {
    if (text == nullptr || list == nullptr) return false;
    for (; *list != nullptr && (*list)[0] != 0; ++list) {
        if (std::strcmp(text, *list) == 0) return true;
    }
    return false;
}
