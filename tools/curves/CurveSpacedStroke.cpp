// Spaced stamping along the curve: the ordinary pen stamped at even steps of the curve length
// in radii, with a fixed sequence of jitter so that every application of a curve is alike.
#include "tools/curves/CurveStrokeSetup.h"

#include "framework/core/cMath.h"
#include "paint/brush/BasicPenShape.h"
#include "paint/brush/GeneralPen.h"
#include "paint/brush/points/PaintPointHooks.h"
#include "paint/mesh/PaintMeshHooks.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/modificator/SurfaceModificator.h"
#include "ui/widgets/TextManager.h"

#include <algorithm>
#include <cmath>

using comms::cVec3;

namespace {

using SM = SurfaceModificator;

// One jitter draw, -16384 to 16384.
int Jitter() { return int(std::floor(comms::cMath::Rand01() * 32768 + 0.5f)) - 16384; }

} // namespace

// Walks the curve twice: once to measure its length in radii, which fixes the number of steps, and
// once to place a stamp per step. The pen's globals are overwritten for each stamp, so their
// values are saved before the loop and put back after it; a new early exit inside the loop would
// have to do the same.
void CurveTool::ApplySpacedSplineToSurface() {
    SM::Pressure = SM::PrevPressure = 1;
    const CurveStrokeCallbacks cb = ChooseStrokeCallbacks();
    const float q = 1 / Spacing;
    // Written as a negated test so that a spacing that is not a number is refused along with a
    // negative one. The callbacks have been chosen by now, so this path ends them too.
    if (!(q > 0) || cb.Vertex == nullptr || !HasSpline()) {
        EndStrokeCallbacks();
        return;
    }
    double L = 0;
    cVec3 previous = PositionAt(0);
    float previousR = AttribAt(0)[3];
    // The sum of a thousand steps of 0.001 can land a hair above 1 in double; comparing it as a
    // float still lets the last step in.
    for (double t = 0.001; float(t) <= 1; t += 0.001) {
        const float tf = float(t);
        const cVec3 p = PositionAt(tf);
        const float r = AttribAt(tf)[3];
        L += (p - previous).Length() / ((r + previousR) * CurveRadiusModulator * 0.5f);
        previous = p;
        previousR = r;
    }
    // Rounds to whole steps so that, without spacing jitter, the stamps end on the curve's end.
    // With Spacing 4 and L = 10, q is 0.25, n is 40 and step is 0.025.
    const int n = int(std::floor(L / q + 0.5));
    const double step = n != 0 ? 1.0 / n : 1.0;

    const float deep = GeneralPen::DeepDegree, radius = GeneralPen::PenRadius;
    const float opacity = GeneralPen::ColorOpacity, rotation = GeneralPen::PenRotation;
    const float startU = SM::StartU;
    BasicPenShape* strip = GeneralPen::CurrentStripPtr;
    const float sign = deep > 0 ? 1.0f : -1.0f;
    const float K = PMS.Scale;
    unsigned seed = 178965;
    cVec3 previousStamp = PositionAt(0);
    double t = 0;
    int count = 0;
    // The small excess admits the final stamp when the added steps overshoot 1 by rounding; te is
    // clamped to 1 for the lookups.
    while (t < 1.00001) {
        ++count;
        if ((count & 7) == 7) BasicTool::ShowProgress(int(t * 100), 100, TextManager::GetText("CURVE_PROGRESS"));
        // Reseeding for every stamp keeps the jitter independent of random numbers drawn elsewhere
        // between stamps.
        seed = (seed + 3173719u) ^ 0xABF5733Fu;
        comms::cMath::Randomize(seed);
        const float te = float(std::min(t, 1.0));
        const cVec3 C = PositionAt(te);
        cVec3 T = TangentAt(te);
        if (T.Length() > 0) T = T.ToNormal();
        const CurveAttrib a = AttribAt(te);
        const cVec3 N(a[0], a[1], a[2]);
        const float R = a[3] * CurveRadiusModulator;
        const cVec3 S = cVec3::Cross(T, N).ToNormal();
        // The order of these draws is part of the result: swapping two of them changes how every
        // jittered stroke looks.
        const int jpos = Jitter(), jsp = Jitter(), jdep = Jitter(), jrad = Jitter(), jrot = Jitter();
        const cVec3 p = C + S * (R * SymmMul * float(jpos) * PosJitter / 16384);
        // With SpacingJitter 0.5, the draw -16384 gives half a step and 16384 one and a half.
        const double next = (1 + double(jsp) * SpacingJitter / 16384) * step + t;

        bool placed = true;
        cVec3 onSurface = p;
        if (OnModel) {
            unsigned face = 0xFFFFFFFFu;
            onSurface = PMS.PutPointOnSurface(p, N, face, nullptr, false, false, false);
            // A stamp whose projection meets no face has nowhere to go.
            placed = face < unsigned(PMS.Faces.NValues);
            PMS.LastPick.Hit = placed;
            PMS.LastPick.InUV = false;
            PMS.LastPick.Face = int(face);
            PMS.LastPick.Pos = onSurface;
        } else {
            placed = false;
            if (PaintPointHooks::UVSToS != nullptr) {
                const cVec3 s = PaintPointHooks::UVSToS(p);
                PMS.LastPick = PMS.PickInUV(comms::cVec2(s.x, s.y));
                placed = PMS.LastPick.Hit;
            }
        }
        // A stamp of no radius paints nothing (and would divide by it).
        placed = placed && a[3] > 0;
        // The depth is taken relative to the radius, and only the sign of the pen's own DeepDegree
        // is kept. Depth 2 at radius 4, with both modulators 1 and no jitter, gives about 0.5. The
        // 0.0001 keeps a zero radius modulator from dividing by zero.
        GeneralPen::DeepDegree =
            !placed ? deep
                    : float(sign * a[4] * CurveDepthModulator / a[3] * (1 + double(jdep) * DepthJitter / 16384) /
                  (CurveRadiusModulator + 0.0001));
        GeneralPen::PenRadius = R * (1 + float(jrad) * RadiusJitter / 16384);
        SM::RightDir = -S;
        GeneralPen::PenRotation = rotation + float(jrot) * RotJitter / 16384;
        GeneralPen::ColorOpacity = opacity * CurveOpacityModulator;
        SM::UpDir = -T;
        if (placed) {
            SM::Set(&PMS, GeneralPen::PenRadius);
            PMS.LastPick.Pos = onSurface + T * 0.01f;
            // The plane callbacks measure points against Curve_PPos and Curve_PN, so both must be
            // set before the stamp is applied.
            Curve_PPos = PMS.LastPick.Pos / K;
            SM::Set(&PMS, GeneralPen::PenRadius);
            // The curve's normal is in place as the starting direction when CreateVertList runs;
            // its result then replaces it.
            SM::LastNormal = Curve_PN = N;
            SM::LastNormal = Curve_PN = SM::CreateVertList();
        }
        const bool viewDir = SM::UseViewDir;
        SM::UseViewDir = IgnoreBackFaces;
        if (placed) SM::PrepareCubic();
        const float aspect =
            GeneralPen::CurrentStrip != 0 && GeneralPen::CurrentStripPtr != nullptr ? GeneralPen::CurrentStripPtr->GetAspect() : 1.0f;
        // Advances by the distance in pen radii over the strip's aspect, also for stamps that were
        // not placed, so the strip pattern keeps its place across gaps. The value is held in u and
        // put back after the stamp.
        SM::StartU += (p - previousStamp).Length() / GeneralPen::PenRadius / aspect;
        const float u = SM::StartU;
        if (placed && PMS.LastPick.Hit) SM::ApplyModFunfcion(cb.Vertex, true, false);
        SM::UseViewDir = viewDir;
        SM::StartU = u;
        previousStamp = p;
        t = next;
    }
    GeneralPen::PenRadius = radius;
    GeneralPen::DeepDegree = deep;
    GeneralPen::CurrentStripPtr = strip;
    GeneralPen::PenRotation = rotation;
    GeneralPen::ColorOpacity = opacity;
    SM::StartU = startU;
    SM::SymmMul = cVec3(1, 1, 1);
    EndStrokeCallbacks();
}
