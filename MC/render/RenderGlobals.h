/// The render room's shared render state: the light list, the light and shadow levels the
/// voxel shaders read, the temporary targets of the volume render pass and the triangle counts
/// of the last frame. Everything here is used on the main thread only.
#pragma once

#include "framework/core/cMat4.h"
#include "framework/core/cVec3.h"

/// Light directions in camera coordinates (x right, y up, z along the view); the first is the
/// main light, whose length carries its strength.
extern comms::cVec3 GlobalLightList[3];
/// The light of `GlobalLightList` in use.
extern int CurrLightIdx;
/// Light multiplier of `VoxShaderParams::Activate`; 1.2 while the highlighted layer is activated.
extern float GlobalLMod;
/// The shadow level sent as "ShadowMin".
extern float Global_Shadow_Value;
/// Custom textures bound by `SetShaderDefaults` ("CustomSampler1".."CustomSampler8"): -1 not
/// tried yet, -2 a file that did not load.
extern int UserSamplerTes[8];
/// World to shadow-map texture coordinates.
extern comms::cMat4 ShdTransform;
/// Depth pre-pass target (viewport sized) and its depth surface, with its size.
extern int DepthTexureID, DepthBufferID, DTexX, DTexY;
/// Shadow-map target and its depth surface; the map's edge.
extern int ShadowTextureID, ShadowDepthID, ShadowMapSide;
/// Triangles in all chunks of the last frame and in the current volume's chunks.
extern int NumRendTri, CurrObjTris;
