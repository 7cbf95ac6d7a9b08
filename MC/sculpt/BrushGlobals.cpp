/*
 * Defines the storage behind the brush parameters declared in the header, with the values they
 * hold until a sculpt operation first writes them. There is one instance of each for the whole
 * process, so two operations with different parameters cannot overlap.
 */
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

comms::cVec3 vo_SphereCenter = comms::cVec3::Zero;
float vo_SphereRadius2 = 1, vo_Border = 1;
comms::cVec3 vo_Normal = comms::cVec3::Zero;
comms::cVec3 vo_SegPos1 = comms::cVec3::Zero, vo_SegDir = comms::cVec3::Zero;
// The start length is tiny rather than zero, so a segment that is only a point still has a
// non-zero length.
float vo_SegL = 1e-20f, vo_SegR1 = 0, vo_SegR21 = 0;
comms::cVec3 vo_SegN1 = comms::cVec3::Zero, vo_SegDN = comms::cVec3::Zero;
float vo_Aspect1 = 0, vo_AspectD = 0, vo_SegBorder = 4;
int vo_Sub = 0;
VolumeObject* vo_Curr = nullptr;
bool soc_Subtract = false;
float soc_Extra = 0;
bool vo_PlaneLimit = false;
bool gpv_UseBackup = false;
bool gpv_Limitation = true;
float vo_Thickness = 0, vo_Mod = -0.2f, vo_BordScale = 1, vo_xCoef = 0, vo_yCoef = 1;
bool vo_EnableBackPlane = false;
float vo_dd_f = 0;
int vo_na = 0;
// Parallel arrays: index i of each belongs to the same copy. vo_na starts at 0, so no entry counts
// until a move fills them, and it must stay at 8 or below.
comms::cVec3 vo_SphereCenterA[8], vo_Ta[8], vo_Ba[8], vo_Na[8], vo_dda[8];
bool vo_Additive = false;

comms::cVec3 soc_Start = comms::cVec3::Zero, soc_End = comms::cVec3::Zero, soc_NS = comms::cVec3::Zero,
             soc_NE = comms::cVec3::Zero;
float soc_AspectS = 0, soc_AspectE = 0, soc_R1 = 0, soc_R2 = 0;
bool soc_UsePen = false, soc_UseTemp = false;
bool vo_DblSide = false;
comms::cVec3 vo_SpPos1 = comms::cVec3::Zero, vo_SpPos2 = comms::cVec3::Zero;
float vo_SpR1 = 0, vo_SpR2 = 0;
comms::cVec3 vo_temp_Start = comms::cVec3::Zero, vo_temp_N = comms::cVec3::Zero;
