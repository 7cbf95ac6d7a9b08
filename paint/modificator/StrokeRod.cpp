// The stroke rod: the path of the pen from the previous to the current step, straight or a
// curve that leaves the previous point along the previous step, so that fast strokes drawn from
// few samples come out smooth. The queries only read the rod and run on the paint workers.
#include "paint/modificator/SurfaceModificator.h"

#include "framework/core/NumericHelpers.h"
#include "paint/brush/GeneralPen.h"
#include "paint/brush/Trajectory.h"
#include "paint/modificator/PenAreaGeometry.h"
#include "ui/tools/BasicTool.h"

#include <algorithm>
#include <cmath>

using SM = SurfaceModificator;
using comms::cVec3;

namespace {

constexpr int kLinesMode = 4, kCurvesMode = 5;

bool Trajectory() { return SM::SimplifiedMaker && TMaster.Points.Count() > 0; }

} // namespace

// Builds the curve P(t) = T*t + rT*t^2 measured from `PrevPos`: it starts along the previous step
// and reaches `CurrPos` at t = 1. It reads the current history fields, so they must be set before
// the call, and the paint workers' queries need it finished first.
void SurfaceModificator::PrepareCubic() {
    maxR = std::max(Radius, PrevR);
    BasicTool* tool = BasicTool::ActiveTool();
    if (GeneralPen::PenPressureType == kLinesMode || (tool != nullptr && !tool->UseCubicDistance())) {
        EnableCubEq = false;
        return;
    }
    float s = GeneralPen::PenPressureType == kCurvesMode ? 1.0f : 0.5f;
    r1 = CurrPos - PrevPos;
    T = PrevPos - PrevPrevPos;
    // Both lengths are taken before T is rescaled below; soft strokes then bring curves mode back
    // from 1 to 0.5.
    const float o = T.Length(), b = r1.Length();
    if (b > 0 && o > 0.001f && GeneralPen::SoftStrokeMode) s = 0.5f;
    SmoothCoef = s;
    EnableCubEq = false;
    if (o == 0) return;
    // Steps shorter than 4 stay straight. T keeps the previous direction but gets length s * b:
    // with a previous step (2, 0, 0), r1 = (0, 4, 0) and s = 0.5, T is (2, 0, 0), rT is (-2, 4,
    // 0), and the curve passes (0.5, 1, 0) at t = 0.5.
    if (b >= 4 && o >= 0.0001f) {
        T2 = s * s * b * b;
        T *= s * b / o;
        rT = r1 - T;
        t3coef = 2 * rT.LengthSq();
        // t3coef divides the cubic's coefficients; it is 0 when T equals r1, and the rod then
        // stays straight.
        if (t3coef > 0) {
            EnableCubEq = true;
            t2coef = 3 * cVec3::Dot(T, rT) / t3coef;
        }
    }
}

cVec3 SurfaceModificator::GetCubicDV(cVec3 v, float t) {
    if (SetPoints) return v;
    if (EnableCubEq) return v - T * t - (r1 - T) * (t * t);
    return v - (CurrPos - PrevPos) * t;
}

float SurfaceModificator::GetCubicR(float t, bool clamp) {
    if (SetPoints) return Radius;
    const float r = PrevR + (Radius - PrevR) * t;
    // The floor on the upper bound keeps `std::clamp`'s limits in order even when `maxR` is 0.
    return clamp ? std::clamp(r, 1e-10f, std::max(maxR, 1e-10f)) : r;
}

cVec3 SurfaceModificator::GetRodeDir(float t) {
    // The derivative of the curve; its length varies with t, hence the normalisation.
    cVec3 d = EnableCubEq ? T + (r1 - T) * (2 * t) : CurrPos - PrevPos;
    const float l = d.Length();
    return l > 0 ? d / l : d;
}

// The parameter t is not written in spot mode, so the caller has to initialise it.
cVec3 SurfaceModificator::GetDVToRode(cVec3 p, float& t) {
    if (Trajectory()) {
        t = 0.5f;
        const int n = TMaster.Points.Count();
        int best = 0;
        float bestD = cVec3::DistanceSq(p, TMaster.Points[0].Pos);
        for (int k = 1; k < n; ++k) {
            const float d = cVec3::DistanceSq(p, TMaster.Points[k].Pos);
            if (d < bestD) {
                bestD = d;
                best = k;
            }
        }
        // The sample's index becomes the parameter: sample 1 of 5 gives 0.25, and a single sample
        // leaves 0.5.
        if (n > 1) t = float(best) / float(n - 1);
        return p - TMaster.Points[best].Pos;
    }
    if (SetPoints) return p - CurrPos;
    if (EnableCubEq) {
        const cVec3 q = p - PrevPos;
        float roots[3];
        // The nearest point has its offset at right angles to the tangent; that condition, divided
        // by t3coef, is the monic cubic solved here. It may have several roots, so the shortest
        // offset among them wins.
        const int count = Cubic(roots, t2coef, (T2 - 2 * cVec3::Dot(q, rT)) / t3coef, -cVec3::Dot(q, T) / t3coef);
        float t0 = roots[0];
        cVec3 dv = GetCubicDV(q, std::clamp(t0, 0.f, 1.f));
        for (int k = 1; k < count; ++k) {
            const cVec3 d = GetCubicDV(q, std::clamp(roots[k], 0.f, 1.f));
            if (d.LengthSq() < dv.LengthSq()) {
                dv = d;
                t0 = roots[k];
            }
        }
        // Turns the curve parameter into a share of the step, exact when T and r1 are parallel:
        // with s = 0.5, 0.5 becomes 0.375. Only the offset used the clamped root, so t itself can
        // leave 0..1.
        t = t0 * (SmoothCoef + (1 - SmoothCoef) * t0);
        return dv;
    }
    return GetPointToLineDV(p, PrevPos, CurrPos, t);
}

float SurfaceModificator::GetDistToRode(cVec3 p) {
    // Must pick the same branches as `GetDVToRode`, or culling by distance would disagree with the
    // placement of points.
    if (Trajectory()) {
        float best = cVec3::DistanceSq(p, TMaster.Points[0].Pos);
        for (int k = 1; k < TMaster.Points.Count(); ++k) best = std::min(best, cVec3::DistanceSq(p, TMaster.Points[k].Pos));
        return std::sqrt(best);
    }
    if (SetPoints) return (p - CurrPos).Length();
    float t = 0;
    if (EnableCubEq) return GetDVToRode(p, t).Length();
    return GetPointToLineDist3D(p, PrevPos, CurrPos, t);
}
