// The voxel tool's part of the status line: the current volume's linear scale and whether it is
// uniform, and the triangles drawn in the last frame overall and in the current volume.
#include "MC/tool/VoxelSculptTool.h"

#include "MC/tool/VoxelInterfaceHooks.h"
#include "MC/volume/VolumeObject.h"
#include "MC/volume/VoxTreeBranch.h"
#include "ui/widgets/MemberPanelButtons.h"
#include "ui/widgets/TextManager.h"

#include <cstdio>
#include <cstring>

namespace {

// The length through the reciprocal of the fast inverse square root (one Newton step).
float FastLength(const comms::cVec3& v) {
    const float x = v.x * v.x + v.y * v.y + v.z * v.z;
    if (x <= 0) return 0;
    unsigned bits;
    float y;
    std::memcpy(&bits, &x, 4);
    bits = 0x5F3759DF - (bits >> 1);
    std::memcpy(&y, &bits, 4);
    y = y * (1.5f - 0.5f * x * y * y);
    return 1.0f / y;
}

bool Uniform(float ratio) { return ratio >= 0.95f && ratio <= 1.05f; }

}  // namespace

void VoxelSculptTool::CollectInfo(char* text) {
    const VolumeObject* v = CurVObj;
    if (v == nullptr || text == nullptr) return;
    static const char* const linear = TextManager::GetText("LinearScale");
    static const char* const overall = TextManager::GetText("OverallTriangles");
    static const char* const current = TextManager::GetText("CurrObjTriangles");
    static const char* const uniform = TextManager::GetText("Uniform");
    static const char* const nonUniform = TextManager::GetText("NonUniform");
    comms::cVec3 axes[3] = {comms::cVec3(1, 0, 0), comms::cVec3(0, 1, 0), comms::cVec3(0, 0, 1)};
    float length[3];
    for (int i = 0; i < 3; ++i) {
        v->TransformVec(axes[i]);
        length[i] = FastLength(axes[i]);
    }
    char shape[256];
    if (length[0] > 0 && Uniform(length[1] / length[0]) && Uniform(length[2] / length[0]))
        std::snprintf(shape, sizeof(shape), "%s", uniform);
    else
        std::snprintf(shape, sizeof(shape), "{CR}%s{C}", nonUniform);
    int all = 0, inVolume = 0;
    if (VoxelInterfaceHooks::RenderedTriangles != nullptr) VoxelInterfaceHooks::RenderedTriangles(all, inVolume);
    char allText[32], volumeText[32];
    ConvTo3DIG(all, allText, sizeof(allText));
    ConvTo3DIG(inVolume, volumeText, sizeof(volumeText));
    float scale = 1;
    v->TransformScalar(scale);
    const size_t used = std::strlen(text);
    if (used + 1 >= kInfoTextSize) return;
    std::snprintf(text + used, kInfoTextSize - used, "%s: %.02f (%s); %s: %s; %s: %s", linear, 1.0 / scale, shape, overall,
                  allText, current, volumeText);
}
