// The least of the curve tool that the curved picture tool builds on, until the curve tool
// lands: the curve's points and their evaluation; editing, drawing and application do nothing.
#include "tools/curves/CurveTool.h"

CurveTool m_CurveTool;
float SymmMul = 1;

bool CurveTool::OnKeyNV(char) { return false; }

void CurveTool::DrawSplineWithTexture(float, int, int, int, bool) {}

void CurveTool::CreateSpline() {}

void CurveTool::ClearAllPoints() { Points.clear(); }

bool CurveTool::Evaluate(float t, comms::cVec3& position, float& radius) const {
    const int n = int(Points.size());
    if (n == 0) return false;
    const int segments = ClosedCurve && n > 1 ? n : n - 1;
    const float at = (t < 0 ? 0 : t > 1 ? 1 : t) * float(segments);
    const int i = at >= float(segments) ? segments - (segments > 0 ? 1 : 0) : int(at);
    const float f = segments > 0 ? at - float(i) : 0;
    const CurvePoint& a = Points[size_t(i)];
    const CurvePoint& b = Points[size_t((i + 1) % n)];
    position = a.Position + (b.Position - a.Position) * f;
    radius = a.Radius + (b.Radius - a.Radius) * f;
    return true;
}

void CurveTool::SetCircle() {}
void CurveTool::SetLine() {}
void CurveTool::Subdiv() {}
void CurveTool::Equdist() {}
void CurveTool::ToggleHardness() {}
