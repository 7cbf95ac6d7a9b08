/// The point callbacks of a curve stroke chosen by `CurveTool::WhatToDo`, and the freeze
/// inversion that a freeze stroke holds while it runs.
#pragma once

#include "paint/texels/PaintCallbackPairs.h"
#include "tools/curves/CurveTool.h"

struct CurveStrokeCallbacks {
    /// Null when the mode's tool has not installed its callbacks: nothing is applied.
    fnModPoint Vertex = nullptr;
    fnModPointPL Texel = nullptr;
};

/// The mode's callbacks; in the freeze mode the inversion follows the Ctrl key.
CurveStrokeCallbacks ChooseStrokeCallbacks();
/// Clears the freeze inversion; every stroke path ends with it.
void EndStrokeCallbacks();
