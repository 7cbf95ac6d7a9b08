/// `FaceReference`, a corner of a triangle of a remapped cell mesh (`VolumeCell::StartSeekI`,
/// `StartSeekL`, `StartSeekG`), and `RctP`, the marker rectangle around a projected point.
#pragma once

#include "framework/core/Rct.h"
#include "framework/core/cVec3.h"

struct VolumeCell;

struct FaceReference {
    int Face;
    int Corner;     // 0-2
    int GlobalId;
    int LocalIndex;
    VolumeCell* Cell;
};

/// The 5 x 5 rectangle whose corner is 2 pixels left of and above p (integer parts of p).
Rct RctP(comms::cVec3 p);
