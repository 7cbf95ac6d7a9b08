// The plane tool's per-point routines for vertices and texels: the normal sum, the height sum
// (or maximum in a selection) and the move toward the plane, limited to one side in cut mode.
#include "paint/brush/BasicPenShape.h"
#include "paint/brush/GeneralPen.h"
#include "paint/brush/points/PaintPoint.h"
#include "paint/brush/surface/PlaneTool.h"
#include "paint/mesh/SurfacePoints.h"
#include "paint/texels/TexelRecords.h"
#include "ui/tools/ModificatorState.h"

#include <algorithm>
#include <cmath>

namespace {

using comms::cVec3;
using P = PlaneTool;

// The point's weight: 0 outside the pen disc, else the shape's weight (1 without a shape)
// times what the freeze leaves free.
float Weight(float x, float y, float freeze) {
    if (!(std::sqrt(x * x + y * y) < 1)) return 0;
    const auto* shape = static_cast<const BasicPenShape*>(GeneralPen::CurrentShapePtr);
    return (shape != nullptr ? shape->GetWeight(x, y) : 1.f) * (1 - freeze);
}

float TexelFreeze(const ModPointInfoPL& p) { return p.Texel != nullptr ? p.Texel->Freeze / 65535.f : 0.f; }

void AddHeight(float w, float h) {
    if (GeneralPen::SelectionMode == 0) {
        P::W += w;
        P::avgS += w * h;
    } else {
        P::avgS = std::max(P::avgS, h);
        P::W = 0;
    }
}

// How much of the move one step makes, divided by the layer's share of the shown depth; 0
// for a layer whose depth does not show (nothing can bring it onto the plane).
float StepFactor() {
    if (!(std::fabs(P::DepthM) > 1e-6f)) return 0;
    return std::min(1.f, P::Degree * SurfaceModificatorState::Pressure) / P::DepthM;
}

// Cut mode keeps one side: "MOVE_TO" only raises points, the other modes only lower them.
bool Dropped(const cVec3& move) {
    if (!P::CutMode) return false;
    const float t = cVec3::Dot(move, P::avgN);
    return P::PLANE_MODE == 2 ? t < 0 : t > 0;
}

} // namespace

float PlaneTool::ModifyPoint(float, ModPointInfo& p, float, float) {
    const float w = Weight(p.X, p.Y, p.Point->Freeze);
    if (w == 0) return 0;
    avgN += p.Point->N * w;
    return w;
}

float PlaneTool::ModifyPointPL(float, ModPointInfoPL& p, float, float) {
    const float w = Weight(p.X, p.Y, TexelFreeze(p));
    if (w == 0) return 0;
    avgN += p.Normal * w;
    return w;
}

float PlaneTool::ModifyPoint1(float, ModPointInfo& p, float, float) {
    const float w = Weight(p.X, p.Y, p.Point->Freeze);
    if (w == 0) return 0;
    AddHeight(w, cVec3::Dot(avgN, p.Point->Pos));
    return w;
}

float PlaneTool::ModifyPoint1PL(float, ModPointInfoPL& p, float, float) {
    const float w = Weight(p.X, p.Y, TexelFreeze(p));
    if (w == 0) return 0;
    AddHeight(w, cVec3::Dot(avgN, p.Position + p.Normal * p.Layer->Depth));
    return w;
}

float PlaneTool::ModifyPoint2(float, ModPointInfo& p, float, float) {
    const float w = Weight(p.X, p.Y, p.Point->Freeze);
    if (w == 0) return 0;
    const cVec3 move = avgN * (w * (avgS - cVec3::Dot(avgN, p.Point->Pos)));
    if (!Dropped(move)) p.Layer->Disp += move * StepFactor();
    return w;
}

float PlaneTool::ModifyPoint2PL(float, ModPointInfoPL& p, float, float) {
    const float w = Weight(p.X, p.Y, TexelFreeze(p));
    if (w == 0) return 0;
    const float along = cVec3::Dot(p.Normal, avgN);
    // A texel whose normal lies in the plane cannot reach it by moving along the normal.
    if (!(std::fabs(along) > 1e-6f)) return w;
    const float t = (avgS - cVec3::Dot(avgN, p.Position + p.Normal * p.Layer->Depth)) / along;
    const cVec3 move = p.Normal * (w * t);
    if (!Dropped(move)) p.Layer->Depth += cVec3::Dot(p.Normal, move) * StepFactor();
    return w;
}
