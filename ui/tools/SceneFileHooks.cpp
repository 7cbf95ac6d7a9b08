/*
 * Names the scene file for messages, with a fixed phrase for a missing name.
 */
#include "ui/tools/SceneFileHooks.h"

const char* LoadedSceneName() {
    const char* name = SceneFileHooks::PaintMeshFileName != nullptr ? SceneFileHooks::PaintMeshFileName() : nullptr;
    return name != nullptr && name[0] != 0 ? name : "the scene file";
}
