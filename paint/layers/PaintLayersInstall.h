/// Installs what the layers below ask of the paint layers (the texel blocks' layer sums and the
/// choice of the current layer).
#pragma once

void InstallPaintLayersHooks();
