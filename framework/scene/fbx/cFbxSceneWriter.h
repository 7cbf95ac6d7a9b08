/// Storing a scene of mesh nodes as a binary FBX 7400 file: models, geometries with their
/// layer elements, materials and textures, connected as FBX readers expect.
#pragma once

#include "framework/scene/fbx/KFbxScene.h"
#include "framework/scene/fbx/cFbxNode.h"

namespace comms {

class cFbxSceneWriter {
public:
    /// The scene as a node tree of version 7400.
    static cFbxTree ToTree(const KFbxScene& scene);
    /// Writes the file through a temporary file (see `cFbxWriter::Write`); false, with one
    /// warning naming `path`, when it fails.
    static bool Write(const KFbxScene& scene, const char* path);
};

} // namespace comms
