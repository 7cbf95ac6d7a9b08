/// `MCVertex`, the 28-byte vertex of a cell's extracted surface, and `AABoundBox`, the float box
/// of a cell's surface. Both are kept in the cell attribute records and copied as raw bytes.
#pragma once

#include "framework/core/cVec3.h"

struct MCVertex {
    comms::cVec3 Pos;
    comms::cVec3 N;
    unsigned int Extra;  // four bytes the surface code keeps beside position and normal
};
static_assert(sizeof(MCVertex) == 28, "cell surface vertices are stored as 28-byte records");

/// Minimum x, y, z then maximum x, y, z; the empty box is 100000 / -100000 on every axis.
struct AABoundBox {
    comms::cVec3 Min;
    comms::cVec3 Max;
};
