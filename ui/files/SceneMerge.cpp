#include "ui/files/SceneMerge.h"

#include "MC/tool/RawMeshCommands.h"
#include "MC/volume/VolumeRecord.h"
#include "paint/mesh/PolyMesh.h"
#include "tools/io/SceneLoader.h"
#include "ui/tools/FrameStep.h"

#include <cstring>
#include <memory>
#include <string>

namespace {

// Filling a paint mesh of its own clears it, and clearing any paint mesh forgets the scene's
// file name; the scene itself stays the file it was.
template <class Fill>
void AddToScene(Fill fill) {
    const int layer = PMS.CurrLayer;
    char name[sizeof LastMeshName];
    std::memcpy(name, LastMeshName, sizeof name);
    {
        const std::unique_ptr<PolyMesh> added = std::make_unique<PolyMesh>();
        if (fill(*added)) PMS.CombineWith(added.get());
    }
    std::memcpy(LastMeshName, name, sizeof name);
    PMS.CurrLayer = layer;
}

} // namespace

void MergeModel(const char* path, const ModelImport& import) {
    AddToScene([&](PolyMesh& added) {
        import(added, &PMS, path);
        return true;
    });
}

void MergeFile(const char* path, const ModelImport& import) {
    if (!IsSceneFilePath(path)) {
        MergeModel(path, import);
        return;
    }
    AddToScene([&](PolyMesh& added) { return LoadSceneKeepingVoxels(added, path); });
}

bool LoadSceneKeepingVoxels(PolyMesh& mesh, const char* path) {
    SkipVoxelClear = true;
    SwizzleVobID = true;
    const bool loaded = LoadMesh(mesh, path);
    SkipVoxelClear = false;
    SwizzleVobID = false;
    return loaded;
}
