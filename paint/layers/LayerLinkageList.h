/// The value list of a layer's `LinkedLayer` member: "NO_LINK", then every layer of a stack.
#pragma once

class PolyMesh;

/// Refills "$LRLINKAGELIST": "NO_LINK" with 0xFFFFFFFF, then one entry per layer of the mesh
/// (bottom first), named after the layer, with its `LayerID` as value.
void RebuildLayerLinkageList(PolyMesh& mesh);
