/*
 * Answers from the tool mode, the extension and the current volume whether a surface tool is in
 * use, and converts colours between four floats and one 32-bit word.
 */
#include "MC/render/SurfaceToolRule.h"

#include "MC/sculpt/VoxelSculptToolState.h"
#include "MC/tool/ext/VoxelExtension.h"
#include "MC/volume/VoxTreeBranch.h"
#include "MC/volume/VolumeObject.h"

namespace {

// Mode values of the voxel tool.
constexpr int kSmooth = 1, kMeasure = 14, kPick = 15, kTranspose = 16, kMove = 17, kTransform = 21, kInstance = 22;
constexpr int kFirstSurfaceMode = 40, kLastSurfaceMode = 54;

unsigned char Byte(float v) {
    // Limits before the cast, which drops the fraction: 0.5 becomes 127, and 1.2 stays at 255.
    const float scaled = v * 255.0f;
    return static_cast<unsigned char>(scaled <= 0 ? 0 : scaled >= 255 ? 255 : scaled);
}

} // namespace

bool DarkGradientInUse() {
    const int mode = VoxelSculptToolState::CurrentMode;
    // The order matters: transpose wins even over an extension, and an extension's answer is final
    // whatever the mode.
    if (mode == kTranspose) return false;
    if (VoxelExtension::Current != nullptr) return VoxelExtension::Current->PresentInSurfaceTools();
    if (mode == kMove || (mode >= kFirstSurfaceMode && mode <= kLastSurfaceMode)) return true;
    const bool surface = CurVObj != nullptr && CurVObj->SurfMode;
    return surface && (mode == kSmooth || mode == kMeasure || mode == kPick || mode == kTransform || mode == kInstance);
}

unsigned PackColor(const comms::cVec4& c) {
    // The last byte is made unsigned before its shift, as a value of 128 or more would otherwise
    // reach the sign bit of an int.
    return Byte(c.x) | (Byte(c.y) << 8) | (Byte(c.z) << 16) | (static_cast<unsigned>(Byte(c.w)) << 24);
}

comms::cVec4 UnpackColor(unsigned packed) {
    return comms::cVec4((packed & 0xFF) / 255.0f, ((packed >> 8) & 0xFF) / 255.0f, ((packed >> 16) & 0xFF) / 255.0f,
                        ((packed >> 24) & 0xFF) / 255.0f);
}
