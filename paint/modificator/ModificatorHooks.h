/// What the surface modificator asks of subsystems built above it: the UV view's mapping of
/// screen points to texture coordinates and the point-list option. Their owners install them at
/// start-up; a null entry means no UV view and the option's box pick.
#pragma once

#include "framework/core/cVec2.h"

struct ModificatorHooks {
    /// `SToUV`: a window point of the UV view to texture coordinates.
    static inline comms::cVec2 (*SToUV)(float x, float y) = nullptr;
    /// `AppOptions::PickVertMode`: not 0 gathers the points by walking face neighbours.
    static inline int* PickVertMode = nullptr;
};
