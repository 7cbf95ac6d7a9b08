/// Steps shared by the per-point callbacks of the eraser and the change-colour tool: the pen
/// disc, the base weight from the stroke trajectory or the pen shape, the freeze, the mask, the
/// dependence and the place of a point for material and mask lookups. Worker-thread safe.
#pragma once

#include "paint/brush/points/PointSteps.h"

struct ModPointInfo;
struct ModPointInfoPL;

namespace PenPointSteps {

/// The place of a vertex point (its surface normal) and of a texel.
PointSteps::Place PlaceOf(const ModPointInfo& p);
PointSteps::Place PlaceOf(const ModPointInfoPL& p);
/// The weight before freeze and mask: the trajectory's in trajectory mode, else the current
/// shape's at (x, y) (1 without a shape).
float BaseWeight(float x, float y, TempBrushInfo* cache, const comms::cVec3& scenePos);
/// The freeze amount 0..1 of the point.
float Freeze(const ModPointInfo& p);
float Freeze(const ModPointInfoPL& p);
/// `weight` times the dependence factor when a dependence mode is chosen.
void Depend(float& weight, ModPointInfo& p);
void Depend(float& weight, ModPointInfoPL& p);

}  // namespace PenPointSteps
