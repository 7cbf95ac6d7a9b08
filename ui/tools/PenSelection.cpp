/*
 * Holds the shared list of outline points; a new point takes the current `BSpilnes` setting.
 */
#include "ui/tools/PenSelection.h"

DynArray<OneSelPoint, 15> PenSelectionState::SelPoints;

OneSelPoint::OneSelPoint()
    : x(0), y(0), sx(0), sy(0), sz(0), OnSurface(false), Sharp(false), BSpline(PenSelectionState::BSpilnes),
      LastPoint(false) {}
