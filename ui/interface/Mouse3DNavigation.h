/// What the 3D mouse does in the main window: entering parameter variation opens the quick panel,
/// and the filtered cap motion moves the free camera.
#pragma once

#include "framework/core/cVec3.h"
#include "framework/core/cVec4.h"

/// Runs the quick panel's key callbacks as for its hotkey (key 192); nothing without the panel.
void Mouse3DEnterVariation();
/// Moves the free camera by translation `t` and rotation `r` (x, y, z and an amount w), scaled by
/// the frame factor `k` and the options' sensitivities; nothing without a free viewer or when
/// both t and w are zero.
void Mouse3DNavigate(const comms::cVec3& t, const comms::cVec4& r, float k);
