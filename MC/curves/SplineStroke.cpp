// The curves used as paths of the current voxel pen: stamps at even spacing in thin length,
// each one surface growth at the curve point, sized by the radius and end profile, with optional
// jitter of position, rotation, radius and depth.
#include "MC/curves/SplineBoxHooks.h"
#include "MC/curves/SplineEvaluation.h"
#include "MC/curves/SplineSweep.h"
#include "MC/sculpt/VoxelSculptToolState.h"
#include "MC/volume/VolumeObject.h"
#include "framework/core/cMath.h"
#include "ui/tools/ModificatorState.h"
#include "ui/tools/PenFrameState.h"

#include <cmath>
#include <limits>

namespace {

comms::cVec3 KeyAt(const comms::cSplineTCB<comms::cVec3>& s, float t) { return s.GetCurrentValue(t, false, 0); }

// A draw of 0 .. 32768 from the core generator.
int Draw32768() { return static_cast<int>(std::floor(comms::cMath::Rand01() * 32768 + 0.5f)); }

// Keeps the divisors of the thin length away from zero: where the end profile pinches the radius
// to 0, a step is divided by 0.01 instead.
float AtLeast(float v, double low) { return double(v) < low ? static_cast<float>(low) : v; }

}  // namespace

void SplineBox::RunBrush(VolumeObject* volume, float spacing, float alongMotion, float posJitter, float rotJitter,
                         float radiusJitter, float depthJitter, bool subtract) {
    for (SplineCurve& c : Curves)
        SplineCurve::RunBrush(&c, this, volume, spacing, alongMotion, posJitter, rotJitter, radiusJitter, depthJitter,
                              subtract);
}

void SplineCurve::RunBrush(SplineCurve* curve, SplineBox* box, VolumeObject* volume, float spacing, float alongMotion,
                           float posJitter, float rotJitter, float radiusJitter, float depthJitter, bool subtract) {
    if (curve == nullptr || box == nullptr || volume == nullptr) return;
    SplineCurve& c = *curve;
    // A path needs two points, a pen shape and a spacing other than 0; otherwise nothing is
    // stamped.
    if (c.Refs.size() < 2 || PenFrameState::CurrentShapePtr == nullptr || spacing == 0) return;
    if (!std::isfinite(spacing)) spacing = 100;
    // AddValue adds keys to what a spline holds, so the keys of an earlier run or tube build have
    // to go first. The radius keys here are the plain point sizes, without the records' Scale that
    // CreateTempStructures multiplies in.
    c.RadiusSpline.Free();
    c.UpSpline.Free();
    c.SideSpline.Free();
    const CurveKnotLoop loop = MakeKnotLoop(c, *box, c.Closed);
    if (loop.S == 0) return;
    for (size_t i = 0; i < loop.Refs.size(); ++i) {
        const SplineBoxPoint& p = box->SharedPoints[loop.Refs[i]->Index];
        c.RadiusSpline.AddValue(loop.T[i], p.Size, 0, 0, 0);
        // The up key is the surface normal of the volume at the knot, not the record's own Up: the
        // point goes into volume space, the normal is read there and comes back out.
        comms::cVec3 at = p.Pos;
        volume->TransformPtInv(at);
        comms::cVec3 n = volume->GetInterpNormal(at, false);
        volume->TransformNrm(n);
        c.UpSpline.AddValue(loop.T[i], n.ToNormal(), 0, 0, 0);
    }
    BuildCurveBezier(c, *box, loop);

    // A first walk at 50 samples per knot measures the whole thin length, each chord divided by
    // the local radius times the end profile. It has to finish before the stamp distance can be
    // chosen.
    const int M = 50 * static_cast<int>(loop.Refs.size());
    float total = 0;
    comms::cVec3 prevB = GetSplValue(c.Bezier, 0);
    for (int i = 1; i <= M; ++i) {
        const float s = float(i) / float(M);
        const comms::cVec3 b = GetSplValue(c.Bezier, s);
        total += comms::cVec3::Distance(b, prevB) / AtLeast(KeyAt(c.RadiusSpline, s).x * c.GetProfile(s, 1, 1), 0.01);
        prevB = b;
    }
    // Spacing counts stamps per unit of thin length: a total of 10 with spacing 4 gives Z = 40 and
    // delta = 0.25. When Z is 0, delta is infinite and only the stamp at the start is made.
    const int Z = static_cast<int>(total * spacing);
    // At least eight samples per stamp, so that one step rarely spans more than one mark.
    const int N2 = std::max(8 * Z, M);
    const float delta = Z != 0 ? total / float(Z) : std::numeric_limits<float>::infinity();

    using SM = SurfaceModificatorState;
    using S = VoxelSculptToolState;
    float next = 0, acc = 0, prev = 0;
    bool first = true;
    comms::cVec3 prevStamp = comms::cVec3::Zero;
    prevB = GetSplValue(c.Bezier, 0);
    for (int i = 1; i <= N2; ++i) {
        const float s = float(i) / float(N2), sPrev = float(i - 1) / float(N2);
        const comms::cVec3 b = GetSplValue(c.Bezier, s);
        const float fs = c.GetProfile(s, 1, 1);
        acc += comms::cVec3::Distance(b, prevB) / AtLeast(KeyAt(c.RadiusSpline, (i - 0.5f) / N2).x * fs, 0.01);
        prevB = b;
        // A stamp is due when its mark lies in [prev, acc). A mark equal to acc waits for the next
        // step, where it equals prev, so it is neither lost nor stamped twice.
        if (next >= prev && acc > next) {
            // The parameter is interpolated inside the step: marks at prev = 0.9, next = 1.0 and
            // acc = 1.1 put the stamp halfway. The loop below then moves next past acc, so a step
            // makes one stamp at most.
            const float at = sPrev + (next - prev) / (acc - prev) * (s - sPrev);
            while (next < acc) next += delta;
            const comms::cVec3 R = KeyAt(c.RadiusSpline, at);
            comms::cVec3 P = GetSplValue(c.Bezier, at);
            comms::cVec3 nrm = KeyAt(c.UpSpline, at);
            // The offset scales with the local radius, so thin parts of the curve scatter less.
            if (posJitter > 0) P += comms::cVec3::RandNormal() * (R.x * posJitter);
            // The hooks give pointers to the live pen settings. Their values are saved, changed
            // for this stamp alone and written back after it; a missing hook leaves its jitter or
            // rotation out.
            float* amplitude = SplineBoxHooks::PenRotationAmplitude != nullptr ? SplineBoxHooks::PenRotationAmplitude() : nullptr;
            bool* along = SplineBoxHooks::PenRotateAlongMotion != nullptr ? SplineBoxHooks::PenRotateAlongMotion() : nullptr;
            const float savedAmplitude = amplitude != nullptr ? *amplitude : 0;
            const bool savedAlong = along != nullptr && *along;
            if (amplitude != nullptr && rotJitter != 0) *amplitude = rotJitter;
            float q = 1;
            if (depthJitter != 0) {
                // The draw maps to -1..1, so a jitter of 0.5 scales the depth by 0.5 to 1.5.
                // Larger jitters are cut at 0, which keeps the depth from changing sign.
                q = 1 + float(Draw32768() - 16384) * depthJitter / 16384;
                if (q < 0) q = 0;
            }
            if (along != nullptr && alongMotion > 0) *along = true;
            float g = 1;
            if (radiusJitter > 0) g = AtLeast(float(Draw32768() - 16384) * radiusJitter / 16384 + 1, 0.01);
            const float a = fs * g;
            if (SplineBoxHooks::PutPointOnSurface != nullptr) P = SplineBoxHooks::PutPointOnSurface(P, -nrm);
            // The first stamp has no predecessor and uses its own place as the previous one, so it
            // starts without motion.
            SM::PrevPos = first ? P : prevStamp;
            SM::CurrPos = P;
            SM::LastNormal = -nrm;
            SM::MovDir = GetSplDerivative(c.Bezier, s);
            const bool savedCuda = S::UseCUDA;
            S::UseCUDA = false;
            // The growth works in the volume's space, so point, normal and radius are converted
            // copies. P itself stays unconverted, because prevStamp needs it for the next stamp.
            comms::cVec3 vp = P, vn = nrm;
            float r = R.x;
            volume->TransformPtInv(vp);
            volume->TransformNrmInv(vn);
            volume->TransformScalarInv(r);
            const float depth = q * PenFrameState::DeepDegree;
            volume->GrowSurfaceSymm(vp, vn, depth, vp, vn, depth, a * r, a * r, subtract, true, false);
            if (along != nullptr) *along = savedAlong;
            if (amplitude != nullptr) *amplitude = savedAmplitude;
            S::UseCUDA = savedCuda;
            prevStamp = P;
            first = false;
        }
        prev = acc;
    }
}
