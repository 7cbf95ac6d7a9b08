// The change-height callbacks: each scales one point's stroke-start depth and writes only that
// point, so they run on the worker threads of a stroke pass.
#include "paint/tools/ChangeHeightTool.h"

#include "paint/brush/BasicPenShape.h"
#include "paint/brush/GeneralPen.h"
#include "paint/brush/points/PaintPoint.h"
#include "paint/brush/points/PointSteps.h"
#include "paint/mesh/SurfacePoints.h"
#include "paint/modificator/SurfaceModificator.h"
#include "paint/texels/TexelRecords.h"
#include "paint/tools/PenPointSteps.h"

#include <cmath>

namespace {

using comms::cVec3;
using comms::cVec4;
using SM = SurfaceModificator;

const BasicPenShape* Shape() { return static_cast<const BasicPenShape*>(GeneralPen::CurrentShapePtr); }

// Steps shared by both callbacks: inside the pen and facing the viewer.
bool Reached(float x, float y, const cVec3& n) {
    if (!(x * x + y * y < 1)) return false;
    return !(SM::UseViewDir && cVec3::Dot(n, SM::ViewDir) > 0);
}

// The point's weight: its trajectory value or the shape's weight, then the dependence.
template <class Point>
float Weight(Point& p, float scale) {
    float w = PenPointSteps::BaseWeight(p.X, p.Y, p.Cache, p.Position * scale);
    PenPointSteps::Depend(w, p);
    return w;
}

// The strength g, times the material's depth image around its zero level when one is used.
float Strength(float g, const PointSteps::Place& at, float scale) {
    if (GeneralPen::CurrentPenPtr == nullptr || GeneralPen::CurrentPen == 0) return g;
    return PointSteps::MaterialDepth(g, PointSteps::MaterialCoords(at, scale));
}

} // namespace

float ChangeHeightTool::ModifyPoint(float scale, ModPointInfo& p, float, float) {
    if (p.Point == nullptr || p.Layer == nullptr || p.Start == nullptr) return 0;
    const cVec3 n = p.Point->N;
    if (!Reached(p.X, p.Y, n)) return 0;
    p.Normal = n;
    cVec4 w1(1, 1, 1, 1), w2(1, 1, 0, 0);
    if (const BasicPenShape* shape = Shape()) {
        shape->GetWeight8D(p.X, p.Y, w1, w2);
        w2 = w2 * (1 - p.Point->Freeze);
    }
    const float w = Weight(p, scale);
    const float g = Strength(w2.x * w * ModDegree, PenPointSteps::PlaceOf(p), scale);
    const cVec3 d0 = p.Start->Disp;
    cVec3& d = p.Layer->Disp;
    if (CurOp == 0) {
        const cVec3 grown = d0 * (1 + g);
        if (std::fabs(cVec3::Dot(n, grown)) > std::fabs(cVec3::Dot(n, d))) d = grown;
    } else {
        const cVec3 shrunk = d0 / (1 + g);
        if (std::fabs(cVec3::Dot(n, d)) > std::fabs(cVec3::Dot(n, shrunk))) d = shrunk;
    }
    return w;
}

float ChangeHeightTool::ModifyPointPL(float scale, ModPointInfoPL& p, float, float) {
    if (p.Layer == nullptr || p.Start == nullptr || !Reached(p.X, p.Y, p.Normal)) return 0;
    const float w = Weight(p, scale);
    const float g = Strength(w * ModDegree, PenPointSteps::PlaceOf(p), scale);
    const float z0 = p.Start->Depth;
    float& z = p.Layer->Depth;
    if (CurOp == 0) {
        const float e = (1 + g) * z0;
        if (std::fabs(z) < std::fabs(e)) z = e;
    } else {
        const float e = z0 / (1 + g);
        if (std::fabs(z) > std::fabs(e)) z = e;
    }
    return w;
}
