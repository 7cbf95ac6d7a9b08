/// `MeshPick`: the paint mesh's pick record, kept across frames as `PolyMesh::LastPick`.
#pragma once

#include "framework/core/cVec3.h"

struct MeshPick {
    /// World units (texel coordinates with z = 0 in the UV window).
    comms::cVec3 Pos;
    float ScreenPos[2];
    /// u and 1 - v of the last UV-window pick.
    float UV[2];
    /// -1 when the voxel surface was hit instead.
    int Face;
    bool Hit;
    bool VoxelMiss;
    bool InUV;
    bool Extrapolated;
    /// x, y, width, height of the UV window; zero while it is closed.
    float UVWindow[4];
};
