/*
 * Gives vertex points and texel points the same set of steps through overloads, so that a tool's
 * two callbacks can share one weight calculation.
 */
#include "paint/tools/PenPointSteps.h"

#include "paint/brush/BasicPenShape.h"
#include "paint/brush/GeneralPen.h"
#include "paint/brush/points/PaintPoint.h"
#include "paint/mesh/SurfacePoints.h"
#include "paint/texels/TexelRecords.h"
#include "paint/tools/Dependence.h"
#include "ui/tools/ModificatorState.h"

namespace PenPointSteps {

PointSteps::Place PlaceOf(const ModPointInfo& p) {
    // A point without a surface vertex gets +Z as its normal, so lookups still receive a unit
    // vector.
    const comms::cVec3 n = p.Point != nullptr ? p.Point->N : comms::cVec3(0, 0, 1);
    return PointSteps::Place{p.Position, n, p.TexU, p.TexV};
}

PointSteps::Place PlaceOf(const ModPointInfoPL& p) {
    // The half moves from the texel's corner to its centre: column 3 becomes 3.5.
    return PointSteps::Place{p.Position, p.Normal, p.TexX + 0.5f, p.TexY + 0.5f};
}

float BaseWeight(float x, float y, TempBrushInfo* cache, const comms::cVec3& scenePos) {
    // On this path the weight comes from scenePos and the cache; x and y go unused.
    if (SurfaceModificatorState::SimplifiedMaker && cache != nullptr) {
        comms::cVec4 c, d;
        PointSteps::TrajectoryWeights(*cache, scenePos, c, d);
        return c.w;
    }
    const auto* shape = static_cast<const BasicPenShape*>(GeneralPen::CurrentShapePtr);
    return shape != nullptr ? shape->GetWeight(x, y) : 1;
}

float Freeze(const ModPointInfo& p) { return p.Point != nullptr ? p.Point->Freeze : 0; }

// Texel freeze is a fraction of 65535: a stored 13107 gives 0.2.
float Freeze(const ModPointInfoPL& p) { return p.Texel != nullptr ? p.Texel->Freeze / 65535.f : 0; }

void Depend(float& weight, ModPointInfo& p) {
    if (GeneralPen::DepthOnColorDependence != 0) OperateDependence(weight, p);
}

void Depend(float& weight, ModPointInfoPL& p) {
    if (GeneralPen::DepthOnColorDependence != 0) OperateDependence(weight, p);
}

}  // namespace PenPointSteps
