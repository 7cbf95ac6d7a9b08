/// The composition of a texel block's layers into its sums (`MapQuad::UpdateLayersSumm`).
#pragma once

class PolyMesh;
struct MapQuad;

/// Recomputes `Depth`, `Color` and `Specular` of the block's 256 sums from its visible layer
/// blocks in stack order (colour operations 0 to 25, at most the first 1024 blocks): depths by
/// their depth operations, colours by their blend modes and opacities, masked by linked
/// layers; byte 3 of the colour is the combined opacity x 255. `mesh` gives the scale.
void UpdateLayersSumm(MapQuad& quad, PolyMesh* mesh);
