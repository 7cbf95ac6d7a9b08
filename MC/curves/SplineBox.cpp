// The curve set's stored record.
#include "MC/curves/SplineBox.h"

void SplineBox::Store(BinStream*) {}

bool SplineBox::Restore(BinStream*) { return true; }

void SplineBox::Clear() {
    CurCurve = CurPoint = SecondPoint = -1;
    DragState = 0;
}

void SplineBox::SetMesh(const char*) {}

bool SplineBox::Pick(CurvPickResult&, comms::cVec2, int) { return false; }
