/// The application options that the voxel tool's pick-plane settings keep from one run to the
/// next: the base points of the base surface and the switch of the surface-tools hint. The
/// options class derives from `AppOptionsPickState`, which saves them with the other options.
#pragma once

#include "framework/core/cVec3.h"

struct AppOptionsPickState {
    /// The number of base points kept.
    static constexpr int kNumPoints = 8;
    static inline comms::cVec3 Points[kNumPoints] = {};
    static inline bool DontShowSurfaceHint = false;
};
