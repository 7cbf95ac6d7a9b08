// The registry of voxel-tool extensions.
#include "MC/curves/VoxelExts.h"

#include "MC/volume/VoxSceneFile.h"

ClassArray<VoxelExtension> VoxelExts;

void VoxelExtension::Register(VoxelExtension* extension) {
    if (extension == nullptr) return;
    // The count is read before Add, so the first extension gets 183 and the second 184.
    extension->ExtensionID = 183 + VoxelExts.NValues;
    extension->SetParent(&VoxelExts);
    VoxelExts.Add(extension);
}

void RegisterVoxelExtensions() {
    // A second run would add another saver under a new id.
    static bool done = false;
    if (done) return;
    done = true;
    VoxelExtension::Register(new MeshInVCellSaver);
}
