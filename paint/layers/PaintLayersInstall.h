/// Installs what the layers below ask of the paint layers (the texel blocks' layer sums).
#pragma once

void InstallPaintLayersHooks();
