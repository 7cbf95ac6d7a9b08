/// `MakeQuads`: the cluster remesher run on the current voxel volume; its quad mesh becomes a
/// new layer "QuadMeshN" of the retopology mesh.
#pragma once

/// millions: the intermediate triangle count in millions; normalPasses: face normal smoothing
/// passes. A run that cannot finish reports why and leaves the retopology mesh as it was.
void MakeQuads(float millions, int normalPasses);

/// Iterations of re-centring and growth after which a run gives up.
constexpr int kMaxQuadIterations = 300;
