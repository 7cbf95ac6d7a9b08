/// The composition of a texel block's layers into its sums (`MapQuad::UpdateLayersSumm`).
#pragma once

class PolyMesh;
struct MapQuad;

/// Recomputes `Depth`, `Color` and `Specular` of the block's 256 sums from its visible layer
/// blocks (colour operations 0 to 25, at most the first 1024 blocks), each laid over the ones
/// before it by its opacity; byte 3 of the colour is the coverage (255 at full).
void UpdateLayersSumm(MapQuad& quad, PolyMesh* mesh);
