/// The 2D screen grid (its matrix, drawing and the snapping of screen points to it) and the
/// snapping of 3D points to the 3D grid.
#pragma once

#include "framework/core/cMat3.h"
#include "framework/core/cVec2.h"
#include "framework/core/cVec3.h"

/// Grid index to screen matrix (row vectors multiplied on the left) and its inverse.
inline comms::cMat3 Grid_M = comms::cMat3::Identity, Grid_Mi = comms::cMat3::Identity;

/// Rebuilds `Grid_M` and `Grid_Mi` from the grid's angle, scale, cell size and origin.
void CreateGridMatrix();
/// The screen point of the grid indices, through the current `Grid_M`.
comms::cVec2 GetGridPoint(comms::cVec2 index);
/// The fractional grid indices of a screen point, through the current `Grid_Mi`.
comms::cVec2 GetGridIdxs(comms::cVec2 point);
/// Draws the grid's main lines and sub-lines over the whole viewport.
void DrawGrid();
/// Moves each coordinate of a screen point that lies near a grid line onto it; nothing while the
/// grid is hidden or has no cell size.
void SnapToGrid(comms::cVec2& point);
/// Snaps x and z to the pen's visible 3D grid step, then puts the point back onto the paint
/// mesh's surface vertically.
void SnapToGrid3D(comms::cVec3& point);
/// The 3D grid settings box (step, sub-sections, steps count edited in place); its result.
int SetupCustomGrid();
