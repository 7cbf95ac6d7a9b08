/// World points to screen pixels of the current viewport with a depth, and back: the projection
/// of the pen, the pickers and the drawing helpers. Pure functions of the current
/// world-view-projection matrix and `InitVP`; safe on the paint workers.
#pragma once

#include "framework/core/cVec3.h"

/// p becomes (screen x, screen y, clip z before the perspective division). Nothing is clipped:
/// a point behind the camera gets mirrored screen coordinates.
void WorldToScreenSpace(comms::cVec3& p);
comms::cVec3 GetWorldToScreenSpace(comms::cVec3 p);
void WorldToScreenSpace3(comms::cVec3& p);
/// p becomes (screen x, screen y, clip z / clip w): -1 at the near plane, 1 at the far plane.
void WorldToScreenSpace2(comms::cVec3& p);
/// As `WorldToScreenSpace`, but in an orthographic view (0.999 < w < 1.001) the depth is
/// multiplied by the free viewer's depth half-range, so that depths compare across views.
void WorldToScreenSpaceZ(comms::cVec3& p);
comms::cVec3 GetWorldToScreenSpaceZ(comms::cVec3 p);
/// The inverse of `WorldToScreenSpace2` (p.z a depth after division).
void ScreenToWorldSpace(comms::cVec3& p);
/// The renderer calls it whenever it sets up the view-projection; the projection always reads
/// the current matrix, so there is nothing to prepare.
void PrepareWorldToScreenSpace();
