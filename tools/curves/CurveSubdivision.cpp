// Subdivision and even spacing of the curve's points along its current splines.
#include "tools/curves/CurveTool.h"

#include "ui/tools/CurvesUndo.h"

void CurveTool::InsertPointAt(int i, float c) {
    const CurveAttrib a = AttribAt(c);
    InsertPoint(i, PositionAt(c), comms::cVec3(a[0], a[1], a[2]), a[3], a[4], 0);
}

bool CurveTool::MidpointPass() {
    const int n = Points.Count();
    const int S = Bezier.Segs.Count();
    // Segments left over from an earlier curve (cleared, or cut down to one point) do not belong
    // to these points: inserting by them would write past the lists.
    if (S < 2 || n < 2 || S != (ClosedCurve ? n : n - 1)) return false;
    for (int l = 0; l < S; ++l) {
        const float start = l > 0 ? Bezier.Segs[l - 1].EndParam : 0;
        InsertPointAt(2 * l + 1, (start + Bezier.Segs[l].EndParam) / 2);
    }
    return true;
}

void CurveTool::Subdiv() {
    CurvesUndo::Drop();
    if (!MidpointPass()) return;
    PutOnSurface();
    CreateSpline();
}

void CurveTool::SelectiveSubdiv() {
    if (!OnModel) return;
    for (int pass = 0; pass < 5; ++pass) {
        if (!MidpointPass()) return;
        const float d = PutOnSurface();
        CreateSpline();
        if (double(d) < 0.2) return;
    }
}

void CurveTool::Equdist() {
    CurvesUndo::Drop();
    const int n = Points.Count();
    if (n < 2 || !HasSpline()) return;
    ClearAllPoints();
    const int C = ClosedCurve ? 1 : 0;
    for (int k = 0; k < n; ++k) InsertPointAt(k, float(k) / float(n - 1 + C));
    PutOnSurface();
    CreateSpline();
}
