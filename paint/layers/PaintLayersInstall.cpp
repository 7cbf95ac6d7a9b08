// What the texel store's dirty cycle asks of the paint layers.
#include "paint/layers/PaintLayersInstall.h"

#include "paint/layers/LayerSums.h"
#include "paint/texels/DirtyQuadWork.h"

void InstallPaintLayersHooks() { TexelLayerHooks::UpdateLayersSumm = UpdateLayersSumm; }
