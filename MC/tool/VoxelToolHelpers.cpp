#include "MC/tool/VoxelToolHelpers.h"

#include "MC/sculpt/VoxelSculptToolState.h"
#include "MC/tool/VoxelSculptTool.h"
#include "MC/tool/VoxelToolOptionHooks.h"
#include "MC/volume/VolumeObject.h"
#include "MC/volume/VoxTreeBranch.h"
#include "ui/tools/PenFrameState.h"

#include <cmath>
#include <cstdint>

int v3hash(comms::cVec3 p, float s) {
    const float k = 1000 * s;
    const float X = k * p.x, Y = k * p.y, Z = k * p.z;
    const double h = double(X + Y) + 1.9386 + 1.3179 * Z + 1.56 * double(X) * Y + 2.432 * double(Y) * Z +
                     2.112 * double(X) * Z;
    // Far outside the 64-bit range the truncation has no defined value; such points share one.
    if (!(std::fabs(h) < 9.2e18)) return 0;
    return int(std::uint64_t(std::int64_t(h)) & 0xFFFF);
}

float FTrim(float a) {
    const float x = 2 * (a - 0.5f);
    const float halfPi = float(M_PI / 2);
    if (x < -halfPi) return 0;
    if (x > halfPi) return 1;
    return (std::sin(x) + 1) / 2;
}

void StartTimer(int) {}
void EndTimer(const char*, int) {}
float AccumTimer(int) { return 0; }
void ProcessCuda() {}
void RefineVOTreeVisibility() {}

namespace {

// The trajectory engine builds the stroke of `mode` itself when the extension asks for trajectory
// kind `kind`, or when the mode's device path is not taken.
bool TrajectoryStroke(int kind, bool modeUsesDevicePath) {
    using S = VoxelSculptToolState;
    if (VoxelToolOptionHooks::ExtensionNeedTrajectory != nullptr && VoxelToolOptionHooks::ExtensionNeedTrajectory() == kind)
        return true;
    if (!modeUsesDevicePath) return false;
    if (CurVObj == nullptr) return !S::DeviceStrokes();
    float radius = PenFrameState::PenRadius;
    CurVObj->TransformScalarInv(radius);
    return !(S::DeviceStrokes() && CurVObj->CheckIfUseCUDA(radius));
}

}  // namespace

bool VoxelSculptTool::SupportStrokeExtrusion() { return TrajectoryStroke(1, VoxelSculptToolState::CurrentMode == 7); }

bool VoxelSculptTool::SupportStrokeAirbrush() {
    const int mode = VoxelSculptToolState::CurrentMode;
    return TrajectoryStroke(2, mode == 5 || mode == 6);
}

comms::cMat4 VoxelSculptTool::GetTransformForVisualGuides() {
    return CurVObj != nullptr ? CurVObj->Transform : comms::cMat4::Identity;
}

bool VoxelSculptTool::DrawPreviewAsObj() {
    const int mode = VoxelSculptToolState::CurrentMode;
    return mode >= 33 && mode <= 36;
}
