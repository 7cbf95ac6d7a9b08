/// Building the scene objects of a 7.x FBX node tree: models with their local transforms and
/// children, their meshes with layer 0, materials and textures, joined by the file's connections.
#pragma once

#include "framework/scene/fbx/KFbxScene.h"
#include "framework/scene/fbx/cFbxNode.h"

#include <string>

namespace comms {

class cFbxSceneReader {
public:
    /// Fills `scene` from the tree; false, with the reason in `error` and the scene left empty,
    /// when an object is damaged (a corner naming no control point, an index array of the wrong
    /// length, an element index past its direct array, a model that is its own ancestor).
    static bool FromTree(const cFbxTree& tree, KFbxScene* scene, std::string* error);
    // Transforms, meshes and models
    /// Reads the file at `path` and builds its scene. On failure logs one warning, "Unable to
    /// open file \"<named>\"" or "Unable to import file \"<named>\"", the log's line end and the
    /// reason, leaves the scene empty and returns false.
    static bool Load(const char* path, const char* named, KFbxScene* scene);
};

} // namespace comms
