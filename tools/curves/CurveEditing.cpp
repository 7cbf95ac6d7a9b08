// Editing the curve point by point (clicks, keys) and as a whole (move, turn, scale, line,
// circle), and laying its points back on the paint mesh.
#include "tools/curves/CurveTool.h"

#include "ClassEngine/reflection/MemoryBinStream.h"
#include "framework/platform/KeyState.h"
#include "paint/brush/GeneralPen.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/modificator/StrokeCoreHooks.h"
#include "ui/tools/CurvesUndo.h"

#include <cfloat>
#include <cmath>

using comms::cVec3;

namespace {

comms::cVec3 PickPosition() {
    const float* p = BasicTool::Pick.Point;
    return cVec3(p[0], p[1], p[2]);
}

// The projection leaves the face alone when it meets none: out of range, so no face is read.
constexpr unsigned kNoFace = 0xFFFFFFFFu;

cVec3 Mul(const cVec3& a, const cVec3& b) { return cVec3(a.x * b.x, a.y * b.y, a.z * b.z); }

} // namespace

// The five lists run in parallel: one index means the same point in each, so they must change
// together. The spline is not rebuilt here; callers do that after their last change.
void CurveTool::InsertPoint(int i, const cVec3& position, const cVec3& normal, float radius, float depth,
                            unsigned char hard) {
    Points.Insert(i, position);
    Hardness.Insert(i, hard);
    Normals.Insert(i, normal);
    Radii.Insert(i, radius);
    Depths.Insert(i, depth);
}

void CurveTool::RemovePoint(int i) {
    Points.RemoveAt(i);
    Hardness.RemoveAt(i);
    Normals.RemoveAt(i);
    Radii.RemoveAt(i);
    Depths.RemoveAt(i);
}

void CurveTool::ClearAllPoints() {
    Points.SetCount(0);
    Hardness.SetCount(0);
    Normals.SetCount(0);
    Radii.SetCount(0);
    Depths.SetCount(0);
}

void CurveTool::DelLast() {
    if (Points.Count() == 0) return;
    RemovePoint(Points.Count() - 1);
    CreateSpline();
}

// Handles a click in a fixed order: take hold of a point whose circle contains it, or flip a
// point's hardness, then try to insert into the curve, and only then append at the end. The undo
// step is stored first because several of these paths change the points.
void CurveTool::AddPoint(cVec3 normal, cVec3 position, float radius, float depth) {
    CurvesUndo::Drop();
    int nearest = -1;
    float best = FLT_MAX;
    for (int k = 0; k < Points.Count(); ++k) {
        const float d = (Points[k] - position).Length();
        // The first containing circle wins. In hardness mode this is skipped, so the loop runs on
        // to find the nearest point at whatever distance.
        if (!ToggleHardnessMode && Radii[k] > d) {
            CurrentPoint = k;
            return;
        }
        if (d < best) {
            best = d;
            nearest = k;
        }
    }
    if (ToggleHardnessMode && nearest >= 0) {
        Hardness[nearest] = Hardness[nearest] != 0 ? 0 : 1;
        return;
    }
    const bool onModel = !PMS.LastPick.InUV;
    // Model and UV positions live in different spaces, so a click in the other one starts a new
    // curve.
    if (onModel != OnModel) ClearAllPoints();
    OnModel = onModel;
    if (!OnModel) normal = comms::cVec3::AxisNegZ;

    cVec3 n;
    float t = 0, r = 0, spare = 0;
    if (HightlightPoint == -1 && CurrentPoint == -1 && CheckIfNear(position, n, t, r, spare)) {
        for (int j = 0; j < Bezier.Segs.Count(); ++j) {
            const float start = j > 0 ? Bezier.Segs[j - 1].EndParam : 0;
            // Finds the segment that holds t. With end parameters 0.4 and 1, t = 0.7 falls in
            // segment 1, and the new point goes in at index 2, between points 1 and 2.
            if (!(start < t && t < Bezier.Segs[j].EndParam)) continue;
            const CurveAttrib a = AttribAt(t);
            // Radius and depth come from the spline at t, not from the arguments, so the curve
            // keeps its width there.
            InsertPoint(j + 1, position, n, a[3], a[4], 0);
            CreateSpline();
            // The new point is held at once, so the next Draw makes it follow the cursor.
            if (radius > 0) CurrentPoint = j + 1;
            return;
        }
        return;
    }
    const int count = Points.Count();
    // Skips a click that would put a point almost on top of the last one.
    if (count > 0 && double((Points[count - 1] - position).Length()) <= 0.05) return;
    if (!(radius > 0)) return;
    InsertPoint(count, position, normal, radius, depth, 0);
    CreateSpline();
}

// Tells whether the position lies within the curve's width, leaving out its two ends. On the model
// only half the radius counts: a radius of 4 reaches 2. The normal is written only on success, so
// callers must not use it after false.
bool CurveTool::CheckIfNear(cVec3& position, cVec3& normal, float& parameter, float& radius, float&) {
    if (!HasSpline()) return false;
    const comms::cBezierPlace place = Bezier.CalcClosestPointPlaceAccurate(position, 0.0001f);
    const float t = Bezier.Segs.Count() > 0 ? ParameterOf(place.Seg, place.t) : 0;
    parameter = t;
    const float f = OnModel ? 0.5f : 1.0f;
    if (!(t > 0 && t < 1)) return false;
    const CurveAttrib a = AttribAt(t);
    radius = f * a[3];
    if (f * a[3] > (PositionAt(t) - position).Length()) {
        normal = cVec3(a[0], a[1], a[2]);
        return true;
    }
    return false;
}

bool CurveTool::CheckNearKnot() {
    if (!Pick.Hit) return false;
    const cVec3 p = PickPosition();
    for (int k = 0; k < Points.Count(); ++k) {
        const double dx = double(Points[k].x) - p.x, dy = double(Points[k].y) - p.y, dz = double(Points[k].z) - p.z;
        // The reach is a fifth wider than the circle: a radius of 10 accepts distances under 12.
        if (std::sqrt(dx * dx + dy * dy + dz * dz) < 1.2 * double(Radii[k])) return true;
    }
    return false;
}

bool CurveTool::OnKeyNV(char key) {
    switch (key) {
    case 8:
        CurvesUndo::Drop();
        DelLast();
        return true;
    case 27:
        // Escape first leaves hardness mode; only the next press clears the curve.
        if (ToggleHardnessMode) {
            ToggleHardnessMode = false;
        } else {
            CurvesUndo::Drop();
            ClearAllPoints();
        }
        return true;
    case 46: {
        // A held point takes precedence over the one under the cursor.
        const int i = CurrentPoint != -1 ? CurrentPoint : HightlightPoint;
        if (i == -1) return false;
        CurvesUndo::Drop();
        if (i >= 0 && i < Points.Count()) RemovePoint(i);
        CreateSpline();
        // Removal shifts the later indices down, so the held index would point at a different
        // point.
        CurrentPoint = -1;
        return false;
    }
    case 13:
        break;
    default:
        return false;
    }
    // Enter: the stroke runs on a subdivided, mirrored copy; the stored record brings the
    // curve back afterwards.
    if (OneLayerInfo* layer = PMS.GetLayer(PMS.CurrLayer)) {
        if (!layer->Visible) {
            if (StrokeCoreHooks::WarnPaintiongOnInvisibleLayer) StrokeCoreHooks::WarnPaintiongOnInvisibleLayer();
            return true;
        }
    }
    SymmMul = 1;
    MemoryBinStream kept;
    // Must come before SelectiveSubdiv, which changes the points, so that the record holds the
    // curve as the user left it.
    StoreData(kept);
    SelectiveSubdiv();
    const float deep = GeneralPen::DeepDegree;
    GeneralPen::DeepDegree = _CTRL() ? -1.0f : 1.0f;
    const int mask = OnModel ? GeneralPen::SymmetryMask : 0;
    const int fx = mask & 1, fy = (mask >> 1) & 1, fz = (mask >> 2) & 1;
    for (int i = 0; i <= fx; ++i)
        for (int j = 0; j <= fy; ++j)
            for (int k = 0; k <= fz; ++k) {
                if (!OnModel) {
                    ApplySplineToSurface();
                    continue;
                }
                const cVec3 s(i ? -1.0f : 1.0f, j ? -1.0f : 1.0f, k ? -1.0f : 1.0f);
                comms::cList<cVec3> positions;
                // Projection moves the points in a way that mirroring back cannot undo, so the
                // positions are kept for the next symmetric pass.
                positions.Copy(Points);
                for (int p = 0; p < Points.Count(); ++p) {
                    Normals[p] = Mul(Normals[p], s);
                    cVec3 q = Points[p];
                    GeneralPen::TransformSymm(q, s);
                    // Reset for each point, so a projection that meets no face does not pass on
                    // the previous point's face.
                    unsigned face = kNoFace;
                    q = PMS.PutPointOnSurface(q, Normals[p], face, nullptr, false, false, false);
                    Points[p] = q;
                    Normals[p] = CalcNormalsNearFace(q, face, Radii[p], Normals[p]);
                }
                CreateSpline();
                SymmMul = s.x * s.y * s.z;
                ApplySplineToSurface();
                SymmMul = 1;
                Points.Copy(positions);
                for (int p = 0; p < Normals.Count(); ++p) Normals[p] = Mul(Normals[p], s);
            }
    // Rewinds the record so it is read from its start; restoring replaces the subdivided points,
    // and the spline is then rebuilt from the user's own.
    kept.SetReadPos(0);
    RestoreData(kept);
    CreateSpline();
    GeneralPen::DeepDegree = deep;
    return true;
}

cVec3 CurveTool::GetCenter() const {
    cVec3 c = cVec3::Zero;
    for (int i = 0; i < Points.Count(); ++i) c += Points[i];
    // An empty curve gives zero instead of dividing by zero.
    return Points.Count() > 0 ? c / float(Points.Count()) : c;
}

float CurveTool::Move(cVec3 delta) {
    if (delta.Length() == 0) return 0;
    for (int i = 0; i < Points.Count(); ++i) Points[i] += delta;
    return PutOnSurface();
}

float CurveTool::Scale(float factor) {
    if (factor == 1) return 0;
    const cVec3 c = GetCenter();
    for (int i = 0; i < Points.Count(); ++i) Points[i] = c + (Points[i] - c) * factor;
    return PutOnSurface();
}

// Turns the curve about its centre so that the direction to g swings to the direction to g + D.
// Each offset is split along the axis a, u and w1, then rebuilt on a, v and w2, so distances are
// kept. With the centre at 0, g = (1,0,0) and D = (-1,1,0), the turn is 90 degrees about z and
// (0,2,0) goes to (-2,0,0).
float CurveTool::Rotate(cVec3 g, cVec3 D) {
    const cVec3 c = GetCenter();
    if (D.Length() == 0 || (g - c).Length() == 0) return 0;
    cVec3 u = g - c;
    const cVec3 a = OnModel ? cVec3::Cross(u, D).ToNormal() : cVec3::AxisZ;
    const cVec3 v = (g + D - c).ToNormal();
    u = u.ToNormal();
    const cVec3 w1 = cVec3::Cross(a, u).ToNormal(), w2 = cVec3::Cross(a, v).ToNormal();
    for (int i = 0; i < Points.Count(); ++i) {
        const cVec3 r = Points[i] - c;
        Points[i] = c + a * cVec3::Dot(a, r) + v * cVec3::Dot(u, r) + w2 * cVec3::Dot(w1, r);
    }
    return PutOnSurface();
}

// Pulls the inner points towards the line between the ends, which stay put before projection; b =
// 0 changes nothing and b = 1 goes all the way. For ends (0,0,0) and (10,0,0) and b = 0.5, (4,2,0)
// becomes (4,1,0). Coinciding ends give no direction.
float CurveTool::SetLine(float b) {
    const int n = Points.Count();
    if (n <= 2 || Points[0] == Points[n - 1]) return 0;
    const cVec3 F = Points[0];
    const cVec3 e = (Points[n - 1] - F).ToNormal();
    for (int i = 1; i < n - 1; ++i) {
        const cVec3 q = F + e * cVec3::Dot(Points[i] - F, e);
        Points[i] = Points[i] * (1 - b) + q * b;
    }
    return PutOnSurface();
}

float CurveTool::SetCircle(cVec3 c, float b, float R) {
    if (!(R > 0)) return 0;
    for (int i = 0; i < Points.Count(); ++i) {
        const float d = (Points[i] - c).Length();
        // A point at the centre has no direction to be pushed in, so it stays.
        if (!(d > 0)) continue;
        const cVec3 target = c + (Points[i] - c) * (R / d);
        Points[i] = Points[i] * (1 - b) + target * b;
    }
    return PutOnSurface();
}

void CurveTool::SetLine() {
    CurvesUndo::Drop();
    SetLine(1);
    CreateSpline();
}

void CurveTool::SetCircle() {
    CurvesUndo::Drop();
    if (Points.Count() < 2) return;
    const cVec3 c = GetCenter();
    float r = 0;
    for (int i = 0; i < Points.Count(); ++i) r += (Points[i] - c).Length();
    // The radius is the mean distance from the centre, so distances of 2 and 4 pull both points to
    // 3.
    SetCircle(c, 1, r / float(Points.Count()));
    CreateSpline();
}

// Lays the points on the mesh, refreshes their normals and returns the largest shift as a fraction
// of that point's radius: a shift of 1 at radius 4 gives 0.25. UV curves are left alone and return
// 0. The spline is not rebuilt here, so the caller must do it.
float CurveTool::PutOnSurface() {
    if (!OnModel || Points.Count() == 0) return 0;
    float m = 0;
    for (int k = 0; k < Points.Count(); ++k) {
        const cVec3 old = Points[k];
        unsigned face = kNoFace;
        const cVec3 q = PMS.PutPointOnSurface(old, Normals[k], face, nullptr, false, false, false);
        Normals[k] = CalcNormalsNearFace(old, face, Radii[k], Normals[k]);
        Points[k] = q;
        const float move = (old - q).Length() / Radii[k];
        if (move > m) m = move;  // a zero radius (never appended) counts as no move
    }
    return m;
}
