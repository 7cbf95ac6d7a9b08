// The scene save commands: under a chosen name, again under the last name, and under the next
// numbered name.
#include "paint/mesh/PolyMesh.h"
#include "tools/io/SceneWriter.h"
#include "ui/files/SceneNames.h"
#include "ui/interface/PenInterface.h"
#include "ui/tools/FrameStep.h"

#include <string>

bool PenInterface::SaveMesh() {
    std::string path;
    if (!ChooseSceneFile(true, path) || !StoreMeshName(path)) return false;
    return ::SaveMesh(PMS, LastMeshName);
}

void PenInterface::FastSaveMesh() {
    if (LastMeshName[0] != 0) ::SaveMesh(PMS, LastMeshName);
    else SaveMesh();
}

void PenInterface::SaveMeshIncrementally() {
    if (LastMeshName[0] == 0) {
        // The chosen name only starts the numbering: the scene goes to its first numbered name.
        std::string path;
        if (!ChooseSceneFile(true, path) || !StoreMeshName(path)) return;
    }
    const std::string next = IncrementedSceneName(LastMeshName);
    if (next.empty() || !StoreMeshName(next)) return;
    ::SaveMesh(PMS, LastMeshName);
}
