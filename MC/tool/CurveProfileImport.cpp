/*
 * Brings model files into two libraries. A curve profile is loaded, scaled to unit height, shown
 * in a modal dialog and, once confirmed, divided by the dialog's step and written as a new mesh
 * file; a merge object is copied as a file without being loaded. The preview mesh and the dialog
 * object are globals that outlive an import, so each profile import replaces the preview left by
 * the one before. The library hears of a new item only after its file has been written.
 */
#include "MC/tool/CurveProfileImport.h"

#include "ClassEngine/reflection/CtrlSliders.h"
#include "ClassEngine/reflection/MemberRegistration.h"
#include "MC/render/staticmesh/StaticFromRawMesh.h"
#include "MC/tool/GuideDrawingHooks.h"
#include "MC/tool/VoxelCurveHooks.h"
#include "MC/volume/VolumeExportHooks.h"
#include "MC/volume/VoxelRoomHelpers.h"
#include "framework/core/CoreHooks.h"
#include "framework/meshes/cMeshConatainer.h"
#include "framework/meshes/cMeshIO.h"
#include "framework/platform/CompatFiles.h"
#include "framework/platform/cTimer.h"
#include "framework/render/BaseMesh.h"
#include "ui/tools/BasicTool.h"
#include "ui/tools/StdButtons.h"
#include "ui/widgets/MessageBoxes.h"
#include "ui/widgets/TextManager.h"

#include <cstdio>
#include <memory>
#include <string>

CurvImpParam cuimp;
StaticMesh* TempCurvMesh = nullptr;
DynArray<comms::cMat4, 15> TempCurvMeshInstances;

void CurvImpParam::RegisterMembers() {
    static bool registered = false;
    if (!BeginMemberRegistration(registered)) return;
    // Static because registration is handed its address.
    static CtrlFSliderRange range{0.5f, 1, 1, 1, 0};
    RegisterValueMember<CtrlFSlider>(this, "CtrlFSlider", StepY, "StepY", &range, 0xFFFFFFFF);
}

namespace {

// Scales the profile to span y from 0 to 1, x and z by the same height; false for a flat one.
bool ToUnitHeight(comms::cMeshConatainer& mesh) {
    // With no positions these start values stay, so h becomes -2e30 and is refused below like a
    // flat mesh's 0, before any division.
    float lowest = 1e30f, highest = -1e30f;
    for (int i = 0; i < mesh.Positions.Count(); ++i) {
        lowest = std::min(lowest, mesh.Positions[i].y);
        highest = std::max(highest, mesh.Positions[i].y);
    }
    const float h = highest - lowest;
    if (!(h > 0)) return false;
    for (int i = 0; i < mesh.Positions.Count(); ++i) {
        comms::cVec3& p = mesh.Positions[i];
        // With y running from 2 to 6, h is 4 and the point (8, 3, 4) becomes (2, 0.25, 1). Only y
        // is shifted; x and z keep their origin.
        p = comms::cVec3(p.x / h, (p.y - lowest) / h, p.z / h);
    }
    return true;
}

std::string FileName(const std::string& path) {
    // Accepts both separators, so "a\b/c.obj" gives "c.obj"; a path without one is returned whole.
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The import dialog with the profile's preview drawn over an otherwise frozen scene.
int ShowPreviewDialog() {
    // Kept in a local so that the pointer removed after the dialog is the very one that was added.
    void (*drawer)() = GuideDrawingHooks::DrawTempCurvMesh;
    if (drawer != nullptr) BasicTool::ExtraPostRender.Add(drawer);
    BasicTool::IgnoreRender = true;
    const int answer =
        ShowModalMessageBox(TextManager::GetText("ImportSplineProfile"), " ", OkCancel, 0, &cuimp, nullptr, nullptr);
    if (drawer != nullptr) BasicTool::ExtraPostRender.Remove(drawer);
    BasicTool::IgnoreRender = false;
    return answer;
}

}  // namespace

void ImportCurveProfile(const char* path) {
    std::unique_ptr<comms::cMeshConatainer> mesh(comms::cMeshIO::LoadMesh(path));
    if (mesh == nullptr) {
        // A missing or damaged model is refused whole, and said so: the preview and library stay.
        const std::string text = std::string("Can't load the model ") + (path != nullptr ? path : "") + ".";
        comms::cCoreHooks::ShowMessage(text.c_str(), "Error", 0);
        return;
    }
    // Reached only with a loaded model, so a failed load does not cost the old preview.
    delete TempCurvMesh;
    TempCurvMesh = nullptr;
    TempCurvMeshInstances.Clear();
    if (ToUnitHeight(*mesh)) {
        // Built from the unit-height mesh; the step is applied to the positions only after
        // confirmation.
        TempCurvMesh = CreateStaticFromRawMesh(mesh.get());
        cuimp.StepY = 1;
    }
    if (ShowPreviewDialog() != 1) return;
    if (VoxelCurveHooks::SplinesFolder == nullptr) return;
    char name[64];
    // Name made from the low 32 bits of the millisecond timer, as eight hex digits.
    std::snprintf(name, sizeof(name), "zvox_spl_%08X.obj", static_cast<unsigned>(static_cast<long long>(comms::cTimer::GetTimeMs())));
    // The name is appended directly, so the folder must end with a separator.
    const std::string target = std::string(VoxelCurveHooks::SplinesFolder()) + name;
    // A step of 0.5 doubles all three axes, so y then spans 0 to 2. The test keeps a zero step
    // from dividing.
    if (cuimp.StepY > 0)
        for (int i = 0; i < mesh->Positions.Count(); ++i) mesh->Positions[i] = mesh->Positions[i] * (1.0f / cuimp.StepY);
    // A failed save returns here, so the library gets no entry for it.
    if (!comms::cMeshIO::SaveMesh(*mesh, target.c_str())) return;
    if (VoxelCurveHooks::AddSplineItem != nullptr) VoxelCurveHooks::AddSplineItem(target.c_str());
}

void ImportMergeProfile(const char* path) {
    if (path == nullptr || VolumeExportHooks::ObjectsFolder == nullptr) return;
    comms::cStr target((std::string(VolumeExportHooks::ObjectsFolder()) + FileName(path)).c_str());
    // Must come before the copy: it changes target itself, and both the copy and the library entry
    // use the result.
    CheckUniqSuffix(target);
    if (!__copyfile(path, target.ToCharPtr(), false)) return;
    if (VolumeExportHooks::AddObjectItem != nullptr) VolumeExportHooks::AddObjectItem(target.ToCharPtr());
}

namespace {

// Shared by both dialog commands; the import is not called when the dialog hook is null or returns
// false.
void ImportChosen(void (*import)(const char* path)) {
    std::string path;
    if (VoxelCurveHooks::LoadObjectDialog != nullptr && VoxelCurveHooks::LoadObjectDialog(path)) import(path.c_str());
}

} // namespace

void ImportMergeProfileDialog() { ImportChosen(ImportMergeProfile); }

void ImportCurveProfileDialog() { ImportChosen(ImportCurveProfile); }
