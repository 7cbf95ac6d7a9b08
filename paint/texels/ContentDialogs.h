/// The copy-channels and clamp-depth commands of the layers menu: their lists are filled from
/// the scene mesh's layers, the settings shown in a modal box, and the command run on OK.
#pragma once

#include <vector>

/// Fills "LRLIST" with the layers, "CNLIST" with the channels and "CPMTH" with the methods,
/// and completes unset or stale layer positions of `CCOP` with the current layer's.
void PrepareCopyChannels();
void CopyChannelsDialog();
/// Fills "M1LAYERS" ("All_Layers", then the layers; the base layer only with a texel store)
/// and returns the `LayerID` of each entry, -1 for "All_Layers"; brings `DCL`'s choice in range.
std::vector<int> PrepareClampDepth();
void ClampDepthDialog();
