/// The surface-mode vertex callbacks (link kind): trajectory-target callbacks pull a vertex
/// towards a target the stroke computes, displacement callbacks push it along the stroke's
/// displacement, plane callbacks flatten it against (or push it along) the pen plane. Each is
/// scaled by the vertex's freeze and the pen texture; `GetSurfTransp` symmetrises a selection.
#pragma once

#include "MC/sculpt/SurfaceCallbacks.h"

void GetSpherePlane(VLink& l, unsigned short freeze);
void GetSpherePlaneValueAbsSimple(VLink& l, unsigned short freeze);
void GetSpherePlaneValueAbsSimpleClay(VLink& l, unsigned short freeze);
void GetSpherePlaneValueAbsSimpleMud(VLink& l, unsigned short freeze);
void GetSpherePlaneValueAbsSimpleClaw(VLink& l, unsigned short freeze);
void GetSphereDistValue(VLink& l, unsigned short freeze);
void GetSphereDistValueExtr(VLink& l, unsigned short freeze);
void GetSphereDistValueExtr2(VLink& l, unsigned short freeze);
void GetSphereDistValueExtr3(VLink& l, unsigned short freeze);
void GetInflate(VLink& l, unsigned short freeze);
void GetInflateA(VLink& l, unsigned short freeze);
void GetClayValue(VLink& l, unsigned short freeze);
void GetSpherePlaneValue(VLink& l, unsigned short freeze);

/// Moves the position towards the weighted mean of the origin's mirror images (`TrMat`,
/// `TrNorm`) by weight / 65536; with no image weighted (all planes more than 16 behind) the
/// position stays.
void GetSurfTransp(const comms::cVec3& origin, comms::cVec3& position, unsigned int weight);
