/*
 * Connects the codec list of cMeshIO and two model codecs to the hooks through which other modules
 * reach them. InstallMeshCodecs fills those hooks, so it has to run before anything relies on
 * them.
 */
#include "framework/meshes/MeshCodecsInstall.h"

#include "MC/volume/VolumeExportHooks.h"
#include "framework/classes/cMaterialsReports.h"
#include "framework/core/MeshCodecLists.h"
#include "framework/meshes/cCodecMd5.h"
#include "framework/meshes/cCodecModel.h"
#include "framework/meshes/cMeshConatainer.h"
#include "framework/meshes/cMeshIO.h"

namespace comms {

namespace {

// Adapts the static functions of cMeshIO to the virtual registry interface; it keeps no state, so
// it shows the list as it is at each call.
class RegistryView : public cMeshCodecRegistry {
public:
    int Count() override { return cMeshIO::GetCodecsNum(); }
    const char* Ext(int i) override { return cMeshIO::GetCodecExt(i); }
    bool CanEncode(int i) override { return cMeshIO::CodecCanEncode(i); }
    bool CanDecode(int i) override { return cMeshIO::CodecCanDecode(i); }
};

// The distinct non-empty material names of the model file's meshes, appended to `names`.
bool ModelMaterialNames(const char* path, cList<cStr>* names) {
    cModel model;
    if (!cIO::LoadModel(path, &model)) return false;
    for (int m = 0; m < model.Meshes.Count(); ++m) {
        const cStr& name = model.Meshes[m].MaterialName;
        // Names already in the list on entry count as duplicates too, so several files can be
        // gathered into one list.
        if (!name.IsEmpty() && names->IndexOf(name) < 0) names->Add(name);
    }
    model.FreeRenderBuffers();
    return true;
}

} // namespace

void InstallMeshCodecs() {
    // The codecs and the view are static because the hooks keep pointers to them after this
    // function returns.
    static cCodecModel native;
    static cCodecMd5Model md5;
    cIO::SetBuiltInCodec("cModel", static_cast<cIO::ModelCodec*>(&native));
    cIO::SetBuiltInCodec("Md5Mesh", static_cast<cIO::ModelCodec*>(&md5));
    cMaterialsReportHooks::ModelMaterialNames = ModelMaterialNames;
    static RegistryView view;
    cMeshCodecRegistry::Installed = &view;
    VolumeExportHooks::GetCodecsNum = cMeshIO::GetCodecsNum;
    VolumeExportHooks::CodecCanExport = cMeshIO::CodecCanEncode;
    VolumeExportHooks::GetCodecExt = cMeshIO::GetCodecExt;
}

} // namespace comms
