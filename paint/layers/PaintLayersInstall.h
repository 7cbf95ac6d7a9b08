/// Installs what the layers below ask of the paint layers: the texel blocks' layer sums, the
/// choice of the current layer, and the layer stack as the undo records store and restore it.
#pragma once

void InstallPaintLayersHooks();
