// Merging the retopology mesh into the scene's paint mesh through a temporary model file, and
// handing it to the texture bake.
#include "retopo/tools/RetopoTool.h"

#include "framework/meshes/cMeshConatainer.h"
#include "framework/platform/cLog.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/mesh/RenderTargets.h"
#include "paint/texels/ModelPointsScope.h"
#include "retopo/polysculpt/SculptPool.h"
#include "retopo/tools/BakeTextureTool.h"
#include "retopo/tools/RetopoMergeSteps.h"
#include "retopo/tools/RetopoTempMesh.h"
#include "tools/io/ModelImports.h"
#include "tools/io/TangentSpace.h"
#include "ui/files/AskAboutUV.h"
#include "ui/tools/StdButtons.h"
#include "ui/widgets/MessageBoxes.h"
#include "ui/widgets/TextManager.h"

#include <memory>
#include <string>

namespace {

// Carries the retopology faces into the scene mesh PMS by writing them to a temporary file,
// reading that file back as a new PolyMesh and combining the result with PMS. The merges set the
// global AskAboutUVStyle before the read. Where a merge projects, it does so on the unthickened
// mesh and before combining, so the scene it projects against does not yet contain the new faces.
// A failed write or read gives a null mesh and nothing is combined. The texture bake shares only
// the writing step and works from the file itself.
enum class Reader { Model, PerTexel };

// The faces the merges take: the selected ones, or every visible face.
std::string WriteMergeFaces(ClusteredMesh& mesh, const char* stem) {
    comms::cMeshConatainer container;
    if (RetopoToolState::MergeOnlySelected) mesh.SelToMesh(&container, 0, nullptr);
    else mesh.VisToMesh(&container, 0, nullptr);
    const std::string path = WriteTempMesh(container, stem);
    if (path.empty()) comms::cLog::Warning("The retopology mesh could not be merged: its temporary file was not written");
    return path;
}

// Writes the faces, reads them back into a new mesh; null (the scene unchanged) when either fails.
std::unique_ptr<PolyMesh> ReadBack(ClusteredMesh& mesh, Reader reader, bool keepScale, long long p) {
    const std::string path = WriteMergeFaces(mesh, "test");
    if (path.empty()) return nullptr;
    auto added = std::make_unique<PolyMesh>();
    // Set before the read, so the flag is already in place while the reader fills the mesh.
    added->KeepTransform = keepScale;
    // Only the Model reader looks at p, and only at whether it is nonzero; the per-texel reader
    // ignores it.
    const bool read = reader == Reader::Model ? ReadObj(*added, path.c_str(), true, &PMS, p != 0)
                                              : ImportDPMesh(*added, &PMS, path.c_str());
    // Removed before the result is checked, so neither outcome leaves the file behind.
    RemoveTempMesh(path);
    if (!read) {
        comms::cLog::Warning("The retopology mesh could not be merged: its temporary file could not be read back");
        return nullptr;
    }
    return added;
}

void Thicken(PolyMesh& mesh, float e) {
    // Dividing by the scene scale turns scene units into mesh units: e = 2 at a scale of 4
    // extrudes by 0.5. A zero scale skips the step instead of dividing by zero.
    if (e != 0 && PMS.Scale != 0) mesh.ExtrudeMesh(e / PMS.Scale, -1);
}

// Replaces the positions of the mesh by their smoothed ones, the normals following.
void SmoothPositions(PolyMesh& mesh) {
    SculptPool pool;
    pool.CreateVNV(&mesh);
    DynArray<comms::cVec3, 15> positions, smoothed, normals;
    // The positions are copied out first, so the smoothing reads an unchanged set while the
    // vertices are overwritten afterwards.
    for (int v = 0; v < mesh.Verts.NValues; ++v) positions.Add(comms::cVec3(mesh.Verts[v].x, mesh.Verts[v].y, mesh.Verts[v].z));
    pool.CalcSmoothedPos(&mesh, positions, smoothed);
    for (int v = 0; v < mesh.Verts.NValues && v < smoothed.NValues; ++v) {
        mesh.Verts[v].x = smoothed[v].x;
        mesh.Verts[v].y = smoothed[v].y;
        mesh.Verts[v].z = smoothed[v].z;
    }
    pool.CalcNormals(&mesh, smoothed, normals);
    for (int n = 0; n < mesh.Normals.NValues && n < normals.NValues; ++n) mesh.Normals[n] = normals[n];
}

// Appends the new mesh and gives the appended faces their layers and normals; the old vertices
// keep theirs.
void CombineIntoScene(PolyMesh& added) {
    // The counts taken before combining mark where the appended elements begin: with 100 scene
    // faces and 20 new ones, the loops below run over faces 100 to 119.
    const int faces = PMS.Faces.NValues, verts = PMS.Verts.NValues;
    PMS.CombineWith(&added);
    for (int f = faces; f < PMS.Faces.NValues; ++f) PMS.CalcFaceAttributesWithLayers(f);
    // The mark is up only during the normals pass and only on appended vertices; the loop after
    // that pass takes it down again.
    for (int v = verts; v < PMS.Verts.NValues; ++v) PMS.Verts[v].Touched = true;
    for (int f = faces; f < PMS.Faces.NValues; ++f) PMS.CreateFaceNormals(f, false);
    for (int v = verts; v < PMS.Verts.NValues; ++v) PMS.Verts[v].Touched = false;
    for (int f = faces; f < PMS.Faces.NValues; ++f) PMS.InvalidateFaceGeometry(unsigned(f), true, true);
}

} // namespace

void ThickenPerTexel(PolyMesh& mesh, float e) {
    if (e == 0) return;
    Thicken(mesh, e);
    // The extrusion changes the geometry, so the tangent frames and then the texel stores are
    // rebuilt from the thickened mesh. With e at zero none of this is needed and the function has
    // already returned.
    CreateTangentSpace(mesh, mesh.FaceVerts, false, true);
    for (int k = 0; k < mesh.RenderTargets.NValues; ++k) {
        MRenderTarget* target = mesh.RenderTargets[k];
        if (target != nullptr && target->Store != nullptr) target->Store->CreateFromMesh(&mesh, k, true);
    }
}

void DropUnusedSceneLayers() {
    PMS.DeleteUnused();
    // Deleting the unused layers can leave none, and the next line needs a first one.
    if (PMS.Layers.NValues == 0) return;
    PMS.Layers[0]->LayerID = 0;
    PMS.RebuildLayerOrder(0);
}

void RefreshTexelStores() {
    for (int k = 0; k < PMS.RenderTargets.NValues; ++k) {
        MRenderTarget* target = PMS.RenderTargets[k];
        // This only raises a flag; no texels are rebuilt here, so the call is cheap.
        if (target != nullptr && target->Store != nullptr) target->Store->RefreshAllFlag = true;
    }
}

std::unique_ptr<PolyMesh> ReadBackPerTexel(ClusteredMesh& mesh, bool keepScale) {
    return ReadBack(mesh, Reader::PerTexel, keepScale, 0);
}

void RetopoTool::MergeIntoScene(long long p) {
    // A p of 2 selects the normal-map merge, which does its own reading and combining. Other
    // values continue here and reach the reader as a yes or no.
    if (p == 2) {
        MergeIntoSceneDPNM();
        return;
    }
    const int layer = PMS.CurrLayer;
    AskAboutUVStyle = 0;
    std::unique_ptr<PolyMesh> added = ReadBack(Mesh, Reader::Model, true, p);
    if (added == nullptr) return;
    BakeTextureTool projection;
    projection.ProjectMeshOnOtherMesh(&PMS, added.get());
    Thicken(*added, RetopoExtrusion);
    CombineIntoScene(*added);
    PMS.CurrLayer = layer;
}

void RetopoTool::MergeHullIntoScene(long long p) {
    // The flag surrounds the whole call, so the early returns inside MergeIntoScene still come
    // back through the line that clears it.
    global_bf_hull = true;
    MergeIntoScene(p);
    global_bf_hull = false;
}

void RetopoTool::MergePatchIntoScene(long long p) {
    const int layer = PMS.CurrLayer;
    AskAboutUVStyle = 1;
    // Unlike MergeIntoScene, a patch is read without KeepTransform and is not projected onto the
    // scene, so it keeps the shape it was written with apart from the extrusion.
    std::unique_ptr<PolyMesh> added = ReadBack(Mesh, Reader::Model, false, p);
    if (added == nullptr) return;
    Thicken(*added, RetopoExtrusion);
    AskAboutUVStyle = 0;
    PMS.CombineWith(added.get());
    PMS.CurrLayer = layer;
}

void RetopoTool::MergePatchIntoSceneDP() {
    const int layer = PMS.CurrLayer;
    AskAboutUVStyle = 1;
    std::unique_ptr<PolyMesh> added = ReadBack(Mesh, Reader::PerTexel, false, 0);
    // A mesh read back without vertices is treated like a failed read: nothing is combined, but
    // the texel stores are still flagged below.
    if (added != nullptr && added->Verts.NValues > 0) {
        Thicken(*added, RetopoExtrusion);
        AskAboutUVStyle = 0;
        PMS.CombineWith(added.get());
        PMS.CurrLayer = layer;
    }
    RefreshTexelStores();
}

void RetopoTool::MergeIntoSceneDP() {
    AskAboutUVStyle = 1;
    std::unique_ptr<PolyMesh> added = ReadBack(Mesh, Reader::PerTexel, true, 0);
    if (added == nullptr) return;
    BakeTextureTool projection;
    projection.ProjectMeshOnOtherMesh(&PMS, added.get());
    ThickenPerTexel(*added, RetopoExtrusion);
    PMS.CombineWith(added.get());
    PMS.CurrLayer = 0;
}

void RetopoTool::MergeForDPExact() { MergeForDPWith(false); }

void RetopoTool::MergeForDP() { MergeForDPWith(true); }

void RetopoTool::MergeForDPWith(bool smoothed) {
    DropUnusedSceneLayers();
    AskAboutUVStyle = 1;
    std::unique_ptr<PolyMesh> added = ReadBack(Mesh, Reader::PerTexel, true, 0);
    if (added != nullptr) {
        // Layer 0 of the new mesh is copied to layer 1, the layer made current at the end.
        // Smoothing comes before the projection, so the projection starts from the smoothed
        // positions.
        ModelPointsScope::CopyLayer(added.get(), 0, 1, false);
        if (smoothed) SmoothPositions(*added);
        BakeTextureTool projection;
        projection.ProjectMeshOnOtherMesh(&PMS, added.get());
        ThickenPerTexel(*added, RetopoExtrusion);
        AskAboutUVStyle = 0;
        PMS.CombineWith(added.get());
        PMS.CurrLayer = 1;
    }
    RefreshTexelStores();
}

void RetopoTool::BakeTexture() {
    if (Mesh.UVVerts.NValues == 0) {
        ShowModalMessageBox(TextManager::GetText("BAKING_REQUIRES_UV_SET"), "", Ok, 0, nullptr, nullptr, nullptr);
        return;
    }
    const std::string path = WriteMergeFaces(Mesh, "BakeRetopoMesh");
    if (path.empty()) return;
    // Being static, the bake tool is built at the first bake and keeps its state for later ones.
    static BakeTextureTool BT;
    BT.PerformTextureBaking(path.c_str());
    // The bake receives only the path, so the file has to stay until it returns.
    RemoveTempMesh(path);
}
