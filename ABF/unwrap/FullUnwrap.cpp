// The whole-model unwrap of an imported paint mesh: a temporary retopology copy is cut into
// islands by face direction, projected and packed, and its UVs become the mesh's one UV set.
#include "ABF/unwrap/FullUnwrap.h"

#include "ABF/unwrap/DirectionSeams.h"
#include "paint/mesh/PolyMesh.h"
#include "retopo/mesh/ClusteredMesh.h"

#include <algorithm>
#include <memory>
#include <string>

// Works on a throwaway copy of the mesh, so smoothing and seam cutting touch only that copy, and
// the UVs reach `mesh` through `ApplyUVtoPMS`. After that the old UV sets and render targets are
// replaced by one of each, which every material and face is then pointed at. A null mesh is left
// alone.
void PerformFullUnwrap(PolyMesh* mesh, bool smooth, float aspect) {
    if (mesh == nullptr) return;
    auto retopo = std::make_unique<ClusteredMesh>();
    retopo->CreateFromPMS(mesh, false);
    retopo->UVAspectRatio = aspect;
    // Copied into a string of its own, since the set that holds the text is dropped before the
    // name is used again.
    const std::string name =
        mesh->UVSets.NValues > 0 && mesh->UVSets[0] != nullptr ? mesh->UVSets[0]->Name.GetText() : "Default";
    if (smooth) {
        retopo->SmoothWithCC();
        retopo->CalcFacesNormals();
    }
    retopo->SeamEdges.reset();
    // Walks the island records to delete their previews, so it must run while `Clusters.NValues`
    // still counts them.
    retopo->KillClustersPreview();
    retopo->FixedClusters = 0;
    retopo->ClearClusters();
    retopo->Clusters.NValues = 0;
    const std::vector<int> directionClass = AutoEdgesByDirection(*retopo, true);
    UnwrapDirectly(*retopo, directionClass);
    retopo->ApplyUVtoPMS(mesh);
    retopo.reset();

    for (int i = 0; i < mesh->UVVerts.NValues; ++i) {
        VertexUV& c = mesh->UVVerts[i];
        c.U0 = c.u;
        c.V0 = c.v;
    }
    // The size grows per axis to the largest target: 1024x1024 with targets of 2048x1024 and
    // 512x2048 gives 2048x2048. This has to precede the reset that empties the list.
    for (int t = 0; t < mesh->RenderTargets.NValues; ++t) {
        const MRenderTarget* rt = mesh->RenderTargets[t];
        if (rt == nullptr) continue;
        mesh->TexWidth = std::max(mesh->TexWidth, rt->rtSizeX);
        mesh->TexHeight = std::max(mesh->TexHeight, rt->rtSizeY);
    }
    mesh->UVSets.reset_class(static_cast<BaseClass*>(&mesh->UVSets));
    mesh->RenderTargets.reset_class(static_cast<BaseClass*>(&mesh->RenderTargets));
    auto* set = new RTUVSet;
    set->Name.Assign(name.c_str());
    set->uvTexSizeX = mesh->TexWidth;
    set->uvTexSizeY = mesh->TexHeight;
    for (int m = 0; m < mesh->Materials.NValues; ++m) {
        auto* entry = new OneMtlInUVSet;
        entry->MtlIndex = m;
        set->MtlsList.Add(entry);
    }
    mesh->UVSets.Add(set);
    auto* target = new MRenderTarget;
    target->Name.Assign(name.c_str());
    target->ColorTexture = target->NormalTexture = -1;
    target->Store = nullptr;
    target->rtSizeX = mesh->TexWidth;
    target->rtSizeY = mesh->TexHeight;
    mesh->RenderTargets.Add(target);
    // Index 0 is the only valid one now; a face left with an older index would point past the
    // single entry.
    for (int f = 0; f < mesh->Faces.NValues; ++f) {
        mesh->Faces[f].UVSetIdx = 0;
        mesh->Faces[f].RTIdx = 0;
    }
    mesh->UVSetStore.Free();
}
