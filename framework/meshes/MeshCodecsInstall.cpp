#include "framework/meshes/MeshCodecsInstall.h"

#include "MC/tool/VoxelToolHooks.h"
#include "MC/volume/VolumeExportHooks.h"
#include "framework/core/MeshCodecLists.h"
#include "framework/meshes/cMeshConatainer.h"
#include "framework/meshes/cMeshIO.h"

namespace comms {

namespace {

class RegistryView : public cMeshCodecRegistry {
public:
    int Count() override { return cMeshIO::GetCodecsNum(); }
    const char* Ext(int i) override { return cMeshIO::GetCodecExt(i); }
    bool CanEncode(int i) override { return cMeshIO::CodecCanEncode(i); }
    bool CanDecode(int i) override { return cMeshIO::CodecCanDecode(i); }
};

} // namespace

void InstallMeshCodecs() {
    static RegistryView view;
    cMeshCodecRegistry::Installed = &view;
    VolumeExportHooks::GetCodecsNum = cMeshIO::GetCodecsNum;
    VolumeExportHooks::CodecCanExport = cMeshIO::CodecCanEncode;
    VolumeExportHooks::GetCodecExt = cMeshIO::GetCodecExt;
    VoxelToolHooks::DeleteRawMesh = [](cMeshConatainer* mesh) { delete mesh; };
}

} // namespace comms
