// Feeds arbitrary bytes to the readers of the voxel scene chunks (volume record with its layer
// tree, mesh-in-cell links): none may crash, hang or touch memory outside its buffers, and a
// rejected record must leave the scene empty.
#include "FuzzScene.h"

#include "ClassEngine/reflection/MemoryBinStream.h"
#include "MC/volume/VoxSceneFile.h"
#include "MC/volume/VoxTreeBranch.h"
#include "framework/core/CoreHooks.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1 << 20)) return 0;
    comms::cCoreHooks::MessageBox = [](const char*, const char*, int) { return 1; };
    MemoryBinStream stream;
    stream.Write(data, static_cast<long long>(size));
    if (!VolumeObject::Restore(stream, "fuzz") && (VTree.NValues != 0 || RootVTree.ChildObjects.NValues != 0)) abort();
    MeshInVCellSaver links;
    MemoryBinStream again;
    again.Write(data, static_cast<long long>(size));
    links.LoadData(0, again);
    ClearFuzzScene();
    return 0;
}
