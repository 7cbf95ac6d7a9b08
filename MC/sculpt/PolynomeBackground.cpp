/*
 * Fits a smooth surface through up to four base points and answers picks, distances and directions
 * on it, or on a plain plane when the surface is not in use. CreatePolynome has to run first: it
 * sets the plane, the local frame of Origin, U, V and N, and the coefficients of a height over
 * that frame. The distance, gradient, picking and drawing methods only read this state. UseSurface
 * decides which of the two shapes the free functions at the end report.
 */
#include "MC/sculpt/PolynomeBackground.h"

#include "MC/sculpt/BrushGlobals.h"
#include "MC/sculpt/SculptHooks.h"
#include "MC/sculpt/VoxelSculptToolState.h"
#include "MC/volume/LayerTreeHooks.h"
#include "framework/core/cSeg.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/ImmediateBatches.h"
#include "framework/render/cViewer.h"
#include "ui/tools/PenFrameState.h"
#include "ui/tools/ToolHooks.h"
#include "ui/widgets/Widgets.h"

#include <cmath>

PolynomeBackground PBG;
int PolyBasePoints = 0;

// An extension hook that answers 0 or more decides alone; a negative answer or a missing hook
// leaves it to the current mode. Modes 9 and 10 always draw on the plane, while 33 to 36 or an
// active selection mode follow the user's setting.
bool PlaneMode() {
    const int extension = SculptHooks::ExtensionDrawOnPlane != nullptr ? SculptHooks::ExtensionDrawOnPlane() : -1;
    if (extension >= 0) return extension != 0;
    const int mode = LayerTreeHooks::CurrentMode != nullptr ? LayerTreeHooks::CurrentMode() : -1;
    if (mode == 9 || mode == 10) return true;
    if ((mode >= 33 && mode <= 36) || PenFrameState::SelectionMode != 0) return VoxelSculptToolState::mDrawOnPlane;
    return false;
}

namespace {

using comms::cVec3;

cVec3 Direction(cVec3 d, const comms::cMat4& m) {
    d.TransformNormal(m);
    // A zero vector is returned as it is, since it has no direction to normalize.
    if (d.Length() > 0) d.Normalize();
    return d;
}

// The viewer's view direction, right and up axes (looking down -z without a viewer).
void ViewerAxes(cVec3& forward, cVec3& right, cVec3& up) {
    if (const comms::cViewer* viewer = GetViewer()) {
        forward = viewer->Forward, right = viewer->Right, up = viewer->Up;
    } else {
        forward = -cVec3::AxisZ, right = cVec3::AxisX, up = cVec3::AxisY;
    }
}

cVec3 Cross(const cVec3& a, const cVec3& b) { return cVec3::Cross(a, b); }

// The normal of the base points: the plane of three, the longest cross product of two
// disjoint pairs of four, or the oriented sum of the offsets' cross products otherwise.
cVec3 PointsNormal(const cVec3* p, int n, const cVec3& origin) {
    if (n == 3) return Cross(p[1] - p[0], p[2] - p[0]);
    if (n == 4) {
        // The three ways to split four points into two pairs. The longest product comes from the
        // pair of lines that defines the normal best.
        const cVec3 c[3] = {Cross(p[1] - p[0], p[3] - p[2]), Cross(p[2] - p[0], p[3] - p[1]), Cross(p[3] - p[0], p[2] - p[1])};
        int best = 0;
        for (int k = 1; k < 3; ++k)
            if (c[k].LengthSq() > c[best].LengthSq()) best = k;
        return c[best];
    }
    cVec3 c[4];
    int best = 0;
    for (int k = 0; k < n; ++k) {
        c[k] = Cross(p[k] - origin, p[(k + 1) % n] - origin);
        if (c[k].LengthSq() > c[best].LengthSq()) best = k;
    }
    cVec3 sum = cVec3::Zero;
    // Products that point against the longest one are flipped, so that they add up instead of
    // cancelling.
    for (int k = 0; k < n; ++k) sum += cVec3::Dot(c[k], c[best]) < 0 ? -c[k] : c[k];
    return sum;
}

} // namespace

void PolynomeBackground::CreatePolynome(const comms::cMat4& m) {
    const bool plane = PlaneMode();
    UseSurface = (plane || Editing) && PolyBasePoints > 0;
    cVec3 forward, right, up;
    ViewerAxes(forward, right, up);
    // The plane is set before the early return below, so plane drawing works without any base
    // points.
    PlanePoint = vo_FirstPick;
    PlanePoint.TransformCoordinate(m);
    PlaneNormal = Direction(plane ? vo_FirstDir : forward, m);
    const cVec3 view = Direction(forward, m);
    Scale = 1;
    if (BasePoints.NValues == 0) return;

    // The height has four coefficients, so no more than four points can be met exactly.
    const int used = BasePoints.NValues < 4 ? BasePoints.NValues : 4;
    cVec3 p[4];
    Origin = cVec3::Zero;
    for (int k = 0; k < used; ++k) {
        p[k] = BasePoints[k];
        p[k].TransformCoordinate(m);
        Origin += p[k];
    }
    Origin /= float(used);
    N = PointsNormal(p, used, Origin);
    // Keeps the normal on the side the view direction points to, whatever the order of the points.
    if (cVec3::Dot(N, view) < 0) N = -N;
    N.Normalize2();
    U = Cross(N, cVec3::AxisX);
    // The product's length is the sine of the angle between N and the X axis. Below 0.2, about
    // 11.5 degrees, it is too short to give a steady direction, and the Y axis takes over.
    if (U.Length() < 0.2f) U = Cross(N, cVec3::AxisY);
    U.Normalize2();
    V = Cross(U, N);
    V.Normalize2();

    // Column k holds (1, u, v, uv) of point k; the unused columns are the identity's.
    comms::cMat4 a = comms::cMat4::Identity;
    float h[4] = {0, 0, 0, 0};
    for (int k = 0; k < used; ++k) {
        const cVec3 q = p[k] - Origin;
        const float u = cVec3::Dot(q, U), v = cVec3::Dot(q, V);
        a(0, k) = 1, a(1, k) = u, a(2, k) = v, a(3, k) = u * v;
        h[k] = cVec3::Dot(q, N);
    }
    comms::cMat4 inv;
    Coefficients.NValues = 0;
    if (comms::cMat4::Invert(a, &inv)) {
        // Solves for the coefficients whose height at each point's (u, v) equals that point's h.
        // With three points the last column is the identity's and h[3] is 0, so the uv term
        // vanishes and the surface is flat.
        for (int c = 0; c < 4; ++c) Coefficients.Add(h[0] * inv(0, c) + h[1] * inv(1, c) + h[2] * inv(2, c) + h[3] * inv(3, c));
    } else {
        // The matrix cannot be inverted when, for example, two points share the same u and v. Zero
        // coefficients then leave a flat surface through Origin.
        Coefficients.Add(0.f, used);
        N = forward, U = right, V = up;
    }
}

// Returns the surface height at the point's (u, v) minus the point's own height, measured along N
// and not as the shortest distance. It is positive on the side N points away from: height 5 under
// a point at 3 gives 2.
float PolynomeBackground::CalcDistanceToSurface(cVec3 p) const {
    const cVec3 q = p - Origin;
    const float u = cVec3::Dot(q, U), v = cVec3::Dot(q, V);
    const int n = Coefficients.NValues;
    float f = 0;
    if (n >= 1) f += Coefficients[0];
    if (n >= 2) f += Coefficients[1] * u;
    if (n >= 3) f += Coefficients[2] * v;
    if (n >= 4) f += Coefficients[3] * u * v;
    return f - cVec3::Dot(q, N);
}

cVec3 PolynomeBackground::CalcGradToSurface(cVec3 p) const {
    const cVec3 q = p - Origin;
    const float u = cVec3::Dot(q, U), v = cVec3::Dot(q, V);
    const int n = Coefficients.NValues;
    float du = n >= 2 ? Coefficients[1] : 0, dv = n >= 3 ? Coefficients[2] : 0;
    if (n >= 4) du += Coefficients[3] * v, dv += Coefficients[3] * u;
    // The normal of a height field leans against its slopes; with both slopes zero it is N itself.
    // The uv term adds v to one slope and u to the other.
    cVec3 g = N - U * du - V * dv;
    g.Normalize2();
    return g;
}

bool PolynomeBackground::Pick(float x, float y, cVec3& point, cVec3& normal) const {
    const comms::cSeg ray = IRS->GetPickRay(comms::cVec2(x, y));
    cVec3 o = ray.start;
    const cVec3 d = ray.direction;
    // Three points make an exact plane, which the closed formula further down handles without a
    // search.
    if (UseSurface && BasePoints.NValues != 3) {
        float a = CalcDistanceToSurface(o);
        // The first step grows with the distance of the ray's start from the coordinate origin:
        // 100 units away gives 26.
        float r = 0.25f * o.Length() + 1;
        for (int step = 0; step < 1000; ++step) {
            const cVec3 at = o + d * r;
            const float k = CalcDistanceToSurface(at);
            if (a * k <= 0 && k != a) {  // opposite signs (a zero counts as either)
                // Past a crossing the search turns round with half the step, closing in on the
                // surface until the step is shorter than 1; a step of 1.6 becomes -0.8 and ends
                // it.
                r = -0.5f * r;
                if (std::fabs(r) < 1) {
                    // Takes the zero of the straight line between the two values: a = 2 and k = -1
                    // put the point two thirds of the way from o to at. The test k != a above
                    // keeps the divisor from being zero.
                    point = (o * k - at * a) / (k - a);
                    normal = CalcGradToSurface(point);
                    return true;
                }
                o = at, a = k;
            } else if (std::fabs(k) > std::fabs(a)) {
                // The value grew, so the step led away from the surface. The search stays at o and
                // tries the other direction with a step 10% longer.
                r = -1.1f * r;
            } else {
                o = at, a = k;
            }
        }
        return false;
    }
    const cVec3 c = GetSSCenter(), n = GetSSDir();
    const float nd = cVec3::Dot(n, d);
    // A ray parallel to the plane has no hit.
    if (nd == 0) return false;
    // For a plane at height 0 facing up and a ray starting at height 10 straight down, nd is -1
    // and t is 10.
    const float t = -(cVec3::Dot(n, o) - cVec3::Dot(n, c)) / nd;
    point = o + d * t;
    normal = n;
    return true;
}

int PolynomeBackground::GetHighlightIndex() const {
    if (ToolSelectionHooks::WorldToScreenSpaceZ == nullptr) return -1;
    const comms::cSeg ray = IRS->GetPickRay(comms::cVec2(float(Widgets::MouseX), float(Widgets::MouseY)));
    int best = -1;
    // Only points closer than 8 screen units to the cursor count; on equal distances the earlier
    // index stays.
    float bestDistance = 8;
    for (int k = 0; k < BasePoints.NValues; ++k) {
        cVec3 onRay = ray.ProjectPoint(comms::cSeg::Line, BasePoints[k]).point;
        cVec3 base = BasePoints[k];
        // The hook converts its argument in place, so it gets copies and the base points stay in
        // space.
        ToolSelectionHooks::WorldToScreenSpaceZ(onRay);
        ToolSelectionHooks::WorldToScreenSpaceZ(base);
        const float distance = cVec3::Distance(onRay, base);
        if (distance < bestDistance) best = k, bestDistance = distance;
    }
    return best;
}

void PolynomeBackground::DrawSurf(float scale, int n, unsigned colour) const {
    float spread = 0;
    for (int k = 0; k < BasePoints.NValues; ++k) spread = std::fmax(spread, cVec3::Distance(BasePoints[k], Origin));
    // The grid reaches from -size / 2 to size / 2 along U and V, so at scale 1 its half width
    // equals the distance of the farthest base point from Origin.
    const float size = 2 * spread * scale;
    // g lies in the plane through Origin across N, where its own height is 0, so the distance is
    // exactly the lift onto the surface.
    auto lifted = [&](const cVec3& g) { return g + N * CalcDistanceToSurface(g); };
    ::rsRestoreShader();
    for (int i = 0; i <= n; ++i)
        for (int j = 0; j < n; ++j) {
            const float s = float(j) / float(n) - 0.5f, s1 = float(j + 1) / float(n) - 0.5f, t = float(i) / float(n) - 0.5f;
            ::rsLine(lifted(Origin + (V * s + U * t) * size), lifted(Origin + (V * s1 + U * t) * size), colour, colour);
            ::rsLine(lifted(Origin + (U * s + V * t) * size), lifted(Origin + (U * s1 + V * t) * size), colour, colour);
        }
    ::rsFlush(true, true, true, true);
}

bool PickSS(cVec3& point, cVec3& normal) { return PBG.Pick(float(Widgets::MouseX), float(Widgets::MouseY), point, normal); }

// Both branches give a positive value on the side the normal points away from, so callers can
// treat plane and surface alike.
float GetSSDist(cVec3 p) {
    if (PBG.UseSurface) return PBG.CalcDistanceToSurface(p) * PBG.Scale;
    return cVec3::Dot(PBG.PlanePoint - p, PBG.PlaneNormal) * PBG.Scale;
}

// For the surface this is the normal of the whole fit, not the slope at a point, which Pick
// returns.
cVec3 GetSSDir() { return PBG.UseSurface ? PBG.N : PBG.PlaneNormal; }

cVec3 GetSSCenter() { return PBG.UseSurface ? PBG.Origin : PBG.PlanePoint; }

void ProcessPicking(int) {}
