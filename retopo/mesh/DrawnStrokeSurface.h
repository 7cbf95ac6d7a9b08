/// What the drawn strokes share with their editing and slicing: the stroke settings of the
/// active tool (defaults while none is installed), the projection onto the reference surface
/// through the tool's mesh, and the viewer's forward direction.
#pragma once

#include "framework/core/cVec3.h"

class RetopoToolState;

/// The active tool's settings, or a default state when no tool is installed.
RetopoToolState& StrokeSettings();
/// p projected along the direction by the active tool's mesh (view fallback off); p itself
/// while the tool has no mesh.
comms::cVec3 SnapOnToolMesh(comms::cVec3 p, comms::cVec3 direction);
/// The viewer's forward direction, +z without a viewer.
comms::cVec3 ViewerForward();
