// The curve set's stored record.
#include "MC/curves/SplineBox.h"

void SplineBox::Store(BinStream*) {}

bool SplineBox::Restore(BinStream*) { return true; }

void SplineBox::Clear() {}

void SplineBox::SetMesh(const char*) {}

bool SplineBox::Pick(CurvPickResult&, comms::cVec2, int) { return false; }
