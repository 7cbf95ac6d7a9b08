// Feeds arbitrary bytes as a native scene file to the scene loader, into a paint mesh of its own
// with the program's hooks and tools installed and a recording renderer: the file is read and
// checked whole, and only a file that passes is put into the mesh and rebuilt. Nothing may crash
// or touch memory it does not own; a refused file must leave the mesh empty.
#include "FuzzFolder.h"
#include "FuzzSceneLoad.h"

#include "ClassEngine/reflection/BinFile.h"
#include "paint/mesh/PolyMesh.h"
#include "retopo/tools/RetopoToolInstall.h"
#include "tools/io/SceneLoader.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    PrepareFuzzSceneLoad();
    // The retopology and UV tools take their chunks through the scene file's check pass.
    InstallRetopoTool();
    InstallUV_map_Tool();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1 << 20)) return 0;
    const std::string path = FuzzFolder() + "fuzz.hrb";
    if (!BinFile::SaveWhole(path.c_str(), data, static_cast<long long>(size))) abort();
    const std::unique_ptr<PolyMesh> mesh = std::make_unique<PolyMesh>();
    if (!LoadMesh(*mesh, path.c_str()) && (mesh->Faces.NValues != 0 || mesh->Verts.NValues != 0)) abort();
    return 0;
}
