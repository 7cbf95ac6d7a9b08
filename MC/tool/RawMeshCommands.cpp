// The commands that give the voxel tool its raw mesh: a model or a scene chosen in a dialog, the
// default plane, the mesh with its holes closed, a picture's silhouette.
#include "MC/tool/RawMeshCommands.h"

#include "MC/tool/ChooseFile.h"
#include "MC/tool/RawMeshHooks.h"
#include "MC/tool/VoxelSculptTool.h"
#include "MC/volume/LayerCommandHooks.h"
#include "MC/volume/LayerTreeHooks.h"
#include "MC/volume/VoxTreeBranch.h"
#include "framework/core/MeshCodecLists.h"
#include "framework/images/cImage.h"
#include "framework/meshes/cMeshConatainer.h"
#include "framework/meshes/cMeshIO.h"
#include "framework/platform/CompatFiles.h"
#include "framework/render/RgbaImages.h"
#include "ui/widgets/FileDialogHooks.h"

#include <cmath>
#include <cstring>
#include <strings.h>
#include <string>

char PickImgPath[512] = "";

namespace {

bool IsIdentity3x3(const comms::cMat4& m) {
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            if (std::fabs(m.m[4 * r + c] - (r == c ? 1.0f : 0.0f)) > 0.001f) return false;
    return true;
}

} // namespace

bool IsSceneFilePath(const char* path) {
    const std::size_t n = path != nullptr ? std::strlen(path) : 0;
    return n >= 4 && strcasecmp(path + n - 4, ".hrb") == 0;
}

void VoxelSculptTool::SEL_MESH() {
    char names[1024] = "", patterns[1024] = "";
    AddCodecsStringImport(names, sizeof(names), "", ",");
    AddCodecsStringImport(patterns, sizeof(patterns), "*.", ";");
    FileDialogRequest dialog;
    dialog.Filters = {{std::string(names) + ",hrb files", std::string(patterns) + ";*.hrb"}};
    dialog.DefaultExt = "obj";
    static char folder[512] = "Samples\\";
    std::string chosen;
    if (!ChooseFile(dialog, "OPENOBJ", folder, chosen)) return;
    if (IsSceneFilePath(chosen.c_str())) {
        // The scene's paint mesh and volumes join the current ones; the raw mesh stays.
        RootVTree.MergeHRB(chosen.c_str());
        return;
    }
    TransformMode = 1;
    OpenRawMesh(chosen.c_str());
    float scale = 1, cellSize = 0;
    comms::cVec3 shift = comms::cVec3::Zero;
    if (LayerTreeHooks::SceneScale != nullptr) LayerTreeHooks::SceneScale(scale, shift, cellSize);
    if (IsIdentity3x3(Placer.GlobalTransform) && scale != 1) Placer.GlobalTransform = comms::cMat4().ScalingAt(shift, scale);
}

void VoxelSculptTool::RESET_PLANE() {
    LastDrawTM = comms::cMat4::Identity;
    OpenRawMesh("Samples/planeGridFall.obj");
    ResetHandlers();
}

void VoxelSculptTool::MAKE_CLOSED() {
    comms::cMeshConatainer* mesh = CurrRawMesh;
    if (mesh == nullptr) return;
    CurrRawMesh = nullptr;  // taken from the tool: the reopening must not free it
    if (LayerCommandHooks::CloseHolesInMesh != nullptr) LayerCommandHooks::CloseHolesInMesh(*mesh);
    OpenRawMesh(mesh, true);
}

void VoxelSculptTool::CHOOSE_LOGO() {
    FileDialogRequest dialog;
    dialog.Filters = {{"tga,bmp,png,jpg - files", "*.tga;*.bmp;*.png;*.jpg"}};
    dialog.DefaultExt = "jpg";
    std::string chosen;
    comms::cImage image;
    if (ChooseFile(dialog, "PICKIMG", PickImgPath, chosen) && LoadRgbaImage(image, chosen.c_str()) &&
        RawMeshHooks::ConvertPicToPolygones != nullptr) {
        auto* mesh = new comms::cMeshConatainer;
        RawMeshHooks::ConvertPicToPolygones(image, *mesh, 8.0f, false);
        comms::cMeshIO::SaveMesh(*mesh, GetSafeFolder("Temp/logo.obj"));
        for (int i = 0; i < mesh->Positions.Count(); ++i) {
            const comms::cVec3 p = mesh->Positions[i];
            mesh->Positions[i] = comms::cVec3(p.y, p.x, -p.z);
        }
        OpenRawMesh(mesh, true);
    }
    // The logo mode is a one-shot command: it always ends in the merge mode.
    TransformMode = 1;
    SetCurrentMode(30, true);
}
