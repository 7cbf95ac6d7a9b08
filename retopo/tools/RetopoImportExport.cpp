// Importing a model file into the retopology mesh (placed under the transform handler first)
// and exporting the mesh, or its selected faces, into a model file.
#include "retopo/tools/RetopoTool.h"

#include "framework/core/MeshCodecLists.h"
#include "framework/meshes/cMeshConatainer.h"
#include "framework/meshes/cMeshIO.h"
#include "framework/platform/FileDialogs.h"
#include "framework/platform/cLog.h"
#include "retopo/tools/UVUndo.h"
#include "tools/io/MeshConversionCheck.h"
#include "ui/files/CommandFolders.h"
#include "ui/interface/PenInterface.h"
#include "ui/widgets/TextManager.h"

#include <memory>
#include <string>

namespace {

// One filter per codec that can read (or write) models, in codec order.
template <class Dialog>
void AddCodecFilters(Dialog& dialog, bool (*can)(int)) {
    for (int i = 0; i < GetCodecsNum(); ++i) {
        if (!can(i)) continue;
        const std::string ext = GetCodecExt(i);
        dialog.AddFilter((ext + " files").c_str(), ("*." + ext).c_str());
    }
    dialog.SetDefaultExtension("obj");
}

// The model of the file is sound enough to be placed: read, every index in range, a polygon.
bool ModelReadable(const char* path) {
    std::unique_ptr<comms::cMeshConatainer> container(comms::cMeshIO::LoadMesh(path));
    std::string why;
    if (container == nullptr) why = "the file could not be read as a model";
    else if (!(why = ContainerDamage(*container)).empty()) why = "the model is damaged: " + why;
    else if (AcceptedPolygonCount(*container) == 0) why = "the model has no polygon of three or more distinct corners";
    if (why.empty()) return true;
    comms::cLog::Warning("Can't import %s: %s", path, why.c_str());
    return false;
}

} // namespace

void ImportRetopoMesh(const char* path) {
    if (path == nullptr || !ModelReadable(path)) return;
    UV_Undo::Drop(false);
    if (!m_RetopoTool.CreateMRS(path)) return;
    ShowFloatingWarning(TextManager::GetText("MERGEOBJ_KEY_HINT"), 4000);
}

void RetopoTool::ImportRawMesh() {
    OpenFileDialog dialog;
    AddCodecFilters(dialog, CodecCanImport);
    std::string chosen;
    if (ShowCommandDialog(dialog, "OPENOBJ", ObjDir, sizeof ObjDir, chosen)) ImportRetopoMesh(chosen.c_str());
}

bool RetopoTool::ExportTo(const char* path, bool selectedOnly) {
    comms::cMeshConatainer container;
    if (selectedOnly) Mesh.SelToMesh(&container, RetopoExtrusion, path);
    else Mesh.ToMesh(&container, RetopoExtrusion, path);
    return comms::cMeshIO::SaveMesh(container, path);
}

void RetopoTool::ExportRawMesh() {
    SaveFileDialog dialog;
    AddCodecFilters(dialog, CodecCanExport);
    std::string chosen;
    if (ShowCommandDialog(dialog, "SAVEOBJ", ObjDir, sizeof ObjDir, chosen)) ExportTo(chosen.c_str(), false);
}

void RetopoTool::ExportSelected() {
    SaveFileDialog dialog;
    AddCodecFilters(dialog, CodecCanExport);
    std::string chosen;
    if (ShowCommandDialog(dialog, "SAVEOBJ", ObjDir, sizeof ObjDir, chosen)) ExportTo(chosen.c_str(), true);
}
