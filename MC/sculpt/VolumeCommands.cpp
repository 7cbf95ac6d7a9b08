// Volume commands: entering and leaving surface mode, the occlusion estimate from the densities,
// and the axis-swap rule of loaded models.
#include "MC/sculpt/VolumeCommands.h"

#include "MC/sculpt/SculptHooks.h"
#include "MC/sculpt/VoxelSculptToolState.h"
#include "MC/volume/LayerTreeHooks.h"
#include "MC/volume/VORenderQueue.h"
#include "MC/volume/VoxTreeBranch.h"
#include "ui/widgets/MessageBoxes.h"
#include "ui/widgets/TextManager.h"

#include <algorithm>
#include <cctype>
#include <string>

void VolumeObject::ToSurfMode() {
    // The flag goes up before the mode hook runs, so a nested call returns here at once. The mode
    // being left is likewise stored before the hook can change it.
    if (SurfMode) return;
    SurfMode = true;
    VoxPrevTool = VoxelSculptToolState::CurrentMode;
    if (LayerTreeHooks::SetCurrentMode != nullptr) LayerTreeHooks::SetCurrentMode(SurfPrevTool, true);
}

namespace {

void SurfaceVolumes(DynArray<VolumeObject*, 15>& out) {
    DynArray<VORenderQueue, 15> queue;
    RootVTree.ProcessNode(queue, true, false);
    // A volume that appears in several queue entries is listed once.
    for (int i = 0; i < queue.NValues; ++i)
        if (queue[i].Volume != nullptr && queue[i].Volume->SurfMode) out.AddOnce(queue[i].Volume);
}

} // namespace

bool VolumeObject::WarnIfSurface(bool offerCancel) {
    DynArray<VolumeObject*, 15> volumes;
    SurfaceVolumes(volumes);
    if (volumes.NValues == 0) return false;
    ClassArray<_str> buttons;
    buttons.Add(new _str(TextManager::GetText("TRANSFORM_TO_VOX")));
    buttons.Add(new _str(TextManager::GetText("REMAIN_SURFACE")));
    if (offerCancel) buttons.Add(new _str(TextManager::GetText("Cancel")));
    const int answer =
        ShowModalMessageBox(TextManager::GetText("SURFACE_REPRESENTATION_BAKE_WARN"), "", buttons, 0, nullptr, nullptr, nullptr);
    if (answer == 2) return true;
    if (answer != 1) return false;
    // The list is collected again after the dialog, so the loop works on the volumes that are in
    // surface mode now.
    volumes.Del(0, volumes.NValues);
    SurfaceVolumes(volumes);
    for (int i = 0; i < volumes.NValues; ++i) {
        volumes[i]->ApplyMeshChange(true);
        volumes[i]->UpdateMesh(false);
        // Cleared last, so the mesh is applied and updated while the volume still counts as a
        // surface.
        volumes[i]->SurfMode = false;
    }
    return false;
}

// Averages 128 samples around p, each scoring higher the less dense it is than p. The result lies
// between 0 and 1.
float VolumeObject::GetOcclusionThrough(comms::cVec3 p, float radius) {
    const float d = GetInterpValueThrough(p, false);
    float sum = 0;
    for (int i = 0; i < 128; ++i) {
        // Without the offset table every sample falls on p itself and the result is 0.5.
        const comms::cVec3 offset = SculptHooks::RandPoss != nullptr ? SculptHooks::RandPoss[i] : comms::cVec3::Zero;
        const float v = GetInterpValueThrough(p + offset * radius, false);
        // Equal density scores 0.5. A sample about 8192 lower reaches 1 and one about 8192 higher
        // reaches 0, so larger differences add nothing more.
        sum += std::clamp((v - d) / 65535.0f * -4.0f + 0.5f, 0.0f, 1.0f);
    }
    return sum * 0.0078125f;
}

bool AllowSwapYZ(const char* path) {
    std::string lower(path != nullptr ? path : "");
    // The unsigned char parameter matters, since tolower is undefined for negative values and path
    // bytes above 127 may be negative as char. A null path was turned into an empty string and is
    // allowed.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return lower.find("voxstamps") == std::string::npos && lower.find("toolspresets") == std::string::npos;
}
