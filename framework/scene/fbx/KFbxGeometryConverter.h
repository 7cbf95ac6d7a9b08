/// `comms::KFbxGeometryConverter`: turns a node's mesh into triangles in place.
#pragma once

#include "framework/scene/fbx/KFbxScene.h"

namespace comms {

class KFbxGeometryConverter {
public:
    /// Fans every polygon of the node's mesh into triangles (corner 0, i, i + 1); polygons of
    /// fewer than three corners are dropped. Elements mapped per corner or per polygon follow
    /// their corners and polygons, so every layer keeps its meaning. False without a mesh.
    static bool TriangulateInPlace(KFbxNode& node);
};

} // namespace comms
