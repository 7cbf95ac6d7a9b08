/*
 * Turns the code of a clicked welcome thumbnail into a new voxel scene or an imported sample
 * model. Codes above 199 go straight to the voxel branch, which prepares the volume tree and adds
 * a first shape. Lower codes pick a texture from a thumbnail row, and that texture's file name
 * tells which model to read into the scene mesh. The thumbnails are closed only once a model is
 * known, so a cancelled pick leaves them open.
 */
#include "ui/files/StartThumbnails.h"

#include "MC/tool/VoxelSculptTool.h"
#include "MC/volume/VoxTreeBranch.h"
#include "MC/volume/VolumeObject.h"
#include "framework/core/cMat4.h"
#include "framework/platform/ShowMessageBox.h"
#include "framework/render/IRenderSystem.h"
#include "paint/mesh/PolyMesh.h"
#include "tools/io/ModelImports.h"
#include "ui/files/ModelDialogs.h"
#include "ui/interface/FileCommands.h"
#include "ui/interface/PenInterface.h"
#include "ui/tools/BasicTool.h"
#include "ui/widgets/BaseWidget.h"
#include "ui/widgets/TextManager.h"

#include <string>

namespace {

constexpr int kMergeMode = 30, kPrimitiveMode = 37;  // "SCULP_MERGE", "SCULP_PRIM"
constexpr int kBoxPrimitive = 1, kCylinderPrimitive = 3;

void StartVoxelScene(long long code) {
    BasicTool::ActivateTool("VOX_SCULPT_TOOL");
    // The root's transforms go back to identity before the volume is added, so that no earlier
    // placement applies to the new scene.
    RootVTree.SetMatrix(comms::cMat4::Identity);
    RootVTree.InvM = comms::cMat4::Identity;
    RootVTree.Tr2 = comms::cMat4::Identity;
    RootVTree.Add();
    switch (code) {
    case 200:
        VoxelSculptTool::SetCurrentMode(kMergeMode, true);
        m_VoxelSculptTool.SEL_MESH();
        break;
    case 202:
    case 203:
    case 204:
        // Code 203 gives radius 40; codes without a case, such as 201, add no shape.
        if (CurVObj != nullptr) CurVObj->CreateSphere(comms::cVec3(0, 0, 0), code == 202 ? 20.f : code == 203 ? 40.f : 80.f,
                                                      false, false);
        break;
    case 205:
    case 206:
        VoxelSculptTool::PrimIndex = code == 205 ? kBoxPrimitive : kCylinderPrimitive;
        VoxelSculptTool::SetCurrentMode(kPrimitiveMode, true);
        break;
    default:
        break;
    }
    if (CurVObj != nullptr) CurVObj->CreateWholeMesh();
    PenInterface::NeedRecreate = true;
}

// The model a thumbnail stands for is named by its image: "Samples\<name>.obj", or a file the
// user picks for a "_custom" image. False when that pick was cancelled.
bool ThumbnailModel(int texture, std::string& model) {
    const char* textureName = IRS != nullptr ? IRS->GetTextureName(texture) : nullptr;
    std::string name = textureName != nullptr ? textureName : "";
    const size_t slash = name.find_last_of("/\\");
    if (slash != std::string::npos) name.erase(0, slash + 1);
    // The folders are already cut off, so a dot in a folder name cannot shorten the result:
    // "UI/v1.0/head.png" becomes "head" and then "Samples\head.obj".
    const size_t dot = name.find_last_of('.');
    if (dot != std::string::npos) name.erase(dot);
    if (name.find("_custom") == std::string::npos) {
        model = "Samples\\" + name + ".obj";
        return true;
    }
    // Static, so that what the dialog writes into the buffer is there for the next pick.
    static char folder[512] = "Samples\\";
    return ChooseModelFile(ModelFilter::Reference, folder, sizeof folder, model);
}

void ReportUnreadSample(const std::string& model) {
    const std::string text = std::string(TextManager::GetText("SAMPLE_NOT_READ")) + "\n" + model;
    ShowMessageBox(text.c_str(), TextManager::GetText("SAMPLE_NOT_READ_HDR"), 1);
}

} // namespace

bool SelectStartThumbnail(long long code) {
    if (code > 199) {
        StartVoxelScene(code);
        return true;
    }
    const bool perPixel = code >= 100;
    const DynArray<int, 15>& row = Thumbs[perPixel ? 1 : 2];
    // Code 103 is entry 3 of row 1, code 3 is entry 3 of row 2. A negative code fails the range
    // test below.
    const long long index = perPixel ? code - 100 : code;
    if (index < 0 || index >= row.NValues) return false;
    std::string model;
    if (!ThumbnailModel(row[int(index)], model)) return false;
    PenInterface::instance()->CloseThumbnails();
    if (PenInterface::LayersMenu != nullptr) PenInterface::LayersMenu->Visible = false;
    // The plane sample is special in both modes: vertex painting hands over to the image plane
    // command, per-pixel painting reads a subdivided plane instead.
    const bool plane = model.find("plane1x1") != std::string::npos;
    if (plane && !perPixel) {
        if (FileCommands::ImportImagePlane != nullptr) FileCommands::ImportImagePlane();
        return true;
    }
    if (plane) model = "Samples/TiledSubdividedPlane.obj";
    const bool read = perPixel ? ImportDPMesh(PMS, nullptr, model.c_str()) : ReadObj(PMS, model.c_str(), true, nullptr, false);
    // The thumbnails are gone by now: without a word the user would face an empty view.
    if (!read) ReportUnreadSample(model);
    // True also after a failed read, which has been reported by then; false is kept for codes
    // without a thumbnail and cancelled picks.
    return true;
}
