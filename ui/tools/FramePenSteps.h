/// The pen and stroke steps of the application frame between the tool switch and tool
/// processing: input snapshot, symmetry, colours, hints, channels, idle throttle, buttons,
/// rotation pivot, pick keys, radius and pressure, stroke modes and the end of a stroke.
#pragma once

#include "framework/core/cVec3.h"

/// The point under the mouse as the frame sees it.
struct FramePick {
    comms::cVec3 Point = comms::cVec3::Zero;
    bool Hit = false;
    int Face = -1;
};

/// Runs the steps; `shift` is the frame's shift-constraint flag. `leftPressed` returns the left
/// button as it was at the start of the steps. True when an accumulated stroke is due.
bool RunPenSteps(FramePick& pick, bool shift, bool& leftPressed);
