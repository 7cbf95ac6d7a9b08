/// What the tools that drive the move, rotate and scale gizmos share: freeing a gizmo safely and
/// telling whether a gizmo's value moved.
#pragma once

#include "framework/core/cAngles.h"
#include "framework/core/cMath.h"
#include "framework/core/cVec3.h"
#include "framework/render/cWidgets.h"

#include <cmath>

namespace comms {

/// Frees the gizmo and empties the pointer. The pointer goes first: a widget pass that defers
/// the deletion must not reach the gizmo through the tool in the meantime.
template <class Gizmo>
void FreeGizmo(Gizmo*& gizmo) {
    Gizmo* widget = gizmo;
    gizmo = nullptr;
    if (widget != nullptr) cWidgets::FreeWidget(widget, true);
}

/// Whether two gizmo values differ by more than `cMath::Epsilon` in any component.
template <class V>
bool GizmoValueDiffers(const V& a, const V& b) {
    for (int i = 0; i < 3; ++i)
        if (std::fabs(a[i] - b[i]) > cMath::Epsilon) return true;
    return false;
}

} // namespace comms
