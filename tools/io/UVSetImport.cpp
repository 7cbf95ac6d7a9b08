// `ImportUVSet`: the fit checks, the smoothing question, the hand-over to the retopology mesh,
// the smoothing of the carried-over layout and the resampling of the texels.
#include "tools/io/UVSetImport.h"

#include "framework/meshes/cMeshConatainer.h"
#include "framework/meshes/cMeshIO.h"
#include "paint/mesh/MeshRings.h"
#include "paint/mesh/PaintMeshDialogs.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/mesh/UVOverlapTest.h"
#include "paint/texels/ModelPointsScope.h"
#include "tools/io/ModelImports.h"
#include "tools/io/ModelReadHooks.h"
#include "tools/io/ModelReading.h"
#include "tools/io/UVSetImportHooks.h"
#include "ui/options/AppOptions.h"
#include "ui/options/OptionRegistration.h"
#include "ui/tools/StdButtons.h"
#include "ui/widgets/MessageBoxes.h"
#include "ui/widgets/TextManager.h"

#include <cfloat>
#include <memory>
#include <vector>

namespace {

// The entries of every face's corner list in a ring table, all faces together.
long long CornerEntries(uni_hash<unsigned int, unsigned int, 1470993, 512>& table, int faces) {
    long long n = 0;
    for (int f = 0; f < faces; ++f) n += (long long)RingOf(table, unsigned(f)).size();
    return n;
}

// Adds up the counts that GetFaceVerts returns, with a fresh ring for each face. CarryOver passes
// the sum on as importedCorners, because the first subdivision makes one face of each corner.
int RingCorners(PolyMesh& mesh) {
    int n = 0;
    for (int f = 0; f < mesh.Faces.NValues; ++f) {
        DynArray<unsigned, 15> ring;
        n += int(mesh.GetFaceVerts(unsigned(f), ring));
    }
    return n;
}

bool Refuse() {
    ShowModalMessageBox(TextManager::GetText("INCORRECT_UV_INPUT"), TextManager::GetText("IMPORTUV"), Ok, 0, nullptr,
                        nullptr, nullptr);
    return false;
}

// The layout carried over through the retopology mesh, then smoothed when a smoothing was chosen.
void CarryOver(PolyMesh& mesh, PolyMesh& temp, int smoothType) {
    ModelPointsScope::CreateRUvHash(&mesh);
    void* retopo = UVSetImportHooks::CreateRetopoMesh != nullptr ? UVSetImportHooks::CreateRetopoMesh(&temp) : nullptr;
    // U0 and V0 keep the layout as it was read. The unfolding below may change u and v, and
    // MatchSmoothedUVs later finds an imported corner by these base coordinates.
    for (int i = 0; i < temp.UVVerts.NValues; ++i) {
        temp.UVVerts[i].U0 = temp.UVVerts[i].u;
        temp.UVVerts[i].V0 = temp.UVVerts[i].v;
    }
    if (TestClustersForSelfIntersection(&temp, -1) && Ask("KEEP_CLUSTERS_UV_INPUT", "IMPORTUV") &&
        ModelReadHooks::CreateLSCM_clusters != nullptr)
        ModelReadHooks::CreateLSCM_clusters(&temp, true);
    std::vector<RetopoUVRecord> base, current;
    for (int i = 0; i < temp.UVVerts.NValues; ++i) {
        const VertexUV& c = temp.UVVerts[i];
        base.push_back(RetopoUVRecord{c.PosIndex, 0, c.U0, c.V0});
        current.push_back(RetopoUVRecord{c.PosIndex, 0, c.u, c.v});
    }
    std::vector<std::pair<unsigned, unsigned>> table;
    for (int f = 0; f < temp.Faces.NValues; ++f)
        for (unsigned c : RingOf(temp, unsigned(f))) table.emplace_back(unsigned(f), c);
    const bool applied = retopo != nullptr && UVSetImportHooks::ApplyUVSet != nullptr &&
                         UVSetImportHooks::ApplyUVSet(retopo, base, current, table);
    // Smoothing has to follow a successful hand-over, since the matching compares the scene's own
    // u and v with the imported base coordinates. With levels of -1 it is skipped and the layout
    // stays as handed over.
    if (applied && smoothType != 0) {
        const int levels = UVSubdivisionLevels(temp.Faces.NValues, RingCorners(temp), mesh.Faces.NValues);
        if (levels >= 0) MatchSmoothedUVs(mesh, temp, levels, smoothType);
    }
    if (retopo != nullptr && UVSetImportHooks::FreeRetopoMesh != nullptr) UVSetImportHooks::FreeRetopoMesh(retopo);
}

} // namespace

// Example: a cube of 6 quads has 24 corners. A scene of 24 faces is reached at level 1 and one of
// 96 faces at level 2 (24 * 4), while 50 faces give -1 because the count jumps from 24 to 96.
int UVSubdivisionLevels(int importedFaces, int importedCorners, int sceneFaces) {
    // Only equal counts give 0; a layout with more faces than the scene gives -1.
    if (importedFaces >= sceneFaces) return importedFaces == sceneFaces ? 0 : -1;
    // A count of 0 would stay 0 under the multiplication and the loop would not end.
    if (importedCorners <= 0) return -1;
    long long count = importedCorners;
    int levels = 1;
    while (count < sceneFaces) {
        count *= 4;
        ++levels;
    }
    return count == sceneFaces ? levels : -1;
}

void MatchSmoothedUVs(PolyMesh& scene, PolyMesh& imported, int levels, int smoothType) {
    for (int level = 0; level < levels; ++level) {
        comms::cList<unsigned char> kinds;
        kinds.Add(0, scene.Verts.NValues);
        // The count is fixed before the loop, so faces that a division appends wait for the next
        // level.
        const int faces = imported.Faces.NValues;
        for (int f = 0; f < faces; ++f) imported.DivideFace(unsigned(f), false, kinds, false);
        imported.ApplyCatmullClarkToUV(0, kinds, smoothType, false);
    }
    struct Entry {
        float U0, V0, u, v;
    };
    // Buckets are indexed by position, and the scene's PosIndex looks straight into them, so both
    // meshes must number their vertices alike.
    std::vector<std::vector<Entry>> byPosition(size_t(std::max(imported.Verts.NValues, 0)));
    for (int i = 0; i < imported.UVVerts.NValues; ++i) {
        const VertexUV& c = imported.UVVerts[i];
        if (c.PosIndex < 0 || c.PosIndex >= int(byPosition.size())) continue;
        byPosition[size_t(c.PosIndex)].push_back(Entry{c.U0, c.V0, c.u, c.v});
    }
    for (int i = 0; i < scene.UVVerts.NValues; ++i) {
        VertexUV& c = scene.UVVerts[i];
        // Several entries at one position mean a seam. With base coordinates (0.1, 0.5) and (0.9,
        // 0.5), a scene corner at (0.88, 0.5) is 0.78 and 0.02 away and takes the smoothed
        // coordinate of the second.
        const Entry* best = nullptr;
        float nearest = FLT_MAX;
        if (c.PosIndex >= 0 && c.PosIndex < int(byPosition.size())) {
            for (const Entry& e : byPosition[size_t(c.PosIndex)]) {
                const float d = std::sqrt((e.U0 - c.u) * (e.U0 - c.u) + (e.V0 - c.v) * (e.V0 - c.v));
                if (d < nearest) {
                    nearest = d;
                    best = &e;
                }
            }
        }
        if (best == nullptr) {
            c.U0 = c.u;
            c.V0 = c.v;
            continue;
        }
        c.u = c.U0 = best->u;
        c.v = c.V0 = best->v;
    }
}

bool ImportUVSet(PolyMesh& mesh, const char* path) {
    if (path == nullptr) return false;
    AppOpt.AddFileToRecent(path);
    std::unique_ptr<comms::cMeshConatainer> container(comms::cMeshIO::LoadMesh(path));
    if (container == nullptr) return false;
    // A subdivided scene mesh has more vertices than the model, so only a model with more
    // positions than the scene is turned away.
    if (mesh.Verts.NValues < container->Positions.Count()) return Refuse();
    PolyMesh temp;
    bool noTexCoords = false;
    InternalReadObj(temp, container.get(), path, noTexCoords);
    container.reset();
    // The scene side is its base table, so a mesh subdivided after import is still compared in its
    // unsubdivided form.
    if (CornerEntries(temp.FaceVerts, temp.Faces.NValues) != CornerEntries(mesh.BaseFaceVerts, mesh.Faces.NValues))
        return Refuse();
    // Static, so the dialog opens with the smoothing chosen the last time.
    static uv_smoothing uvsmpm;
    FillEnum("UV_SMOOTHING", {"NO_UV_SMOOTHING", "KEEP_UV_CLUSTERS_EDGES", "FULL_UV_SMOOTHING", "KEEP_UV_CORNERS"});
    if (ShowModalMessageBox(TextManager::GetText("SELECT_SMOOTHING"), TextManager::GetText("IMPORTUV"), OkCancel, 0,
                            &uvsmpm, nullptr, nullptr) == 1)
        CarryOver(mesh, temp, int(uvsmpm.UvSmoothType));
    bool stores = false;
    for (int k = 0; k < mesh.RenderTargets.NValues; ++k) stores = stores || mesh.RenderTargets[k]->Store != nullptr;
    if (stores) mesh.ResizeMesh(-1, -1);
    // This also runs when the dialog was cancelled, and the result is true then too.
    for (int f = 0; f < mesh.Faces.NValues; ++f) {
        mesh.AddDirtyFace(unsigned(f));
        mesh.InvalidateFaceGeometry(unsigned(f), true, true);
    }
    if (UVSetImportHooks::ClearUVPreview != nullptr) UVSetImportHooks::ClearUVPreview();
    return true;
}
