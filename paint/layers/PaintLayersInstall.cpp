// What the texel store's dirty cycle and the paint mesh ask of the paint layers.
#include "paint/layers/PaintLayersInstall.h"

#include "paint/layers/ActiveLayer.h"
#include "paint/layers/LayerSums.h"
#include "paint/mesh/PaintMeshHooks.h"
#include "paint/texels/DirtyQuadWork.h"

void InstallPaintLayersHooks() {
    TexelLayerHooks::UpdateLayersSumm = UpdateLayersSumm;
    PaintMeshHooks::SetActiveLayer = SetActiveLayer;
}
