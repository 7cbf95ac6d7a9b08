/// `CollectVoxelSceneSurface`: the surfaces of every volume of the scene as one welded triangle
/// list in world space, optionally simplified, ready to become the paint mesh (`MergeRefMesh`).
#pragma once

#include "framework/core/cVec3.h"

#include <string>
#include <vector>

struct VoxelSceneSurface {
    struct Face {
        /// Indices into `Points`, pairwise different.
        unsigned a, b, c;
        /// Index into `Objects`.
        int object;
    };
    /// World positions, in welding order (simplified: the simplifier's vertices, collapsed ones
    /// included).
    std::vector<comms::cVec3> Points;
    std::vector<Face> Faces;
    /// Names of the sub-objects the faces belong to.
    std::vector<std::string> Objects;
};

/// Walks every volume of `CurVTree` in list order (visible or not) and every cell mesh in the
/// order of its cell table. Vertices closer than 0.05 are welded, never across volumes;
/// triangles that weld into a line or a point are dropped. Without `simplify` each volume is
/// one object named after it; with it, `SimpLimit` becomes degree² x 3e-5, the welded mesh is
/// simplified and everything is the one object "VoxObject".
VoxelSceneSurface CollectVoxelSceneSurface(bool simplify, float degree);
