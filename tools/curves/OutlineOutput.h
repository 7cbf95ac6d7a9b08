/// How the outline importers (EPS, SVG, traced pictures) write their result: one run of
/// selection outline points per outline, then the whole array fitted into a screen rectangle.
#pragma once

#include "ClassEngine/containers/DynArray.h"
#include "framework/core/Rct.h"
#include "ui/tools/PenSelection.h"

/// Appends one outline point (x, y rounded to float) with the given flags.
void AddOutlinePoint(DynArray<OneSelPoint, 15>& points, double x, double y, bool sharp, bool last);

/// Scales and centres every point of the array into the rectangle, keeping the aspect ratio and
/// both axes as they are; when the points span no area in x or in y they stay as they are.
void FitOutlinesIntoRect(DynArray<OneSelPoint, 15>& points, const Rct& rect);
