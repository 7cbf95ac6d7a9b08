/// Small services of the voxel engine: the box shape function, the sphere union and the test
/// for STL file names.
#pragma once

#include "MC/volume/MCVertex.h"
#include "framework/core/cSphere.h"

class VolumeObject;

/// The volume and box of the running box shape operation (set by the sculpt engine).
extern VolumeObject* gVO;
extern AABoundBox gAABB;

/// Box shape at world point p: 4 x (distance to the nearest face of `gAABB` in `gVO`'s voxel
/// space, p itself without a volume) + 0.5, positive inside.
float GetGAABB(comms::cVec3 p);
/// Grows sphere a to enclose b.
void UnifySp(comms::cSphere* a, const comms::cSphere* b);
/// True when ".stl" occurs anywhere in the name, ignoring case (the layer tree's export test).
bool IfSTL(const char* name);
