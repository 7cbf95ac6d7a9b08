// The volume surface as a mesh container: welded per source volume, optionally decimated, and
// the reduced export through a temporary coarser copy of the volume.
#include "MC/surface/HalfEdgeMesh.h"
#include "MC/surface/SurfaceHooks.h"
#include "MC/surface/TriangulationContext.h"
#include "MC/volume/CellScan.h"
#include "MC/volume/VORenderQueue.h"
#include "MC/volume/VolumeObject.h"
#include "MC/volume/VoxTreeBranch.h"
#include "framework/meshes/cMeshConatainer.h"
#include "ui/tools/BasicTool.h"
#include "ui/tools/PenFrameState.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// Collects the volumes to export as Sources, triangulates each into its own TriangulationContext
// and appends the result to the caller's container, directly or through one HalfEdgeMesh shared by
// all of them, which is collapsed once after the last source. The reduced path resamples instead:
// it merges the volume into a temporary one with a scaled transform and sends that through the
// same ToRawMesh. Cell meshes must be up to date beforehand, because they, not the densities, are
// read.
struct Source {
    VolumeObject* Volume;
    comms::cMat4 M;
    VoxTreeBranch* Layer;
};

// The last non-zero percentage asked for, shown again by the next dialog.
float deg = 50.0f;

using Record = comms::cVec<int, 3>;

// Appends the context's triangles as object `name` with its positions after the existing ones.
void AppendObject(const TriangulationContext& ctx, const char* name, comms::cMeshConatainer* mesh) {
    // Taken before any position is added: the context counts its vertices from 0, so with 100
    // positions already present its vertex 3 is written as 103.
    const int base = mesh->Positions.Count();
    comms::cMeshConatainer::Object object;
    object.Name = name;
    object.Transform = comms::cMat4::Identity;
    const int o = mesh->Objects.Count();
    mesh->Objects.Add(object);
    for (int f = 0; f + 2 < ctx.Faces.NValues; f += 3) {
        // Each triangle takes four records: a header with its corner count and object index, then
        // one per corner.
        mesh->Raw.Add(Record(3, 0, o));
        for (int k = 0; k < 3; ++k) mesh->Raw.Add(Record(base + ctx.Faces[f + k], -1, -1));
    }
    for (int i = 0; i < ctx.Verts.NValues; ++i) mesh->Positions.Add(ctx.Verts[i]);
}

} // namespace

bool VolumeObject::ToRawMesh(bool, bool onlyThis, comms::cMeshConatainer* mesh, comms::cMat4 m, bool decimate,
                             float percent) {
    std::vector<Source> sources;
    if (onlyThis) {
        sources.push_back(Source{this, Transform, RootVTree.find(this)});
    } else {
        for (int i = 0; i < VORenderQueue::LastVisTree.NValues; ++i) {
            const VORenderQueue& e = VORenderQueue::LastVisTree[i];
            if (e.Volume != nullptr) sources.push_back(Source{e.Volume, e.M, e.Layer});
        }
        if (sources.empty()) return false;
    }
    // Counted before the mesh is touched, so a false return leaves it unchanged. Without cell
    // meshes the size is guessed at 160 per surface cell: 10 such cells give 1600.
    long long estimate = 0, sided = 0;
    for (const Source& s : sources)
        ForEachCell(*s.Volume, [&](const tri_DWORD&, const VolumeCell* cell) {
            if (cell->Attrib != nullptr) estimate += cell->Attrib->Vertices.NValues;
            if (cell->HasSurface()) ++sided;
        });
    if (estimate == 0) estimate = 160 * sided;
    if (estimate == 0) return false;

    comms::cSurface surface;
    surface.Name = "VoxMtl";
    mesh->Materials.Add(surface);
    mesh->TextureNames.Add(comms::cStr("Voxels"));
    std::unique_ptr<HalfEdgeMesh> reducer(decimate ? new HalfEdgeMesh : nullptr);
    const int progressTotal = static_cast<int>(std::min<long long>(estimate, INT_MAX));

    for (const Source& s : sources) {
        // A new context per source keeps the volumes apart: edges are keyed by lattice position,
        // so equal positions in two volumes would otherwise be welded together.
        TriangulationContext ctx;
        if (ctx.EdgeVerts.Heads == nullptr) ctx.EdgeVerts.NBuckets = static_cast<int>(std::min<long long>(estimate / 2 + 500, INT_MAX));
        const comms::cMat4 M = s.M * m;
        long long sum = 0, reported = 0;
        ForEachCell(*s.Volume, [&](const tri_DWORD& c, const VolumeCell* cell) {
            s.Volume->AddGlobalCellTriangulation2(c.x, c.y, c.z, cell, &ctx, M, nullptr);
            if (cell->Attrib != nullptr) sum += cell->Attrib->Vertices.NValues;
            if (sum - reported > 20000) {
                BasicTool::ShowProgress(static_cast<int>(std::min<long long>(sum, INT_MAX)), progressTotal, nullptr);
                reported = sum;
            }
        });
        if (ctx.Faces.NValues < 3) continue;
        const char* name = s.Layer != nullptr ? s.Layer->Name.GetText() : "Mesh";
        if (name == nullptr) name = "";
        if (reducer != nullptr) reducer->AddGeometry(&ctx, name);
        else AppendObject(ctx, name, mesh);
    }
    if (reducer != nullptr) {
        // Zero means no percentage was given: the remembered one is used, and the second argument
        // of CollapsePercent says so.
        if (percent != 0) deg = percent;
        reducer->FinalizeCreation();
        reducer->CollapsePercent(deg, percent == 0);
        reducer->ToRawMesh(mesh);
    }
    return true;
}

bool VolumeObject::ToReducedRawMesh(bool flag, int targetTriangles, bool, comms::cMeshConatainer* mesh, comms::cMat4) {
    long long corners = 0;
    ForEachCell(*this, [&](const tri_DWORD&, const VolumeCell* cell) {
        if (cell->Attrib != nullptr) corners += cell->Attrib->Indices.NValues;
    });
    const long long triangles = corners / 3;
    // No target below one triangle: the scale stays finite.
    const long long target = targetTriangles > 0 ? targetTriangles : 1;
    // The triangle count falls roughly with the square of the voxel size, so the scale is the root
    // of the ratio: 40000 triangles for a target of 10000 give 2, hence about a quarter of the
    // triangles. A volume already below its target keeps scale 1.
    const float s = triangles < target ? 1.0f : std::sqrt(static_cast<float>(triangles) / static_cast<float>(target));

    const bool useCuda = SurfaceHooks::UseCUDA != nullptr && *SurfaceHooks::UseCUDA;
    if (SurfaceHooks::UseCUDA != nullptr) *SurfaceHooks::UseCUDA = false;
    const comms::cMat4 M = Transform * comms::cMat4().Scaling(s);
    const unsigned int id = CurVTree->AddSpace(M, "TempVolumetricSpace2897643");
    if (id != 0) {
        // The new volume is read as the last entry of the tree's list, so nothing may be added
        // between AddSpace and this line.
        VolumeObject* temp = (*CurVTree)[CurVTree->NValues - 1];
        temp->SetTransform(M);
        MergeToOtherVO(temp, 0);
        if (SurfaceHooks::TotalSmooth != nullptr) SurfaceHooks::TotalSmooth(*temp, 2);
        temp->LastPenPoint = LastPenPoint;
        if (PenFrameState::SymmetryMask != 0) {
            PenFrameState::SymmCenter = comms::cVec3::Zero;
            temp->Symmetry();
        }
        // The cells must be meshed before the export reads them, and DelSpace has to wait until
        // the export is done with temp.
        temp->UpdateMesh(false);
        temp->ToRawMesh(flag, true, mesh, comms::cMat4::Identity, false, 0);
        CurVTree->DelSpace(static_cast<int>(id));
    }
    CurVObj = this;
    if (SurfaceHooks::UseCUDA != nullptr) *SurfaceHooks::UseCUDA = useCuda;
    return true;
}
