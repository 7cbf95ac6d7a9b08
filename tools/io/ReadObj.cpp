// Reading a model file into a paint mesh for painting on surface points: load, check, convert,
// ask the import questions, treat the UVs, subdivide, centre, and build the surface points.
#include "tools/io/ModelImports.h"

#include "framework/meshes/PtexQuad.h"
#include "framework/render/IRenderSystem.h"
#include "paint/brush/TexturePattern.h"
#include "paint/mesh/PaintMeshDialogs.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/mesh/PositionTransfer.h"
#include "paint/mesh/UVOverlapTest.h"
#include "paint/texels/SubSurfaceBuild.h"
#include "retopo/polysculpt/limit/LimitSurface.h"
#include "tools/io/DPImportSteps.h"
#include "tools/io/ImportQuestionHooks.h"
#include "tools/io/ModelReadHooks.h"
#include "tools/io/TangentSpace.h"
#include "ui/options/AppOptions.h"
#include "ui/tools/FrameStep.h"
#include "ui/tools/InterfaceState.h"
#include "ui/tools/StdButtons.h"
#include "ui/tools/StoredToolData.h"
#include "ui/widgets/MessageBoxes.h"
#include "ui/widgets/TextManager.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

using comms::cVec3;

namespace {

// The answers of the import questions, in the order the questions take them.
struct ImportAnswers {
    float Resolution = 0;
    bool SmoothGroups = false;
    float SmoothAngle = 30;
    bool PreservePositions = true;
    int FaceCount = 0;
    int UVSmoothing = 0;
    int Word = -1;

    int UVTreatment() const { return Word & 7; }
    bool Smooth() const { return (Word & 8) != 0; }
};

int NonQuadFaces(PolyMesh& mesh) {
    int count = 0;
    for (int f = 0; f < mesh.Faces.NValues; ++f)
        if (mesh.FaceVerts.size(unsigned(f)) != 5) ++count;
    return count;
}

bool Ask(ImportAnswers& a, PolyMesh& mesh, bool ptex) {
    // Without the questions installed nobody can answer: the import is cancelled.
    const auto ask = ptex ? ImportQuestionHooks::AskAboutUV_PTEX : ImportQuestionHooks::AskAboutUV;
    a.Word = ask != nullptr ? ask(a.Resolution, a.SmoothGroups, a.SmoothAngle, a.PreservePositions, a.FaceCount,
                                  a.UVSmoothing, &mesh)
                            : -1;
    return a.Word != -1;
}

// The height-to-width aspect of the scene's first UV set; 1 without one.
float SceneUVAspect() {
    if (PMS.UVSets.NValues == 0) return 1;
    const RTUVSet& set = *PMS.UVSets[0];
    if (set.uvTexSizeX == 0 || set.uvTexSizeY == 0) return 1;
    return float(set.uvTexSizeY) / float(set.uvTexSizeX);
}

void TreatUVs(PolyMesh& mesh, const ImportAnswers& a) {
    if (a.UVTreatment() == 2 && ModelReadHooks::CreateLSCM_clusters != nullptr) {
        ModelReadHooks::CreateLSCM_clusters(&mesh, true);
    } else if (a.UVTreatment() == 3 && ModelReadHooks::PerformFullUnwrap != nullptr) {
        ModelReadHooks::PerformFullUnwrap(&mesh, a.Smooth() && !a.PreservePositions, SceneUVAspect());
    }
}

// Subdivision levels: none when the faces reach the target already, else the fewest that
// reach it; at least one when a face is not a quad, so that the painted mesh is all quads.
int LevelCount(long long faces, long long target, bool nonQuads) {
    int levels = 0;
    for (long long reached = faces; reached > 0 && reached < target && levels < 30; reached *= 4) ++levels;
    return levels == 0 && nonQuads ? 1 : levels;
}

long long ProgressTotal(long long faces, int levels) {
    long long total = 0, step = faces;
    for (int j = 0; j < levels; ++j, step *= 4) total += step;
    return total;
}

void FitFrame(PolyMesh& mesh, PolyMesh* reference) {
    if (reference != nullptr) {
        mesh.CellSize = reference->CellSize;
        mesh.Scale = reference->Scale;
        return;
    }
    mesh.CellSize = mesh.GetBestCellSize(mesh.Bounds);
    // A model of one point has no size to fit.
    const float scale = ImportScale(mesh.Bounds);
    mesh.Scale = std::isfinite(scale) ? scale : 1;
    mesh.CalcNormals();
}

// The subdivided mesh becomes the import's base: a Ptex model of other than quads is painted
// on the quads of its first level.
void RebaseOnFirstLevel(PolyMesh& mesh) {
    mesh.BaseFaceVerts.reset();
    for (int f = 0; f < mesh.Faces.NValues; ++f) {
        hash_context ctx;
        mesh.FaceVerts.start_scan(unsigned(f), ctx);
        while (const unsigned* corner = mesh.FaceVerts.next(ctx)) mesh.BaseFaceVerts.add(unsigned(f), *corner);
        mesh.Faces[f].Level = 0;
    }
    mesh.Pos0.Clear();
    for (int v = 0; v < mesh.Verts.NValues; ++v) {
        const VertexPos& p = mesh.Verts[v];
        mesh.Pos0.Add(cVec3(p.x, p.y, p.z));
        mesh.Verts[v].Level = 0;
    }
    mesh.SubdRecords.Clear();
}

void Subdivide(PolyMesh& mesh, const ImportAnswers& a, int levels, bool ptex, bool nonQuads) {
    const bool snap = mesh.UVDialogOption && !Global_DontSnapSubdVertices;
    const long long total = ProgressTotal(mesh.Faces.NValues, levels);
    long long divisions = 0;
    for (int level = 0; level < levels; ++level) {
        DynArray<cVec3, 15> kept;
        if (a.PreservePositions)
            for (int v = 0; v < mesh.Verts.NValues; ++v) kept.Add(cVec3(mesh.Verts[v].x, mesh.Verts[v].y, mesh.Verts[v].z));
        comms::cList<unsigned char> kinds;
        kinds.Add(0, mesh.Verts.NValues);
        const int faces = mesh.Faces.NValues;
        for (int f = 0; f < faces; ++f, ++divisions) {
            if (divisions % 4096 == 4095) ShowGlobalProgress("SUBDIV_PROGRESS", int(divisions), int(total));
            mesh.DivideFace(unsigned(f), false, kinds, false);
        }
        if (a.Smooth() && !snap) {
            mesh.ApplyCatmullClark(0, kinds, a.PreservePositions);
            if (a.UVSmoothing != 0) mesh.ApplyCatmullClarkToUV(0, kinds, a.UVSmoothing, true);
        }
        if (a.PreservePositions) {
            mesh.CalcNormals();
            PreservePositions2(&mesh, kept);
        }
        if (snap) mesh.BakeMeshVertices();
        if (ptex && level == 0 && nonQuads) RebaseOnFirstLevel(mesh);
    }
}

AABoundBox VertexBox(const PolyMesh& mesh) {
    AABoundBox box{cVec3(FLT_MAX, FLT_MAX, FLT_MAX), cVec3(-FLT_MAX, -FLT_MAX, -FLT_MAX)};
    for (int v = 0; v < mesh.Verts.NValues; ++v) {
        const cVec3 p(mesh.Verts[v].x, mesh.Verts[v].y, mesh.Verts[v].z);
        for (int k = 0; k < 3; ++k) {
            box.Min[k] = std::min(box.Min[k], p[k]);
            box.Max[k] = std::max(box.Max[k], p[k]);
        }
    }
    return box;
}

// Centres the model on the midpoint of its box, except along an axis on which the model
// starts exactly at 0 (a model standing on the ground stays there); a reference mesh's shift
// wins. The box is taken anew, since subdivision and smoothing moved the vertices.
void Centre(PolyMesh& mesh, PolyMesh* reference) {
    mesh.Bounds = VertexBox(mesh);
    cVec3 shift = cVec3::Zero;
    if (reference != nullptr) shift = reference->Shift;
    else if (!Global_DontCentrify) shift = ImportCentre(mesh.Bounds);
    MoveByShift(mesh, shift);
}

void DropMaterialPatterns(PolyMesh& mesh) {
    for (int m = 0; m < mesh.Materials.NValues; ++m) {
        delete static_cast<TexturePattern*>(mesh.Materials[m]->Extra);
        mesh.Materials[m]->Extra = nullptr;
    }
}

} // namespace

bool ReadObj(PolyMesh& mesh, const char* path, bool, PolyMesh* reference, bool ptex) {
    if (path == nullptr) return false;
    const bool notScene = &mesh != &PMS;
    AppOpt.AddFileToRecent(path);
    AppOpt.PostponeAutosave();
    // A model that cannot be converted is refused before the mesh is touched, so the open
    // scene stays as it was.
    bool noTexCoords = false;
    if (!ReadModelInto(mesh, path, noTexCoords)) return false;
    mesh.BaseTexture = -1;
    mesh.MeshName.Assign(path);
    LastMeshName[0] = 0;
    mesh.Shift = cVec3::Zero;
    if (mesh.KeepTransform && reference != nullptr) {
        mesh.CellSize = reference->CellSize;
        mesh.Scale = reference->Scale;
        mesh.Shift = reference->Shift;
    }
    // The container's readers make no Ptex face records; the faces' sizes come from the budget.
    comms::cList<comms::PtexQuad> ptexQuads;

    if (mesh.SetupUVIds()) ShowModalMessageBox(TextManager::GetText("WARN_SHARED_SURFACES"), "", Ok, 0, nullptr, nullptr, nullptr);
    ImportAnswers answers;
    answers.Resolution = ptex ? 0.0f : TestClustersForSelfIntersection(&mesh, -1) ? 1.0f : 0.0f;
    if (noTexCoords) answers.Resolution = 2;
    const int faces = mesh.Faces.NValues;
    const bool nonQuads = NonQuadFaces(mesh) > 0;
    answers.FaceCount = nonQuads ? 4 * faces : faces;
    if (!Ask(answers, mesh, ptex)) {
        mesh.Clear(notScene);
        mesh.BaseTexture = -1;
        return false;
    }
    PMS.PreviewTexA = PMS.PreviewTexB = -1;
    if (answers.SmoothGroups) mesh.AutoCreateSmoothGroups(answers.SmoothAngle);
    TreatUVs(mesh, answers);
    GL_Texture.clear();
    mesh.BaseTexture = IRS->GetTextureID("textures\\white.dds", false);
    if (mesh.BaseTexture != -1 && IRS->GetTextureHeight(mesh.BaseTexture) == 0) mesh.BaseTexture = -1;
    GL_Texture.LoadTexture("textures\\grey.dds", false);
    GL_Texture.TextureID = -1;

    const int levels = LevelCount(faces, answers.FaceCount, nonQuads);
    FitFrame(mesh, reference);
    for (int v = 0; v < mesh.Verts.NValues; ++v) mesh.Pos0.Add(cVec3(mesh.Verts[v].x, mesh.Verts[v].y, mesh.Verts[v].z));
    mesh.ParentList.Clear();
    mesh.InvParentList.Clear();
    Subdivide(mesh, answers, levels, ptex, nonQuads);
    CalcLimitNormals(&mesh);
    if (levels > 0 && answers.Smooth() && !answers.PreservePositions) PerformLimitSubdivision(&mesh);
    Centre(mesh, reference);
    mesh.CheckPList();

    const int budget = int(answers.Resolution * 1000000.0f);
    if (ptex) mesh.AssignPtexMapping(ptexQuads, budget, answers.Smooth());
    else mesh.CreateSubSurfaces(budget, answers.Smooth());
    mesh.CreateMultiRenderTargets(0);
    if (reference == nullptr) {
        mesh.PutFacesInCells();
        mesh.SetAllDirty();
        mesh.CreateMeshes();
    }
    mesh.UpdateDirtyFaces(false, -1);
    PenInterfaceFrameState::NeedRecreate = true;
    DropMaterialPatterns(mesh);
    CreateTangentSpaceFromBasicNormals(mesh, false);
    mesh.SetupUVIds();
    return true;
}
