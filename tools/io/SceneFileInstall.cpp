/*
 * Fills the hook pointers through which lower layers load, save and name the scene, so they need
 * not include the loader or writer; install them before those layers use them.
 */
#include "tools/io/SceneFileInstall.h"

#include "MC/volume/LayerTreeHooks.h"
#include "paint/mesh/PaintMeshHooks.h"
#include "paint/mesh/PolyMesh.h"
#include "tools/io/CrashBackup.h"
#include "tools/io/SceneLoader.h"
#include "tools/io/SceneWriter.h"
#include "ui/tools/FrameHooks.h"
#include "ui/tools/SceneFileHooks.h"

#include <memory>

namespace {

// The file being loaded while a load runs (its chunks report damage by it), else the one the
// scene mesh was read from.
const char* PaintMeshFileName() {
    const char* loading = SceneFileInLoad();
    return loading != nullptr ? loading : PMS.MeshName.GetText();
}

// Gives null for a missing and for an empty name alike, so callers have one case to test.
const char* ModelFileName() {
    const char* name = PMS.MeshName.GetText();
    return name != nullptr && name[0] != 0 ? name : nullptr;
}

} // namespace

void InstallSceneFileHooks(bool* ignoreCrash) {
    CrashBackupHooks::IgnoreCrash = ignoreCrash;
    FrameStepHooks::TestAutoBackup = TestAutoBackup;
    FrameStepHooks::SaveScene = [](const char* path) { return SaveMesh(PMS, path); };
    FrameStepHooks::ModelFileName = ModelFileName;
    SceneFileHooks::LoadMesh = [](const char* path) { return LoadMesh(PMS, path); };
    SceneFileHooks::PaintMeshFileName = PaintMeshFileName;
    PaintMeshHooks::ForgetLastSavedScene = [] { LastSavedHRBFile = ""; };
    LayerTreeHooks::LoadSceneFile = [](const char* path) {
        // The temporary mesh is freed on return, loaded or not. As it is not `PMS`, the open
        // scene's symmetry and current layer stay.
        const std::unique_ptr<PolyMesh> merged = std::make_unique<PolyMesh>();
        return LoadMesh(*merged, path);
    };
}
