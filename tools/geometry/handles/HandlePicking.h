/// Placing a unit handle mesh along a segment (`GetLTransform`) and the pick tests of handles
/// against a ray: one triangle, a transformed mesh, a handle mesh by type, a sphere. Every pick
/// returns the signed distance along the ray, or the largest finite float for a miss.
#pragma once

#include "framework/core/cMat4.h"
#include "framework/core/cSeg.h"
#include "framework/core/cVec3.h"

namespace comms {
class cMeshConatainer;
}

/// The matrix that lays a mesh modelled along its local y axis onto the segment p1-p2: its
/// origin at p1 + (p2 - p1) * along, its cross section `width` times the segment length, its
/// extent along the segment `length` times that (a negative length flips it). The cross axes
/// come from `refAxis` (default world X for mode 0, the straight handle's first axis otherwise);
/// mode 2 turns the cross section a quarter turn. `axisDir`, when given, replaces the segment
/// direction as the mesh's y axis.
comms::cMat4 GetLTransform(comms::cVec3 p1, comms::cVec3 p2, float along, float width, float length, int mode,
                           comms::cVec3* refAxis = nullptr, comms::cVec3* axisDir = nullptr);
/// The ray against one triangle.
float PickTri(comms::cSeg& ray, comms::cVec3 a, comms::cVec3 b, comms::cVec3 c);
/// The ray against every polygon of a mesh placed by `m` (polygons fanned from their first
/// corner; polygons of fewer than three corners are skipped).
float PickObject(comms::cSeg& ray, comms::cMeshConatainer& mesh, const comms::cMat4& m);
/// The ray against the handle mesh of `type` (see HandleMeshes.h) placed by `m`; type 3 and
/// unknown types are picked as the sphere about the placed origin through the placed (1, 1, 1).
float PickObject(comms::cSeg& ray, const comms::cMat4& m, int type);
/// The ray against a sphere: the distance to the ray point nearest the centre when the ray
/// passes within `radius` of it.
float PickSphere(comms::cSeg& ray, comms::cVec3 centre, float radius);
