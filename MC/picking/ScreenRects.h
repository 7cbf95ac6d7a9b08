/// Screen rectangles of boxes and of cells: the pixel area that redraw must repaint when a
/// cell's surface changes. The projection is the surface modificator's `WorldToScreenSpace`,
/// reached through `PickingHooks`.
#pragma once

#include "MC/volume/MCVertex.h"
#include "framework/core/Rct.h"
#include "framework/core/cMat4.h"

struct VolumeCell;

struct PickingHooks {
    /// Projects a point in place to screen x, y with the current world-view-projection; without
    /// an installer points stay where they are.
    static inline void (*WorldToScreenSpace)(comms::cVec3& p) = nullptr;
};

/// The rectangle covered by the eight projected corners of `box`: floor of the minimum, and
/// width and height floor(extent + 2). The flag is not read.
Rct GetABRct(const AABoundBox& box, bool);
/// The same after transforming each corner by m with homogeneous division.
Rct GetABRct(const AABoundBox& box, const comms::cMat4& m);
/// Whether the projection of `box` (as `GetABRct`) overlaps `r`; a rectangle dragged towards
/// the origin (negative width or height) counts by its area, an empty box never overlaps. The
/// number is not read.
bool ABInRct(const Rct& r, const AABoundBox& box, float);
/// `VolumeCell::UpdateRect`: recomputes the cell's rectangle (4 pixels wider and higher than the
/// box's projection, zero for an empty box) unless it was made for `stamp` or there is no record.
void UpdateCellRect(VolumeCell& cell, int stamp);
