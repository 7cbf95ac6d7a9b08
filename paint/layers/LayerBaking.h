/// Whether a layer's look depends on more than its own paint: its blend mode, depth operation,
/// depth opacity, colour adjustments, emboss or link. Such a layer is baked before it merges.
#pragma once

class OneLayerInfo;

/// False for a null layer. `ColorTransparency` and `SpecBrightness` do not count.
bool IsBlended(OneLayerInfo* layer);
