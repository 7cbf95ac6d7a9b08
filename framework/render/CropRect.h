/// The crop rectangle of the crop-size dialog: its state in window viewport pixels and the draw
/// callback that shows it over the dialog's picture with four draggable corner handles.
#pragma once

#include "framework/core/Rct.h"

/// The crop rectangle, in the coordinates of `InitVP`.
extern Rct GlobalRC;
/// The corner being dragged: -1 none, 0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right.
extern int GRC_capture;
/// The mouse position of the last drag step.
extern float GRC_CapPoint[2];

/// Draws the rectangle and its handles over the current widget and lets the left button drag a
/// corner (grabbed within a squared distance below 24), keeping the rectangle inside `InitVP`.
void DrawGRC();
