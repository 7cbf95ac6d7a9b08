/// The picker area's hit test and drag mapping: which area (1 or 2) a press in picker units
/// (0..256 across the drawing rectangle) starts, and which of hue, saturation and value a drag
/// there replaces, for the triangle (0), bar (1), wheel (2) and quad (3) shapes.
#pragma once

struct PickHsv {
    /// Hue in degrees, saturation and value 0..1.
    float H = 0, S = 0, V = 0;
};

/// The area a press at (x, y) starts a drag of; 1 for shapes without a second area.
int PickAreaAt(int shape, float x, float y);
/// Replaces the components a drag of `area` at (x, y) edits; saturation and value never go
/// below 1e-5.
void ApplyPickDrag(int shape, int area, float x, float y, PickHsv& hsv);
/// True for the areas that choose the hue alone (the ring and the quad's frame).
bool IsHueArea(int shape, int area);
