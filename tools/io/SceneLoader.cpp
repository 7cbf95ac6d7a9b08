#include "tools/io/SceneLoader.h"

#include "framework/platform/KeyState.h"
#include "framework/platform/cLog.h"
#include "paint/mesh/PolyMesh.h"
#include "tools/io/ParsedScene.h"
#include "tools/io/SceneWriter.h"

#include <string>

namespace {
const char* s_InLoad = nullptr;
} // namespace

const char* SceneFileInLoad() { return s_InLoad; }

bool LoadMesh(PolyMesh& mesh, const char* path) {
    if (path == nullptr) return false;
    ParsedScene scene;
    std::string reason;
    if (!ParseSceneFile(path, _CTRL(), scene, reason)) {
        comms::cLog::Warning("Can't load %s: %s", path, reason.c_str());
        return false;
    }
    const char* outer = s_InLoad;
    s_InLoad = path;
    // A scene read into another mesh (a merge) leaves the open scene's own file as it was.
    if (&mesh == &PMS) LastSavedHRBFile = "";
    ApplyParsedScene(mesh, scene, path);
    s_InLoad = outer;
    return true;
}
