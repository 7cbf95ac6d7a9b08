/// The statistics overlay drawn after the widgets every frame: frame rate, the picked face and
/// what the active tool adds, the cursor coordinates and the name of an axis-aligned view.
#pragma once

void ShowStats();
/// The text id of the view whose axis is nearest the view direction (dot product above 0.92,
/// the first of equal ones); null when none is that near.
const char* ViewNameId(float dx, float dy, float dz);
