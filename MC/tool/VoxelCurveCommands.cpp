// The curve commands of the voxel tool's option buttons: new, delete, reset, the closed and sharp
// toggles and the profile-mesh removal act on the curve set of the mode; the "*.curves" files
// carry one stored set; the export writes the swept tubes of the curves mode as one model.
#include "MC/tool/VoxelSculptTool.h"

#include "ClassEngine/reflection/FILE_ReadBinStream.h"
#include "ClassEngine/reflection/FILE_WriteBinStream.h"
#include "MC/tool/ChooseFile.h"
#include "MC/volume/VolumeRecord.h"
#include "MC/volume/VolumeUndo.h"
#include "framework/core/MeshCodecLists.h"
#include "framework/meshes/cMeshConatainer.h"
#include "framework/meshes/cMeshIO.h"
#include "ui/widgets/FileDialogHooks.h"

#include <cstring>
#include <string>

char tempsm3[1024] = "UserData/";

namespace {

void DropUndo() { Volume_Undo::Drop(nullptr, nullptr); }

SplineCurve* CurrentCurve(SplineBox& box) {
    if (box.CurrCurve < 0 || static_cast<size_t>(box.CurrCurve) >= box.Curves.size()) return nullptr;
    return &box.Curves[static_cast<size_t>(box.CurrCurve)];
}

// The curve file dialog. `EnsureUD` of the main interface (the exact "UserData\" made absolute)
// joins here when the interface lands.
bool ChooseCurvesFile(bool save, std::string& chosen) {
    FileDialogRequest dialog;
    dialog.Filters = {{"curves", "*.curves"}};
    dialog.DefaultExt = "curves";
    dialog.Save = save;
    return ChooseFile(dialog, "SAVERAW", tempsm3, chosen);
}

// Appends the tube's positions and its polygons, their corner positions shifted past the
// positions the container held before.
void AppendTube(comms::cMeshConatainer& out, const comms::cMeshConatainer& tube) {
    const int base = out.Positions.Count();
    for (int i = 0; i < tube.Positions.Count(); ++i) out.Positions.Add(tube.Positions[i]);
    int i = 0;
    while (i < tube.Raw.Count()) {
        const int corners = tube.Raw[i][0];
        if (corners < 0 || corners > tube.Raw.Count() - i - 1) break;  // a damaged tail is not copied
        out.Raw.Add(comms::cVec<int, 3>(corners, 0, 0));
        for (int c = 1; c <= corners; ++c) {
            comms::cVec<int, 3> corner = tube.Raw[i + c];
            corner[0] += base;
            out.Raw.Add(corner);
        }
        i += corners + 1;
    }
}

}  // namespace

SplineBox& VoxelSculptTool::ModeCurveBox() { return CurrentMode == 38 ? TextBox : CurvesBox; }

void VoxelSculptTool::SPL_NEW_CURVE() {
    DropUndo();
    ModeCurveBox().AddCurve();
}

void VoxelSculptTool::SPL_DEL_CURVE() {
    SplineBox& box = ModeCurveBox();
    if (CurrentCurve(box) == nullptr) return;
    DropUndo();
    box.DelCurve(box.CurrCurve);
    box.CurrCurve = -1;
}

void VoxelSculptTool::SPL_DEL_POINT() {
    DropUndo();
    SplineBox& box = ModeCurveBox();
    if (CurrentCurve(box) == nullptr || box.CurrPoint == -1) return;
    box.DelPoint(box.CurrPoint);
}

void VoxelSculptTool::SPL_RESET_ANGLES() {
    SplineBox& box = ModeCurveBox();
    if (CurrentCurve(box) == nullptr) return;
    DropUndo();
    box.RotateSpline(box.CurrCurve, -1, 0, true);
}

void VoxelSculptTool::SPL_RESET_SCALE() {
    SplineBox& box = ModeCurveBox();
    if (CurrentCurve(box) == nullptr) return;
    DropUndo();
    box.ScaleSpline(box.CurrCurve, -1, 0, true);
}

// A single point cannot close a curve, but the sweep is rebuilt all the same.
void VoxelSculptTool::SPL_CLOSENESS() {
    SplineCurve* curve = CurrentCurve(ModeCurveBox());
    if (curve == nullptr) return;
    if (curve->Refs.size() > 1) curve->Closed = !curve->Closed;
    curve->Changed = true;
}

// The records of the current point (all of the curve without one) become sharp when none was,
// smooth when any was.
void VoxelSculptTool::SPL_HARDNESS() {
    SplineBox& box = ModeCurveBox();
    SplineCurve* curve = CurrentCurve(box);
    if (curve == nullptr) return;
    const auto selected = [&](const SplinePointAtrib& r) { return box.CurrPoint == -1 || r.Index == box.CurrPoint; };
    bool anySharp = false;
    for (const SplinePointAtrib& r : curve->Refs)
        if (selected(r)) anySharp = anySharp || (r.Flags & SplinePointAtrib::kSharp) != 0;
    for (SplinePointAtrib& r : curve->Refs) {
        if (!selected(r)) continue;
        r.Flags = static_cast<unsigned short>(anySharp ? r.Flags & ~SplinePointAtrib::kSharp : r.Flags | SplinePointAtrib::kSharp);
    }
    curve->Changed = true;
}

void VoxelSculptTool::SPL_TUBE() {
    DropUndo();
    ModeCurveBox().SetMesh(nullptr);
    SplineStrokeBox.SetMesh(nullptr);
}

void VoxelSculptTool::SAVE_CURVE() {
    std::string path;
    if (!ChooseCurvesFile(true, path)) return;
    FILE_WriteBinStream stream(path.c_str(), false);
    ModeCurveBox().Store(&stream);
    stream.Clear();
}

void VoxelSculptTool::LOAD_CURVE() {
    std::string path;
    if (!ChooseCurvesFile(false, path)) return;
    FILE_ReadBinStream stream(path.c_str());
    if (!stream.Valid() || !ModeCurveBox().Restore(&stream)) ReportDamaged(path.c_str());
    stream.Clear();
}

void VoxelSculptTool::SPL_EXPORT() {
    static char folder[512] = "Samples\\";
    char extensions[512] = {};
    AddCodecsStringExport(extensions, static_cast<int>(sizeof(extensions)), "", ",");
    FileDialogRequest dialog;
    dialog.Filters = {{extensions, extensions}};
    dialog.DefaultExt = "obj";
    dialog.Save = true;
    std::string path;
    if (!ChooseFile(dialog, "OPENOBJ", folder, path)) return;
    comms::cMeshConatainer mesh;
    ExportCurveTubes(CurvesBox, mesh);
    comms::cMeshIO::SaveMesh(mesh, path.c_str());
}

void VoxelSculptTool::ExportCurveTubes(SplineBox& box, comms::cMeshConatainer& out) {
    const bool coarse = box.CoarseSweep;
    box.CoarseSweep = false;
    comms::cMeshConatainer::Object object;
    object.Name = "Spline";
    out.Objects.Add(object);
    comms::cSurface surface;
    surface.Name = "Spline";
    out.Materials.Add(surface);
    for (SplineCurve& curve : box.Curves) {
        if (curve.Tube == nullptr) continue;
        // A coarse preview sweep is redone in full detail before it is written.
        if (coarse) SplineCurve::CreateTempStructures(&curve, &box);
        if (curve.Tube != nullptr) AppendTube(out, *curve.Tube);
    }
}
