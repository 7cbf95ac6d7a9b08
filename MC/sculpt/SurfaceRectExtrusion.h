/// The per-copy entry of the surface rectangle extrusion, driven by `MakeSymmOpVO`.
#pragma once

#include "framework/core/cMat4.h"

/// `VolumeObject::ExtrudeSurfInRect` on `LastUsedVO` with `vo_SegN1` turned by m's 3 x 3 part,
/// `vo_Mod` and the tool's direction mode.
void global_ExtrudeSurfInRectSymm(const comms::cMat4& m);
