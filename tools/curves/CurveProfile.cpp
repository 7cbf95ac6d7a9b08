// The geometry behind a curve stroke: the mapping of a point into curve coordinates, the
// profile along the curve, the plane callbacks and the averaged normal under a point.
#include "tools/curves/CurveTool.h"

#include "paint/brush/BasicPenShape.h"
#include "paint/brush/GeneralPen.h"
#include "paint/brush/points/PaintPoint.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/mesh/SurfacePoints.h"
#include "paint/modificator/SurfaceModificator.h"

#include <algorithm>
#include <cmath>

using comms::cVec2;
using comms::cVec3;

cVec3 Curve_PPos = cVec3::Zero, Curve_PN = cVec3::AxisZ;

namespace {

// The outline of an arrow head with its tip at u = 0, widest (about 1.82) near u = 0.4545.
float Head(float u) {
    if (u >= 0.5f || std::isnan(u)) return 1;
    return std::min(4 * u, std::max(1.0f, 40 * (0.5f - u)));
}

float Ramp(float u) {
    if (u >= 0.5f || std::isnan(u)) return 1;
    return std::min(2.1f * u, 1.0f);
}

// The pen weight of a plane callback's point; false outside the pen disc.
bool PlaneWeight(const ModPointInfo& p, float& w) {
    const float r = std::sqrt(p.X * p.X + p.Y * p.Y);
    if (!(r < 1)) return false;
    const auto* shape = static_cast<const BasicPenShape*>(GeneralPen::CurrentShapePtr);
    w = shape != nullptr ? (1 - p.Point->Freeze) * shape->GetWeight(p.X, p.Y) : 1.0f;
    return true;
}

} // namespace

cVec2 CurveTool::GetProfileShape(float t) {
    const float L = CurveProfileLength;
    const float a = t > 0.5f ? 1 - t : t;
    const float s = a / L > 0.5f ? 1 : 2 * a / L;
    const float e = 1 - (1 - s) * (1 - s);
    float w = 1, d = 1;
    switch (CurveProfile) {
    case 1: w = e; d = e * e; break;
    case 2: d = e * e; break;
    case 3: w = d = Head((1 - t) / L); break;
    case 4: w = d = Head(t / L); break;
    case 5: w = d = Head(0.7f * s / L); break;
    case 6: w = Head((1 - t) / L); d = Ramp((1 - t) / L); break;
    case 7: w = Head(t / L); d = Ramp(t / L); break;
    case 8: w = Head(0.7f * s / L); d = Ramp(0.7f * s / L); break;
    default: break;
    }
    // A factor that is not a number (a zero profile length) counts as the least.
    return cVec2(w > 0.01f ? w : 0.01f, d > 0.01f ? d : 0.01f);
}

cVec2 CurveTool::TransformPointBySpline(cVec3& P, cVec2& A, cVec2& B, cVec3& N, float& d, float& t, float& h) {
    A = cVec2(P.x, P.y);
    d = 1;
    if (!IsSplined() || !HasSpline()) return cVec2(1, 1);
    const comms::cBezierPlace place = Bezier.CalcClosestPointPlaceAccurate(P, 0.0001f);
    t = std::clamp(ParameterOf(place.Seg, place.t), 0.0f, 1.0f);
    const cVec2 profile = GetProfileShape(t);
    const CurveAttrib a = AttribAt(t);
    h = a[3] * profile.x * RadiusScale;
    const float depth = a[4] * profile.y * CurveDepthModulator;
    const cVec3 C = PositionAt(t, place.Seg);
    cVec3 T = TangentAt(t, place.Seg);
    if (T.Length() > 0) T = T.ToNormal();
    N = cVec3(a[0], a[1], a[2]);
    if (N.Length() > 0) N = N.ToNormal();
    const cVec3 Pp = (P - C) * FlipFactor;
    P = Pp;
    const float along = cVec3::Dot(T, Pp) / h;
    if (t <= 0)
        A.x = along * CurveRadiusModulator;
    else if (t >= 1)
        A.x = along * CurveRadiusModulator + LengthInRadii;
    else
        A.x = t * LengthInRadii;
    const cVec3 S = cVec3::Cross(N, T).ToNormal();
    A.y = B.y = cVec3::Dot(S, Pp) / h;
    B.x = along;
    d = cVec3::Dot(N, Pp) / h;
    return cVec2(h, depth);
}

float CurveTool::ModifyPointPlane(float, ModPointInfo& p, float, float) {
    float w = 0;
    if (!PlaneWeight(p, w)) return 0;
    const float e = cVec3::Dot(p.Point->Pos - Curve_PPos, Curve_PN) * w;
    p.Layer->Disp -= Curve_PN * e;
    return w;
}

float CurveTool::ModifyPointAbsolute(float scale, ModPointInfo& p, float rx, float ry) {
    float w = 0;
    if (!PlaneWeight(p, w)) return 0;
    const float e = cVec3::Dot(p.Point->Pos - Curve_PPos, Curve_PN) * (ry * w / rx);
    const cVec3 shift = Curve_PN * e;
    p.Layer->Disp -= shift;
    p.Point->Pos -= shift;
    // The standard pen then acts relative to the plane: its start value moves with it for the
    // call and comes back afterwards.
    const cVec3 start = p.Start->Disp;
    p.Start->Disp -= shift;
    GeneralPen::ModifyPoint(scale, p, rx, ry);
    p.Start->Disp = start;
    return w;
}

cVec3 CalcNormalsNearFace(cVec3 position, unsigned face, float radius, cVec3 normal) {
    if (!(face < unsigned(PMS.Faces.NValues))) return cVec3::AxisNegZ;
    PMS.LastPick.Hit = true;
    PMS.LastPick.Face = int(face);
    PMS.LastPick.Pos = position;
    const cVec3 lastNormal = SurfaceModificator::LastNormal, viewDir = SurfaceModificator::ViewDir;
    SurfaceModificator::Set(&PMS, radius);
    SurfaceModificator::Set(&PMS, radius);
    SurfaceModificator::LastNormal = normal;
    SurfaceModificator::ViewDir = -normal;
    const cVec3 n = SurfaceModificator::CreateVertList();
    SurfaceModificator::LastNormal = lastNormal;
    SurfaceModificator::ViewDir = viewDir;
    return n;
}
