/// Guides the volume render pass and the voxel tool draw over the scene: a square plane (the pick
/// plane, the focal plane), the background surface's base points, and the measuring line with its
/// scale ticks. The pick plane itself is `VolumeObject::DrawPickPlane`.
#pragma once

#include "framework/core/cVec3.h"

/// A square of half-size `size` about `centre` facing `normal`, nudged 0.01 towards the viewer's
/// forward direction: filled in 0x40FF0000 with three of its edges in 0x80FFFF00; with
/// `onlyDirtyRect` nothing is drawn and `VolumeObject::DirtRect` only grows by the corners' marks.
void DrawPlane(bool onlyDirtyRect, comms::cVec3 centre, comms::cVec3 normal, float size);
/// Drags (right button) and draws the base points of the background surface `PBG`, and its
/// surface while it is edited; nothing while the surface is neither in use nor edited.
void RenderPickBasePoint();
/// The line p1-p2 in `lineColour` with ticks in `tickColour` every power of ten of the measure
/// unit (`MeasureScale` units per world unit), 4 pixels long on screen: a line shorter than one
/// unit gets finer ticks while they stay more than 60 pixels apart.
void DrawMeasLine(const comms::cVec3& p1, const comms::cVec3& p2, unsigned lineColour, unsigned tickColour,
                  bool depthTest);
