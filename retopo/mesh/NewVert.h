/// `uv_NewVert`: one point of a polyline that cuts a face of the retopology mesh, made by the
/// tools: an existing vertex or a point that becomes one, and the edge it lies on.
#pragma once

#include "framework/core/cVec3.h"

#include <cstdint>

struct uv_NewVert {
    /// An existing vertex, or -1 for a point that is not a vertex yet.
    int32_t Vert;
    /// Set to -1 by the producers and not read by the cut.
    int32_t Second;
    comms::cVec3 Pos;
    /// The two vertices of the edge the point lies on, or -1, -1 (read by the tools).
    int32_t EdgeA, EdgeB;
};
