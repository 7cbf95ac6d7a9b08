#include "MC/render/RenderGlobals.h"

// The main light falls from the upper left, away from the viewer.
comms::cVec3 GlobalLightList[3] = {comms::cVec3(0.408f, -0.408f, 0.816f), comms::cVec3(0, 0, 1), comms::cVec3(0, 0, 1)};
int CurrLightIdx = 0;
float GlobalLMod = 1.0f;
float Global_Shadow_Value = 0.25f;
int UserSamplerTes[8] = {-1, -1, -1, -1, -1, -1, -1, -1};
comms::cMat4 ShdTransform = comms::cMat4::Zero;
int DepthTexureID = -1, DepthBufferID = -1, DTexX = 0, DTexY = 0;
int ShadowTextureID = -1, ShadowDepthID = -1, ShadowMapSide = 2048;
int NumRendTri = 0, CurrObjTris = 0;
