/// Smoothing of a two-dimensional float field with empty cells (the distance fields of sketches).
#pragma once

/// Values at or below this mark an empty cell, which is neither changed nor averaged in.
constexpr float kEmptyFieldCell = -100000.0f;

/// Smooths the row-major `width` x `height` field in place, `passes` times: every interior
/// non-empty cell becomes the mean of itself and its non-empty four neighbours. Border cells,
/// empty cells and fields under 3 x 3 stay as they are; a null field or a size or pass count
/// below 1 does nothing.
void SmoothFloatField(float* field, int width, int height, int passes);
