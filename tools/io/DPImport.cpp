// The per-pixel import: the model read into the mesh, the settings of each UV set asked in one
// dialog, the mesh inverted, welded, turned, unwrapped and subdivided as asked, and one render
// target with its texel store per UV set, painted with the model's own maps.
#include "tools/io/DPImportTargets.h"
#include "tools/io/DPImportSettings.h"
#include "tools/io/DPImportSteps.h"
#include "tools/io/FaceNeighbours.h"
#include "tools/io/ModelImports.h"

#include "framework/images/cImage.h"
#include "framework/meshes/cMeshIO.h"
#include "framework/render/RgbaImages.h"
#include "paint/mesh/MeshRings.h"
#include "paint/mesh/PaintMeshDialogs.h"
#include "paint/mesh/PolyMesh.h"
#include "tools/io/ModelReadHooks.h"
#include "tools/io/TangentSpace.h"
#include "ui/options/AppOptions.h"
#include "ui/tools/InterfaceState.h"
#include "ui/tools/StdButtons.h"
#include "ui/tools/StoredToolData.h"
#include "ui/widgets/MessageBoxes.h"
#include "ui/widgets/TextManager.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// One entry per UV set, named after it; the sizes proposed from the last textured material
// whose image loads.
void ProposeUVSets(PolyMesh& mesh) {
    DPS.UVSets.reset_class(static_cast<BaseClass*>(&DPS.UVSets));
    bool sized = false;
    for (int s = 0; s < mesh.UVSets.NValues; ++s) {
        const RTUVSet* set = mesh.UVSets[s];
        // A null UV set gets an entry too, so that entry s stays with UV set s; the renaming and
        // the target sizes later pair them by index.
        auto* entry = new ImpUV2;
        if (set != nullptr) entry->UVSetName.Assign(set->Name.GetText());
        DPS.UVSets.Add(entry);
        if (s == 0) {
            DPS.Last.UVSetName.Assign(entry->UVSetName.GetText());
            DPS.Last.CopySizes(*entry);
        }
        for (int k = 0; set != nullptr && k < set->MtlsList.NValues; ++k) {
            const OneMtlInUVSet* listed = set->MtlsList[k];
            if (listed == nullptr || listed->MtlIndex < 0 || listed->MtlIndex >= mesh.Materials.NValues) continue;
            const OneMaterial* m = mesh.Materials[listed->MtlIndex];
            if (m == nullptr || m->TexName.GetText() == nullptr || m->TexName.GetText()[0] == 0) continue;
            comms::cImage image;
            if (!LoadRgbaImage(image, m->TexName.GetText()) || image.GetWidth() <= 0 || image.GetHeight() <= 0) continue;
            // Each image that loads overwrites the sizes of the one before. An image of 1000 x 300
            // pixels proposes the indices 5 and 4, that is 1024 x 512.
            entry->TextureSizeX = DPProposedSizeIndex(image.GetWidth());
            entry->TextureSizeY = DPProposedSizeIndex(image.GetHeight());
            sized = true;
        }
    }
    if (sized && DPS.UVSets.NValues > 0) DPS.Last.CopySizes(*DPS.UVSets[0]);
}

// True when the user confirmed the settings; the exchange's silent imports take them as they are.
bool ConfirmSettings() {
    // Both flags are needed: an exchange import that is not silent still shows the dialog.
    if (PMS.InExchangeImport && PMS.SkipImport) return true;
    if (OkCancel.NValues == 0) InitStdButtons();
    return ShowModalMessageBox(TextManager::GetText("ImportForDP_HINT"), TextManager::GetText("ImportForDP"), OkCancel,
                               0, &DPS, nullptr, &ProcessImportDPMesh) == 1;
}

float UnwrapAspect() {
    if (DPS.UVSets.NValues == 0 || DPS.UVSets[0] == nullptr) return 1;
    const ImpUV2& first = *DPS.UVSets[0];
    // The size indices are powers of two, so their difference gives height over width: 1024 x 512
    // has the indices 5 and 4, and 2^(4-5) is 0.5. The casts to int keep a negative difference
    // from wrapping around as unsigned.
    return std::pow(2.0f, float(int(first.TextureSizeY) - int(first.TextureSizeX)));
}

void UnwrapWhole(PolyMesh& mesh) {
    // One unwrap covers the whole model, so every face moves to UV set 0 and render target 0,
    // whichever set it came from.
    for (int f = 0; f < mesh.Faces.NValues; ++f) mesh.Faces[f].RTIdx = mesh.Faces[f].UVSetIdx = 0;
    if (ModelReadHooks::PerformFullUnwrap != nullptr)
        ModelReadHooks::PerformFullUnwrap(&mesh, DPS.InitialSubdivision > 0, UnwrapAspect());
    // `U0` and `V0` are the coordinates read in place of `u` and `v` under
    // `UseOriginalUVforExport`; they must follow the new unwrap or such a reader would still see
    // the old layout.
    for (int c = 0; c < mesh.UVVerts.NValues; ++c) {
        mesh.UVVerts[c].U0 = mesh.UVVerts[c].u;
        mesh.UVVerts[c].V0 = mesh.UVVerts[c].v;
    }
}

void Subdivide(PolyMesh& mesh, int levels) {
    const int faces = mesh.Faces.NValues;
    long long total = 0;
    // Each level is counted as four times the faces of the one before: 1000 faces and two levels
    // make 1000 + 4000 = 5000 divisions. The sum is 64-bit and clamped before it becomes the int
    // that the progress bar takes.
    for (long long k = 0, step = faces; k < levels; ++k, step *= 4) total += step;
    const int progressTotal = int(std::min<long long>(total, 0x7FFFFFFF));
    int divisions = 0;
    const bool snap = mesh.UVDialogOption && !Global_DontSnapSubdVertices;
    for (int level = 0; level < levels; ++level) {
        comms::cList<unsigned char> kinds;
        kinds.Add(0, mesh.Verts.NValues);
        // The count is taken before the loop, so that faces added by the divisions wait for the
        // next level.
        const int existing = mesh.Faces.NValues;
        for (int f = 0; f < existing; ++f) {
            mesh.DivideFace(unsigned(f), false, kinds, false);
            if (++divisions % 4096 == 4095) ShowGlobalProgress("SUBDIV_PROGRESS", divisions, progressTotal);
        }
        // Smoothing comes after the whole level is divided and uses the `kinds` gathered by all
        // its `DivideFace` calls.
        mesh.ApplyCatmullClark(0, kinds, false);
        if (DPS.UVSetSubdivision != 0) mesh.ApplyCatmullClarkToUV(0, kinds, int(DPS.UVSetSubdivision), true);
        if (snap) mesh.BakeMeshVertices();
        ShowGlobalProgress("SUBDIV_PROGRESS", divisions, progressTotal);
    }
}

} // namespace

// Reads the model, asks for the settings, then reshapes the mesh before any texels exist: the
// stores are built from the final faces, so inverting, welding, unwrapping and subdividing must
// all come before `FillPerPixelTarget`. With a `reference` mesh, its shift, scale and cell size
// replace the values computed from this model. Returns false for a null path, an unreadable model
// or a cancelled dialog.
bool ImportDPMesh(PolyMesh& mesh, PolyMesh* reference, const char* path) {
    if (path == nullptr) return false;
    AppOpt.AddFileToRecent((std::string(path) + "(dp)").c_str());
    bool noTexCoords = false;
    if (!ReadModelInto(mesh, path, noTexCoords)) return false;
    // The maps are painted into the current layer, so the lowest one is chosen here; layer 1
    // becomes the active one at the very end.
    mesh.CurrLayer = 0;
    // The level kept from an import of a smaller model may lie beyond this model's list; the
    // exchange's silent imports would otherwise subdivide past it.
    DPS.InitialSubdivision = std::min(DPS.InitialSubdivision, FillDPImportEnums(mesh.Faces.NValues));
    ProposeUVSets(mesh);
    // Only a proposal, made before the dialog opens: 1 is "FULL_UNWRAP", the second item of the
    // "UVMapping" list.
    DPS.UVMapping = noTexCoords ? 1 : 0;
    // The model was read under this setting and the dialog may change it; the axes are swapped
    // below only if it did, never twice.
    const bool swapBefore = comms::cMeshIO::m_SwapYZ;
    if (!ConfirmSettings()) {
        // A cancelled import leaves no model without render targets behind.
        mesh.Clear(&mesh != &PMS);
        return false;
    }

    if (DPS.InvertNormals) ReverseFaceRings(mesh);
    if (DPS.WeldVertices) mesh.WeldVertices();
    // The names must reach the UV sets before the targets are appended, as each target copies its
    // set's name.
    for (int s = 0; s < mesh.UVSets.NValues && s < DPS.UVSets.NValues; ++s)
        if (mesh.UVSets[s] != nullptr && DPS.UVSets[s] != nullptr)
            mesh.UVSets[s]->Name.Assign(DPS.UVSets[s]->UVSetName.GetText());
    if (comms::cMeshIO::m_SwapYZ != swapBefore) mesh.SwapYZ();

    comms::cVec3 shift = Global_DontCentrify ? comms::cVec3::Zero : ImportCentre(mesh.Bounds);
    // With the reference's own shift the two models keep their position relative to each other.
    if (reference != nullptr) shift = reference->Shift;
    // `Pos0` takes the positions before the shift, so this loop must stay ahead of `MoveByShift`.
    for (int v = 0; v < mesh.Verts.NValues; ++v) mesh.Pos0.Add(PosOf(mesh.Verts[v]));
    MoveByShift(mesh, shift);
    mesh.GetLayer(0);
    mesh.GetLayer(1);

    // Targets are appended in the order of the UV sets, so target k belongs to set k and dialog
    // entry k.
    for (int s = 0; s < mesh.UVSets.NValues; ++s) AddPerPixelTarget(mesh, s);
    if (DPS.UVMapping == 1) UnwrapWhole(mesh);
    if (DPS.AutoSmoothGroups) mesh.AutoCreateSmoothGroups(DPS.AutoSmoothLimitAngle);
    if (mesh.KeepTransform && reference != nullptr) {
        mesh.CellSize = reference->CellSize;
        mesh.Scale = reference->Scale;
        mesh.Shift = comms::cVec3::Zero;
    }
    Subdivide(mesh, int(DPS.InitialSubdivision));
    // Normals and then tangents are computed on the subdivided mesh.
    mesh.CalcNormals();
    CreateTangentSpace(mesh, mesh.FaceVerts, false, true);

    const float unit = reference != nullptr ? reference->Scale : ImportScale(mesh.Bounds);
    for (int k = 0; k < mesh.RenderTargets.NValues; ++k) FillPerPixelTarget(mesh, k, unit);
    // Needs the filled targets, whose sizes are 0 x 0 until then.
    SetTextureSizeOptions(mesh);
    LinkFaceNeighbours(mesh);

    if (reference != nullptr) {
        mesh.CellSize = reference->CellSize;
        mesh.Scale = reference->Scale;
    } else {
        mesh.CellSize = mesh.GetBestCellSize(mesh.Bounds);
        mesh.Scale = ImportScale(mesh.Bounds);
    }
    mesh.PutFacesInCells();
    mesh.UpdateDirtyFaces(false, -1);
    mesh.CreateMeshes();
    if (mesh.OcScanner.Valid()) mesh.CreateOcScan();
    PenInterfaceFrameState::NeedRecreate = true;
    mesh.SetActiveLayer(1);
    return true;
}
