/// The steps the merges of the retopology mesh share: reading its faces back as a per-texel
/// paint mesh, thickening, tidying the scene's layers and refreshing its texel stores.
#pragma once

#include <memory>

class ClusteredMesh;
class PolyMesh;

/// The faces (selected or visible) written to a temporary file and read back for per-texel
/// painting, keeping the scene's scale when asked; null (the scene unchanged) when either fails.
std::unique_ptr<PolyMesh> ReadBackPerTexel(ClusteredMesh& mesh, bool keepScale);
/// Thickens a per-texel mesh by e scene units, then rebuilds its tangent frames and texel stores.
void ThickenPerTexel(PolyMesh& mesh, float e);
/// The scene's layers without the unused ones, the first one numbered 0.
void DropUnusedSceneLayers();
/// Every texel store of the scene mesh rebuilds all its blocks at the next update.
void RefreshTexelStores();
/// The occlusion bytes the projection left in the normal-map layer of `mesh` become the grey of
/// the occlusion layer, scaled so that the lit ones (128 or more) average 128, and are cleared.
void MoveOcclusionIntoLayer(PolyMesh& mesh, int normalLayer, int occlusionLayer);
