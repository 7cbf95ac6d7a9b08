/// The choice lists of the pick-plane and rectangle-drawing settings: "POLYBASEPOINTS" (shape of
/// the base surface) and "WhatToDoWithRMB" (what a right click on the pick plane does).
#pragma once

/// Fills both lists when they are still empty.
void FillPickPlaneEnums();
