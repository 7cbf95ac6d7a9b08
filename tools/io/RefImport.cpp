// The reference import: a model shown with its own textures as they are, without texel grids or
// stores. Every UV set becomes a render target over the model's colour texture or a grey one.
#include "tools/io/DPImportSteps.h"
#include "tools/io/FaceNeighbours.h"
#include "tools/io/ModelImports.h"

#include "framework/platform/KeyState.h"
#include "framework/render/IRenderSystem.h"
#include "paint/mesh/PaintMeshDialogs.h"
#include "paint/mesh/PolyMesh.h"
#include "ui/options/AppOptions.h"
#include "ui/tools/InterfaceState.h"

#include <string>

namespace {

constexpr const char* kGrey = "Textures\\grey.dds";

void AddReferenceTarget(PolyMesh& mesh, int uvSet) {
    MRenderTarget* target = AppendImportTarget(mesh, uvSet);
    const std::string colour = MapsOfUVSet(mesh, uvSet).Color;
    const int id = colour.empty() ? -1 : IRS->GetTextureID(colour.c_str(), false);
    if (id != -1) {
        target->ColorTexture = id;
        target->ExtTextureName.Assign(colour.c_str());
    } else {
        target->ColorTexture = IRS->GetTextureID(kGrey, false);
        target->ExtTextureName.Assign(kGrey);
    }
    target->NormalTexture = IRS->GetTextureID("Textures\\whitet.dds", false);
}

} // namespace

void ImportRefMesh(PolyMesh& mesh, PolyMesh* reference, const char* path) {
    if (path == nullptr) return;
    AppOpt.AddFileToRecent((std::string(path) + "(ref)").c_str());
    // Ctrl, Alt and Shift held: the model keeps its file coordinates and the mesh its frame.
    const bool asInFile = _CTRL() && _ALT() && _SHIFT();
    bool noTexCoords = false;
    if (!ReadModelInto(mesh, path, noTexCoords)) return;
    mesh.GetLayer(0);
    mesh.GetLayer(1);
    for (int s = 0; s < mesh.UVSets.NValues; ++s) AddReferenceTarget(mesh, s);
    LinkFaceNeighbours(mesh);

    comms::cVec3 shift = Global_DontCentrify || asInFile ? comms::cVec3::Zero : ImportCentre(mesh.Bounds);
    if (reference != nullptr) shift = reference->Shift;
    MoveByShift(mesh, shift);
    if (reference != nullptr) {
        mesh.CellSize = reference->CellSize;
        mesh.Scale = reference->Scale;
    } else if (!asInFile) {
        mesh.CellSize = mesh.GetBestCellSize(mesh.Bounds);
        mesh.Scale = ImportScale(mesh.Bounds);
    }
    mesh.CalcNormals();
    mesh.PutFacesInCells();
    mesh.CreateMeshes();
    if (mesh.OcScanner.Valid()) mesh.CreateOcScan();
    PenInterfaceFrameState::NeedRecreate = true;
}
