// The stroke operations and the sweep of a curve. They move points against the swept tube and
// the volume's surface, which the curve set does not build yet, so they leave the curve as it is.
#include "MC/curves/SplineCurve.h"

#include "framework/meshes/cMeshConatainer.h"

SplineCurve::SplineCurve() = default;
SplineCurve::~SplineCurve() = default;
SplineCurve::SplineCurve(SplineCurve&&) noexcept = default;
SplineCurve& SplineCurve::operator=(SplineCurve&&) noexcept = default;

void SplineCurve::PushInside(SplineCurve*, SplineBox*, VolumeObject*, bool, bool) {}

void SplineCurve::CreateSpike(SplineCurve*, SplineBox*) {}

void SplineCurve::Smooth(SplineCurve*, SplineBox*, float, bool) {}

void SplineCurve::CreateTempStructures(SplineCurve*, SplineBox*) {}
