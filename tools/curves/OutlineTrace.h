/// The outline tracer: the outlines of a picture's bright regions (brightness 128 or more) as
/// selection outline runs, simplified and fitted into a screen rectangle.
#pragma once

#include "ClassEngine/containers/DynArray.h"
#include "framework/core/Rct.h"

struct OneSelPoint;
namespace comms {
class cImage;
}

/// Appends the picture's outlines to `points` and fits the whole array into `rect`.
void ConvertPicToContour(const comms::cImage& image, DynArray<OneSelPoint, 15>& points, const Rct& rect);
