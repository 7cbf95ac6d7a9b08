/// The ray-triangle test that every picking, snapping and baking path shares, and the point of a
/// triangle closest to a given point.
#pragma once

#include "framework/core/cVec3.h"

/// The signed line parameter t of the hit origin + t dir with the triangle (a, b, c), behind the
/// origin too; u receives the weight of b and v that of c (the hit is a + (b - a) u + (c - a) v).
/// The weights may overshoot the triangle by 0.001, so a ray through a shared edge hits both
/// triangles. A miss, a line parallel to the plane and a degenerate triangle return the largest
/// finite float (u and v may then hold partial values).
float RayTri(const comms::cVec3& origin, const comms::cVec3& dir, const comms::cVec3& a, const comms::cVec3& b,
             const comms::cVec3& c, float& u, float& v);

/// The point of the triangle (a, b, c), edges and corners included, closest to p.
comms::cVec3 GetNearestPointToTriangle(comms::cVec3 p, comms::cVec3 a, comms::cVec3 b, comms::cVec3 c);
