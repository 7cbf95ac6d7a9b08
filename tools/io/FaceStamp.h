/// The paint stamp of a face, which orders faces that cover one texel of an exported map.
#pragma once

#include <cmath>

/// Clamps the stamp in place and returns it: not above 0 (not-a-number included) becomes 0,
/// above 1e30 becomes 1e30.
inline float ChkStamp(float& stamp) {
    if (!(stamp > 0)) stamp = 0;
    if (stamp > 1e30f) stamp = 1e30f;
    return stamp;
}
