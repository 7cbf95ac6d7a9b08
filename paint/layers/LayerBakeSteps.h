/// The steps that baking, merging and masking layers share between the texel blocks and the
/// faces: finding the layers a merge works on, the settings a merge applies, baking the faces'
/// entries of a layer and masking them.
#pragma once

#include "paint/layers/LayerBaking.h"
#include "paint/layers/LayerWalks.h"

namespace layerbake {

/// L = the first visible layer with this id, L2 the nearest visible layer below it; false (both
/// null) when either is missing.
bool FindMergePair(const PolyMesh& m, int id, OneLayerInfo*& L, OneLayerInfo*& L2);

/// The settings with which an upper layer is laid over the lower one.
struct MergeSettings {
    float DepthTransparency = 1, ColorTransparency = 1;
    float Contrast = 0, Brightness = 0, SpecContrast = 0, SpecBrightness = 0;
};
/// The layer's own settings, or the plain ones when `baked` (the bake put them into the paint).
MergeSettings SettingsOf(const OneLayerInfo& L, bool baked);

/// Whether baking `L` with `force` changes its paint: the layer is visible and blended (or forced).
inline bool Bakes(const OneLayerInfo& L, bool force) {
    return L.Visible && (force || IsBlended(const_cast<OneLayerInfo*>(&L)));
}

/// The face half of `PolyMesh::ConvertLayerToSimpleBlending`: the entries of L rewritten so
/// that, with plain settings, every surface point looks as before. The settings stay.
void BakeFaces(PolyMesh& m, OneLayerInfo& L);
/// Plain blending: standard colour and depth operations, full opacities, no adjustments. The
/// link, visibility and transparency lock stay.
void ResetBlending(OneLayerInfo& L);

/// The face half of `PolyMesh::ApplyLayerMask`: every face's entry of L scaled by the opacity of
/// its entry of M (1 - it with `InverseLinkage`); each changed face is backed up first.
void MaskFaces(PolyMesh& m, OneLayerInfo& L, int linked);

/// Every block of the store holding layer `id` gets a layer backup (the store is flagged).
void BackUpBlocks(ModelPointsScope& s, int id);

} // namespace layerbake
