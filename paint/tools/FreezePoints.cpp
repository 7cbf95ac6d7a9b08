// The freeze tool's paint callbacks: freezing and smoothing one surface point or one texel under
// the pen. Each writes only its own point, so they run on the worker threads of a stroke pass.
#include "paint/tools/FreezeTool.h"

#include "paint/brush/BasicPenShape.h"
#include "paint/brush/GeneralPen.h"
#include "paint/brush/points/PaintPoint.h"
#include "paint/brush/points/PaintPointHooks.h"
#include "paint/brush/points/PointSteps.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/texels/ModelPointsScope.h"

#include <algorithm>
#include <cmath>

namespace {

// The pen's weight at a point, and the last weight evaluated (what a texel callback returns).
struct PenWeight {
    float W = 0;
    float Last = 1;
};

// Steps 1 to 3 of the weight: the pen square, the shape, the strip. False: leave the point.
bool ShapeAndStrip(float x, float y, float u, float v, PenWeight& out) {
    if (!(x * x < 1) || !(y * y < 1)) return false;
    out.W = 0;
    if (const auto* shape = static_cast<const BasicPenShape*>(GeneralPen::CurrentShapePtr)) {
        comms::cVec4 a(1, 1, 1, 1), b(1, 1, 0, 0);
        shape->GetWeight8D(x, y, a, b);
        out.W = a.w;
        out.Last = a.w;
    }
    comms::cVec4 across(1, 1, 1, 1), along(1, 1, 0, 0);
    if (PointSteps::StripWeights(u, v, across, along)) {
        out.W *= across.w;
        out.Last = across.w;
    }
    return true;
}

// The full weight k of the freezing callbacks: with the mask and the strength q / r, 0..1.
bool FreezeWeight(float x, float y, float u, float v, const PointSteps::Place& at, float scale, float r, float q,
                  PenWeight& out) {
    if (!(r > 0) || !ShapeAndStrip(x, y, u, v, out)) return false;
    const float w = std::clamp(out.W * PointSteps::MaskFactor(at, scale), 0.0f, 1.0f);
    out.W = std::min(1.0f, q / r * w);
    return true;
}

// The smoothing weight: shape and strip only; false when it is not positive.
bool SmoothWeight(float x, float y, float u, float v, PenWeight& out) {
    if (!ShapeAndStrip(x, y, u, v, out) || !(out.W > 0)) return false;
    out.W = std::min(out.W, 1.0f);
    return true;
}

float Dependence(ModPointInfo& p) {
    float d = 1;
    if (GeneralPen::DepthOnColorDependence != 0 && PaintPointHooks::OperateDependence != nullptr)
        PaintPointHooks::OperateDependence(d, p);
    return d;
}

float Dependence(ModPointInfoPL& p) {
    float d = 1;
    if (GeneralPen::DepthOnColorDependence != 0 && PaintPointHooks::OperateDependencePL != nullptr)
        PaintPointHooks::OperateDependencePL(d, p);
    return d;
}

// The freeze a point takes under weight k and dependence d (0..1): never lowered when freezing,
// never raised when unfreezing.
float Frozen(float freeze, float k, float d) {
    if (!FreezeTool::InvFreeze) return std::max(freeze, k * std::clamp(d * FreezeTool::FreezeDegree, 0.0f, 1.0f));
    return std::min(freeze, 1 - k * std::clamp(d, 0.0f, 1.0f));
}

unsigned short FrozenTexel(unsigned short freeze, float k, float d) {
    if (!FreezeTool::InvFreeze) {
        const float g = std::clamp(d * FreezeTool::FreezeDegree, 0.0f, 1.0f);
        return std::max(freeze, (unsigned short)(k * g * 65535));
    }
    return std::min(freeze, (unsigned short)((1 - k * std::clamp(d, 0.0f, 1.0f)) * 65535));
}

float Smoothed(float f, float average, float w) {
    const float s = w * FreezeTool::FreezeSmooth;
    return (f + average * s) / (s + 1);
}

constexpr int kDiagonal[4][2] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};

} // namespace

float FreezeTool::ModifyPoint(float scale, ModPointInfo& p, float radius, float degree) {
    PenWeight w;
    const PointSteps::Place at{p.Position, p.Normal, p.TexU, p.TexV};
    if (p.Point == nullptr || !FreezeWeight(p.X, p.Y, p.U, p.V, at, scale, radius, degree, w)) return 0;
    p.Point->Freeze = Frozen(p.Point->Freeze, w.W, Dependence(p));
    return 0;
}

float FreezeTool::ModifyPointPL(float scale, ModPointInfoPL& p, float radius, float degree) {
    PenWeight w;
    const PointSteps::Place at{p.Position, p.Normal, 0, 0};
    if (p.Texel == nullptr || !FreezeWeight(p.X, p.Y, p.U, p.V, at, scale, radius, degree, w)) return 0;
    p.Texel->Freeze = FrozenTexel(p.Texel->Freeze, w.W, Dependence(p));
    return w.Last;
}

float FreezeTool::ModifyPointSmooth(float, ModPointInfo& p, float, float) {
    PenWeight w;
    if (p.Point == nullptr || !SmoothWeight(p.X, p.Y, p.U, p.V, w)) return 0;
    float sum = 0;
    int n = 0;
    for (const auto& d : kDiagonal) {
        const PointInfo q = CPMS->GetPoint(unsigned(p.Face), p.Column + d[0], p.Row + d[1], nullptr, true);
        if (q.Point == nullptr) continue;
        sum += q.Point->Freeze;
        ++n;
    }
    if (n > 0) p.Point->Freeze = Smoothed(p.Point->Freeze, sum / float(n), w.W);
    return 0;
}

float FreezeTool::ModifyPointSmoothPL(float, ModPointInfoPL& p, float, float) {
    PenWeight w;
    if (p.Texel == nullptr || !SmoothWeight(p.X, p.Y, p.U, p.V, w)) return 0;
    float sum = 0;
    int n = 0;
    if (p.Scope != nullptr && p.TexX >= 0) {
        for (const auto& d : kDiagonal) {
            const LayersSumm* q = p.Scope->GetAbsoluteLS(p.TexX + d[0], p.TexY + d[1]);
            if (q == nullptr) continue;
            sum += float(q->Freeze);
            ++n;
        }
    }
    if (n > 0) {
        const float f = Smoothed(float(p.Texel->Freeze), sum / float(n), w.W);
        p.Texel->Freeze = (unsigned short)std::clamp(f, 0.0f, 65535.0f);
    }
    return w.Last;
}
