// The render room's lights; until the room changes them, a light from the upper left behind the
// viewer and no shadow map.
#include "MC/render/SceneLights.h"

comms::cVec3 GlobalLightList[3] = {comms::cVec3(-0.4f, 0.5f, 0.77f), comms::cVec3(0.4f, 0.5f, 0.77f),
                                   comms::cVec3(0, 0, 1)};
int CurrLightIdx = 0;
comms::cMat4 ShdTransform = comms::cMat4::Identity;
int ShadowTextureID = -1;
