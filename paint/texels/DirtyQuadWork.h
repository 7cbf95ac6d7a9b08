/// The work of one texel store's dirty cycle: the store being updated, its list of dirty blocks
/// and the parallel bodies over that list (layer sums, relief and normal-map normals). Only one
/// store is updated at a time; the bodies read their data through these globals.
#pragma once

#include "ClassEngine/containers/cList.h"

class ModelPointsScope;
class PolyMesh;
struct MapQuad;

namespace tbbmps {

struct QuadKey {
    int x, y;
};

extern ModelPointsScope* mps;
extern comms::cList<QuadKey> DirtQuads;

/// Block i of `DirtQuads` gets its layer sums recomputed (nothing when absent).
void UpdateLayersSumm(int i);
/// Block i of `DirtQuads` gets `NX`, `NY` (depth relief) and `MapNX`, `MapNY` (normal-map
/// layers) recomputed.
void UpdateLayersNormals(int i);
/// `DirtQuads` = the keys of `mps`'s dirty set, in storage order.
void CreateDirtQuadsList();

} // namespace tbbmps

/// The layer composition of a block, answered by the paint layers.
struct TexelLayerHooks {
    /// `MapQuad::UpdateLayersSumm`: `Depth`, `Color` and `Specular` of the block's 256 sums
    /// from its layer blocks; runs on several blocks at once.
    static inline void (*UpdateLayersSumm)(MapQuad& quad, PolyMesh* mesh) = nullptr;
};
