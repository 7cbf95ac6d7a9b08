// The copying rasterizer's voxel step.
#include "MC/tool/VRast3D.h"

// With `Origin` (0, 0, 5) and both axes zero, voxel (1, 2, 8) takes the density at (1, 2, 3); a
// fractional result such as 1234.9 is stored as 1234.
void VRast3D::OnPoint(int x, int y, int z, float u, float v, float) {
    if (Volume == nullptr) return;
    const comms::cVec3 offset = Origin + AxisU * u + AxisV * v;
    const comms::cVec3 from = comms::cVec3(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)) - offset;
    const int density = static_cast<int>(Volume->GetCInterpValue(from, false, &ReadCache));
    Volume->SetPreciseValue(x, y, z, static_cast<unsigned short>(density), &WriteCache);
}
