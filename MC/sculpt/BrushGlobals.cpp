#include "MC/sculpt/BrushGlobals.h"

float (*global_vc_fn)(comms::cVec3) = nullptr;
comms::cVec2 (*global_vc_fn2)(comms::cVec3) = nullptr;
int global_vc_Subtract = 0;
bool global_vc_add = false;
comms::cVec3 global_vc_Pos = comms::cVec3::Zero, global_vc_minp = comms::cVec3::Zero, global_vc_maxp = comms::cVec3::Zero;
float global_vc_radius = 0;
comms::cVec3 global_vc_Move = comms::cVec3::Zero;
float global_sm_add = 0;
int global_sm_mode = 0;
int global_smooth_step = 1;
int vo_stp[3] = {0, 0, 0};
comms::cVec3 vo_T = comms::cVec3::Zero, vo_N = comms::cVec3::Zero, vo_B = comms::cVec3::Zero;
comms::cVec3 vo_FirstPick = comms::cVec3::Zero, vo_FirstDir = comms::cVec3::Zero;
