// The registry of voxel menu extensions and the hooks through which the layer commands read it.
#include "MC/curves/MainMenuExtension.h"

#include "MC/volume/VoxelMenuExtHooks.h"

ClassArray<MainMenuExtension> VoxelMenuExts;

namespace {

// Null for an index outside the registry, so that a stale item does nothing.
MainMenuExtension* At(int k) { return k >= 0 && k < VoxelMenuExts.NValues ? VoxelMenuExts[k] : nullptr; }

} // namespace

int MainMenuExtension::Register(MainMenuExtension* item) {
    VoxelMenuExts.Add(item);
    return VoxelMenuExts.NValues;
}

void InstallVoxelMenuExts() {
    using H = VoxelMenuExtHooks;
    H::Count = [] { return VoxelMenuExts.NValues; };
    H::GetNumLines = [](int k) { return At(k) != nullptr ? At(k)->GetNumLines() : 0; };
    H::GetID = [](int k, int l) { return At(k) != nullptr ? At(k)->GetID(l) : ""; };
    H::GetHint = [](int k, int l) { return At(k) != nullptr ? At(k)->GetHint(l) : ""; };
    H::GetSubmenuID = [](int k) { return At(k) != nullptr ? At(k)->GetSubmenuID() : nullptr; };
    H::GetHostMenu = [](int k) { return At(k) != nullptr ? At(k)->GetHostMenu() : ""; };
    H::IsInRMBMenu = [](int k) { return At(k) != nullptr && At(k)->IsInRMBMenu(); };
    H::IsInMainMenu = [](int k) { return At(k) != nullptr && At(k)->IsInMainMenu(); };
    H::Perform = [](int k, int l) {
        if (At(k) != nullptr) At(k)->Perform(l);
    };
}
