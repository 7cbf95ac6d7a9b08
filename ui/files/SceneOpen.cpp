// The commands that replace or clear the scene: a recent file, the scene open dialog, a dropped
// file, the clear command.
#include "ui/files/SceneOpen.h"

#include "MC/tool/RawMeshCommands.h"
#include "paint/mesh/PolyMesh.h"
#include "tools/io/ModelImports.h"
#include "tools/io/SceneLoader.h"
#include "ui/files/SaveQuestion.h"
#include "ui/files/SceneMerge.h"
#include "ui/files/SceneNames.h"
#include "ui/interface/PenInterface.h"

#include <string>

namespace {

// Cuts out the first occurrence, wherever it stands: "a.obj(ref)" becomes "a.obj". Without a match
// the path stays as it was, so callers can try one marker after another on the same string.
bool TakeMarker(std::string& path, const std::string& marker) {
    const size_t at = path.find(marker);
    if (at == std::string::npos) return false;
    path.erase(at, marker.size());
    return true;
}

// A scene that loaded is the file that the next save writes again.
void LoadScene(const char* path) {
    // The name is stored after the load because clearing a paint mesh forgets it.
    if (LoadMesh(PMS, path)) StoreMeshName(path);
}

// Gives `ReadObj` the parameter order of `ModelImport`, for `MergeFile`.
void ReadModel(PolyMesh& mesh, PolyMesh* reference, const char* path) { ReadObj(mesh, path, false, reference, false); }

} // namespace

void OpenRecentElement(const char* path) {
    if (!AskSaveBeforeReplace()) return;
    std::string entry = path != nullptr ? path : "";
    // The extension is tested before the markers, so a scene file is never searched for them.
    if (IsSceneFilePath(entry.c_str())) LoadScene(entry.c_str());
    else if (TakeMarker(entry, "(ref)")) ImportRefMesh(PMS, nullptr, entry.c_str());
    else if (TakeMarker(entry, "(dp)")) ImportDPMesh(PMS, nullptr, entry.c_str());
    else ReadObj(PMS, entry.c_str(), true, nullptr, false);
}

void PenInterface::ClearScene() {
    if (!AskSaveBeforeReplace()) return;
    PMS.Clear(false);
    NeedRecreate = true;
}

void PenInterface::OpenMesh() {
    if (!AskSaveBeforeReplace()) return;
    std::string path;
    // Cancelling here keeps the open scene, even after "Continue".
    if (ChooseSceneFile(false, path)) LoadScene(path.c_str());
}

// Merging replaces nothing, so it skips the save question; it also ignores `kind` and picks the
// importer by the paint mode.
void PenInterface::OpenDropObj(const char* path, int kind, bool merge) {
    if (merge) {
        MergeFile(path, DetectDP() ? ModelImport(ImportDPMesh) : ModelImport(ReadModel));
        return;
    }
    if (!AskSaveBeforeReplace()) return;
    if (IsSceneFilePath(path)) LoadScene(path);
    else if (kind == 0) ImportDPMesh(PMS, nullptr, path);
    else if (kind == 1) ReadObj(PMS, path, false, nullptr, false);
    else if (kind == 2) ImportRefMesh(PMS, nullptr, path);
}
