/// The animated side of a 7.x FBX node tree added to a scene whose models are read: node
/// attributes (cameras, skeletons, nulls), geometric offsets, camera targets, takes with their
/// curves, bind poses and the skin clusters of meshes.
#pragma once

#include "framework/scene/fbx/KFbxScene.h"
#include "framework/scene/fbx/cFbxNode.h"

#include <string>

namespace comms {

class cFbxSceneAnimReader {
public:
    /// Completes `scene` (read by `cFbxSceneReader` from the same tree, its nodes carrying
    /// their ids); false with the reason in `error` when a curve, pose or cluster is damaged (key
    /// times and values of different counts, times running backwards, indices and weights of
    /// different counts, a matrix of other than 16 values).
    static bool Read(const cFbxTree& tree, KFbxScene* scene, std::string* error);
};

} // namespace comms
