/// Channel access of a texel's layer value (0 red .. 6 depth), the texel twin of the
/// surface-point channel access of the paint mesh.
#pragma once

#include "framework/core/cVec2.h"
#include "paint/texels/TexelRecords.h"

/// (value, weight) of one channel; `sum` is not read.
comms::cVec2 GetChannel(LayersSumm* sum, OneLayerPoint2D* lp, int channel);
/// Combines `value` into one channel by `method`, respecting the texel's freeze word; true when
/// the value changed (or would change without `write`).
bool SetChannel(LayersSumm* sum, OneLayerPoint2D* lp, int channel, int method, comms::cVec2 value, float factor,
                bool write);
