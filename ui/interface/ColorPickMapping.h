/// The picker area's geometry: its drawing rectangle and picker units (0..256 across it), the
/// hit test and drag mapping of the triangle (0), bar (1), wheel (2) and quad (3) shapes, the
/// colour of a hue, saturation and value, and where the pick image stands in the area.
#pragma once

#include "framework/core/Rct.h"
#include "framework/core/cVec3.h"

class BaseWidget;
class ColorPickStruct;

struct PickHsv {
    /// Hue in degrees, saturation and value 0..1.
    float H = 0, S = 0, V = 0;
};

/// The widget's screen rectangle; for every shape but the bar made square with the shorter side
/// and centred along the longer one (offset truncated to whole pixels).
Rct GetCtlRct(BaseWidget* widget, ColorPickStruct* pick);
/// The mouse in picker units of the widget's drawing rectangle (z 0); (0, 0) for an empty one.
comms::cVec3 GetIntCoor(BaseWidget* widget, ColorPickStruct* pick);
/// Picker units to screen pixels of the rectangle, in place.
void ToIntCoor(comms::cVec3& point, Rct rect);

/// The area a press at (x, y) starts a drag of; 1 for shapes without a second area.
int PickAreaAt(int shape, float x, float y);
/// Replaces the components a drag of `area` at (x, y) edits; saturation and value never go
/// below 1e-5.
void ApplyPickDrag(int shape, int area, float x, float y, PickHsv& hsv);

/// The colour of (hue in degrees, saturation, value) as the pen keeps it: blue, green, red 0..1.
comms::cVec3 HsvToBgr(float hue, float saturation, float value);

/// Where the pick image of imW x imH pixels stands in a picker area (x, y, width, height): fitted
/// into the area less the image row's 20 pixels at its bottom, zoomed by the image navigation's
/// scale and shifted against its pan.
struct PickImagePlacement {
    float left, top, scale;
};
PickImagePlacement PlacePickImage(const float (&area)[4], float imW, float imH);
