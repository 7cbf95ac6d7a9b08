// The stroke operations of a curve. They move points against the swept tube and the volume's
// surface, which the curve set does not build yet, so they leave the curve as it is.
#include "MC/curves/SplineCurve.h"

void SplineCurve::PushInside(SplineCurve*, SplineBox*, VolumeObject*, bool, bool) {}

void SplineCurve::CreateSpike(SplineCurve*, SplineBox*) {}

void SplineCurve::Smooth(SplineCurve*, SplineBox*, float, bool) {}
