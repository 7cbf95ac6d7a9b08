/// The shared mirror of a point through the symmetry centre and the crossing test of two 2D
/// segments, used by the mesh's mirror searches and by the drawn strokes.
#pragma once

#include "framework/core/cVec2.h"
#include "framework/core/cVec3.h"

/// Mirrors p in place through `GeneralPen::SymmCenter` on every axis set in the symmetry mask.
void SymmMirror(comms::cVec3& p);

/// True when the segments a-b and c-d cross with s (along a-b from a) and u (along c-d from c)
/// both in [0, 0.9999999999]; false for parallel segments. s and u are set when computed; out
/// receives the crossing point.
bool CheckLinesIntersection(comms::cVec2 a, comms::cVec2 b, comms::cVec2 c, comms::cVec2 d,
                            comms::cVec2& out, float& s, float& u);
