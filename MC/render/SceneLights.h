/// The lights and the shadow map of the voxel render room that every lit shader reads: three
/// light directions in view axes (x right, y up, z along the view), the one in use, the shadow
/// map's transform and texture.
#pragma once

#include "framework/core/cMat4.h"
#include "framework/core/cVec3.h"

extern comms::cVec3 GlobalLightList[3];
extern int CurrLightIdx;
extern comms::cMat4 ShdTransform;
/// -1 while there is no shadow map.
extern int ShadowTextureID;
