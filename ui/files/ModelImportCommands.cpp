// The model open and import commands: vertex-paint, per-pixel and reference imports (each also
// as a merge into the scene), the UV sets of a model, a high-polygon mesh, the automatic quad
// remeshing of a model and the object dialog of the voxel tool's profile imports.
#include "ui/files/ModelImportCommands.h"

#include "MC/picking/models/AutoretopoMesh.h"
#include "MC/tool/VoxelSculptTool.h"
#include "framework/core/MeshCodecLists.h"
#include "framework/platform/FileDialogs.h"
#include "paint/mesh/PolyMesh.h"
#include "tools/io/ModelImports.h"
#include "ui/files/CommandFolders.h"
#include "ui/files/ModelDialogs.h"
#include "ui/files/SaveQuestion.h"
#include "ui/files/SceneMerge.h"
#include "ui/interface/PenInterface.h"
#include "ui/tools/BasicTool.h"
#include "ui/tools/StdButtons.h"
#include "ui/widgets/MessageBoxes.h"
#include "ui/widgets/TextManager.h"

#include <cstring>
#include <string>

namespace {

constexpr int kMergeMode = 30;  // "SCULP_MERGE"

// No active tool, or one without a name, counts as not active.
bool VoxelToolActive() {
    BasicTool* tool = BasicTool::ActiveTool();
    return tool != nullptr && tool->ToolName.GetText() != nullptr &&
           std::strcmp(tool->ToolName.GetText(), "VOX_SCULPT_TOOL") == 0;
}

} // namespace

// Bit 0 of mode asks for a merge and bit 1 sets ptex, so 2 replaces the mesh with ptex on and 3
// merges with it on.
void PenInterface::OpenObj(int mode) {
    static char folder[512] = "Samples\\";
    const bool merge = (mode & 1) != 0, ptex = (mode & 2) != 0;
    // This comes before the mode bits are used: with the voxel tool active, even a plain open goes
    // to that tool's merge mode, with no save question or file dialog from here.
    if (VoxelToolActive()) {
        VoxelSculptTool::SetCurrentMode(kMergeMode, true);
        m_VoxelSculptTool.SEL_MESH();
        return;
    }
    // The hand-over passes only the merge request; ptex is dropped, and OpenDPObj shows its own
    // dialog with its own folder.
    if (merge && DetectDP()) {
        OpenDPObj(1);
        return;
    }
    // Only a replacing import asks about saving, and it asks before the dialog, so a refusal ends
    // the command with the mesh untouched.
    if (!merge && !AskSaveBeforeReplace()) return;
    std::string path;
    if (!ChooseModelFile(merge ? ModelFilter::ImportOrScene : ModelFilter::Import, folder, sizeof folder, path)) return;
    if (!merge) {
        ReadObj(PMS, path.c_str(), true, nullptr, ptex);
        return;
    }
    // The merge callback receives just mesh, reference and file, so ptex has to travel in the
    // capture.
    MergeFile(path.c_str(), [ptex](PolyMesh& added, PolyMesh* reference, const char* file) {
        ReadObj(added, file, true, reference, ptex);
    });
}

// Here mode is a plain switch, not bits: any nonzero value merges, so 2 would merge here although
// it replaces in OpenObj.
void PenInterface::OpenDPObj(int mode) {
    static char folder[512] = "Samples\\";
    if (mode == 0 && !AskSaveBeforeReplace()) return;
    std::string path;
    if (!ChooseModelFile(mode != 0 ? ModelFilter::ImportOrScene : ModelFilter::Import, folder, sizeof folder, path))
        return;
    // ImportDPMesh already has the parameters the merge callback needs and is passed as it is; the
    // direct import has no reference mesh and gives null.
    if (mode == 0) ImportDPMesh(PMS, nullptr, path.c_str());
    else MergeFile(path.c_str(), ImportDPMesh);
}

void PenInterface::OpenRefObj(int mode) {
    static char folder[512] = "Samples\\";
    if (mode == 0 && !AskSaveBeforeReplace()) return;
    std::string path;
    if (!ChooseModelFile(ModelFilter::Reference, folder, sizeof folder, path)) return;
    // The dialog offers no scene files, so even a merge takes the file as a model.
    if (mode == 0) ImportRefMesh(PMS, nullptr, path.c_str());
    else MergeModel(path.c_str(), ImportRefMesh);
}

void PenInterface::OpenUV() {
    static char folder[512] = "Samples\\";
    std::string path;
    if (ChooseModelFile(ModelFilter::Reference, folder, sizeof folder, path)) ImportUVSet(PMS, path.c_str());
}

// Needs a paint mesh that already has faces; with none, the description is shown together with the
// refusal and no file is asked for.
void PenInterface::ApplyHPMesh() {
    static char folder[512] = "Samples\\";
    const std::string description = TextManager::GetText("IMPORT_HUGE_MESH_DESC");
    const char* caption = TextManager::GetText("IMPORT_HUGE_MESH");
    if (PMS.Faces.NValues == 0) {
        const std::string text = description + " " + TextManager::GetText("UNABLE_IMPORT_HUGE_MESH");
        ShowModalMessageBox(text.c_str(), caption, Ok, 0, nullptr, nullptr, nullptr);
        return;
    }
    if (ShowModalMessageBox(description.c_str(), caption, OkCancel, 0, nullptr, nullptr, nullptr) != 1) return;
    std::string path;
    // The leading :: selects the free function; without it the name would resolve to this method,
    // which takes no arguments.
    if (ChooseModelFile(ModelFilter::Reference, folder, sizeof folder, path)) ::ApplyHPMesh(PMS, path.c_str());
}

void Autoretopo() {
    static char folder[512] = "Samples\\";
    if (!AskSaveBeforeReplace()) return;
    std::string path;
    if (ChooseModelFile(ModelFilter::Listed, folder, sizeof folder, path)) AutoretopoMesh(path.c_str());
}

// Each importing codec gets its own filter, for example "obj files" with "*.obj". The caller's
// path is written only after a choice, so cancelling leaves it as it was.
bool PenInterface::LoadObjectDialog(std::string& path) {
    OpenFileDialog dialog;
    for (int i = 0; i < GetCodecsNum(); ++i) {
        if (!CodecCanImport(i)) continue;
        const std::string extension = GetCodecExt(i);
        dialog.AddFilter((extension + " files").c_str(), ("*." + extension).c_str());
    }
    dialog.SetDefaultExtension("obj");
    std::string chosen;
    if (!ShowCommandDialog(dialog, "SAVEOBJ", ObjDir, sizeof ObjDir, chosen)) return false;
    path = chosen;
    return true;
}
