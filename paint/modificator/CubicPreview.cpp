// The preview of the line and curve pen modes: the segment that placing the next point at the
// cursor would add. The curve mode simulates the next step on the real state and puts it back.
#include "paint/modificator/SurfaceModificator.h"

#include "framework/render/DrawFrame.h"
#include "framework/render/ImmediateBatches.h"
#include "paint/brush/GeneralPen.h"
#include "paint/brush/points/PaintPointHooks.h"
#include "paint/mesh/PolyMesh.h"

#include <cmath>

using SM = SurfaceModificator;
using comms::cVec3;

namespace {

constexpr int kLinesMode = 4, kCurvesMode = 5;
constexpr unsigned kCurveColour = 0xFFFFFF00u, kCircleColour = 0xFFFF0000u;
constexpr float kWidth = 3;

// The positions, radii and rod of the step, put back when the simulation ends.
struct StepCopy {
    // The initialisers copy the live state at construction, so the object must exist before the
    // simulation starts. Inside this struct the plain names are the copies and the SM:: names the
    // live values.
    cVec3 PrevPrevPos = SM::PrevPrevPos, PrevPos = SM::PrevPos, CurrPos = SM::CurrPos;
    float PrevPrevR = SM::PrevPrevR, PrevR = SM::PrevR, Radius = SM::Radius;
    float SmoothCoef = SM::SmoothCoef, maxR = SM::maxR, T2 = SM::T2, t2coef = SM::t2coef, t3coef = SM::t3coef;
    cVec3 T = SM::T, r1 = SM::r1, rT = SM::rT;
    bool EnableCubEq = SM::EnableCubEq;
    // Restoring in the destructor covers every way out of the drawing block.
    ~StepCopy() {
        SM::PrevPrevPos = PrevPrevPos;
        SM::PrevPos = PrevPos;
        SM::CurrPos = CurrPos;
        SM::PrevPrevR = PrevPrevR;
        SM::PrevR = PrevR;
        SM::Radius = Radius;
        SM::SmoothCoef = SmoothCoef;
        SM::maxR = maxR;
        SM::T2 = T2;
        SM::t2coef = t2coef;
        SM::t3coef = t3coef;
        SM::T = T;
        SM::r1 = r1;
        SM::rT = rT;
        SM::EnableCubEq = EnableCubEq;
    }
};

// The next step with its end at p, as the frame step would make it; radii only in 3D.
void SimulateNextStep(const cVec3& p, bool radii) {
    // Prepares the curve of the current step first, because the lines below read EnableCubEq and
    // sample that curve.
    SM::PrepareCubic();
    // The point at 0.99 of the current curve becomes the earlier position, or the old PrevPos if
    // there is no curve. It must be taken before PrevPos is overwritten.
    SM::PrevPrevPos = SM::EnableCubEq ? SM::PrevPos - SM::GetCubicDV(cVec3::Zero, 0.99f) : SM::PrevPos;
    if (radii) {
        // Radii shift in the same order: the curve is sampled while it still has its old radii,
        // then Radius moves to PrevR before taking the pen's own radius.
        SM::PrevPrevR = SM::GetCubicR(0.99f, false);
        SM::PrevR = SM::Radius;
        SM::Radius = GeneralPen::PenRadius;
    }
    SM::PrevPos = SM::CurrPos;
    SM::CurrPos = p;
    if (radii) SM::PrevN = SM::LastNormal;
    // Prepared again, since positions and perhaps radii have changed and the callers sample the
    // new curve.
    SM::PrepareCubic();
}

// A point of the prepared curve; valid only after PrepareCubic, and relative to the PrevPos of
// that moment.
cVec3 RodPoint(float t) { return SM::PrevPos - SM::GetCubicDV(cVec3::Zero, t); }

// Without a mesh this is PrevPos, which shrinks the straight preview to a point.
cVec3 PickPos() { return SM::M != nullptr ? SM::M->LastPick.Pos : SM::PrevPos; }

bool PickInUV() { return SM::M != nullptr && SM::M->LastPick.InUV; }

Vector2D ToUVScreen(const cVec3& p) {
    // With no mapping installed, x and y are used as they are; z is dropped either way.
    const cVec3 s = PaintPointHooks::UVSToS != nullptr ? PaintPointHooks::UVSToS(p) : p;
    return Vector2D{s.x, s.y};
}

} // namespace

// Draws nothing for a pick in UV space or before the first point is placed.
void SurfaceModificator::DrawCubicCurvePreview(cVec3 p) {
    if (PickInUV() || GeneralPen::NumAccumulatedPoints < 1) return;
    if (GeneralPen::PenPressureType == kLinesMode) {
        GeneralPen::RenderOnPen(CurrPos, Radius, false, false, false, false, false);
        rsEnableZ(false);
        DrawThickLine(p, CurrPos, kCurveColour, kCurveColour, kWidth);
        rsFlush(true, true, true, true);
    } else if (GeneralPen::PenPressureType == kCurvesMode) {
        // Drawn before the simulation, so the pen shows at the real last point with its real
        // radius.
        GeneralPen::RenderOnPen(CurrPos, Radius, false, false, false, false, false);
        StepCopy keep;
        SimulateNextStep(p, true);
        if (EnableCubEq) {
            DynArray<cVec3, 15> curve;
            // A hundred samples, t from 0 to 0.99; the circles below use twenty, 0.05 apart.
            for (int k = 0; k < 100; ++k) curve.Add(RodPoint(float(k) / 100));
            DrawThickCurve(curve, kCurveColour, kWidth);
            for (int k = 0; k < 20; ++k) {
                const float t = float(k) / 20;
                // The interpolated radius may come out negative, so its size is used.
                DrawThickCircle(RodPoint(t), cVec3::Zero, std::fabs(GetCubicR(t, true)), kCircleColour, kWidth);
            }
        } else {
            // After the simulated step PrevPos holds the former CurrPos, so the line joins the
            // cursor's pick to the last placed point.
            DrawThickLine(PickPos(), PrevPos, kCurveColour, kCurveColour, kWidth);
        }
        rsFlush(true, true, true, true);
    }
}

// The same preview in the UV view: the radii are left alone, and each curve sample is mapped to
// the screen separately. The batches are not flushed here.
void SurfaceModificator::DrawCubicCurvePreviewUV(cVec3 p) {
    if (GeneralPen::NumAccumulatedPoints < 1) return;
    if (GeneralPen::PenPressureType == kLinesMode) {
        const Vector2D a = ToUVScreen(p), b = ToUVScreen(CurrPos);
        DrawThickLine(a.x, a.y, b.x, b.y, kCurveColour, kCurveColour, kWidth);
    } else if (GeneralPen::PenPressureType == kCurvesMode) {
        StepCopy keep;
        SimulateNextStep(p, false);
        if (EnableCubEq) {
            DynArray<Vector2D, 15> curve;
            for (int k = 0; k < 100; ++k) curve.Add(ToUVScreen(RodPoint(float(k) / 100)));
            DrawThickCurve(curve, kCurveColour, kWidth);
        } else {
            const Vector2D a = ToUVScreen(PickPos()), b = ToUVScreen(PrevPos);
            DrawThickLine(a.x, a.y, b.x, b.y, kCurveColour, kCurveColour, kWidth);
        }
    }
}
