/// `comms::SnapVec`, snapping of a direction onto its nearest signed axis: the free viewer's
/// axis snapping and the gizmos use it.
#pragma once

#include "framework/core/cVec3.h"

#include <cmath>

namespace comms {

/// When one component's magnitude is strictly the largest, zeroes the other two; then normalises
/// when the length is above 0 (a tie for the largest zeroes nothing).
inline void SnapVec(cVec3& v) {
    const float ax = std::fabs(v.x), ay = std::fabs(v.y), az = std::fabs(v.z);
    if (ax > ay && ax > az) v.y = v.z = 0;
    else if (ay > ax && ay > az) v.x = v.z = 0;
    else if (az > ax && az > ay) v.x = v.y = 0;
    if (v.Length() > 0) v.Normalize();
}

} // namespace comms
