// The visibility rules that picking, loops and selection share: which vertices of the current
// layer and UV set show, and whether an edge belongs to a shown face.
#include "retopo/mesh/ClusteredMesh.h"

#include "paint/mesh/PolyMesh.h"
#include "retopo/mesh/MeshRings.h"

#include <tbb/blocked_range.h>
#include <tbb/enumerable_thread_specific.h>
#include <tbb/parallel_for.h>

#include <atomic>
#include <vector>

void ClusteredMesh::UpdatePosVisibility() {
    VisibleVerts.clear();
    // The faces are read in parallel and their vertices marked afterwards (the bits do not
    // depend on the order they are set in).
    const int verts = Verts.NValues;
    std::vector<std::atomic<unsigned char>> shown(static_cast<size_t>(verts));
    tbb::enumerable_thread_specific<std::vector<int>> outside;  // corners naming no vertex slot
    tbb::parallel_for(tbb::blocked_range<int>(0, Faces.NValues, 1024), [&](const tbb::blocked_range<int>& range) {
        hash_context ctx;
        for (int f = range.begin(); f < range.end(); ++f) {
            const MeshFaceInfo& info = Faces[f];
            if (info.UVSet != CurUVSet || !info.Visible || info.Group != CurGroup) continue;
            FaceVerts.start_scan(unsigned(f), ctx);
            while (unsigned int* v = FaceVerts.next(ctx)) {
                if (*v < unsigned(verts)) shown[*v].store(1, std::memory_order_relaxed);
                else outside.local().push_back(int(*v));
            }
        }
    });
    for (int v = 0; v < verts; ++v) {
        if (shown[size_t(v)].load(std::memory_order_relaxed) != 0) VisibleVerts.set(v, true);
    }
    for (const std::vector<int>& list : outside) {
        for (int v : list) VisibleVerts.set(v, true);
    }
    for (int i = 0; i < LoneVerts.NValues; ++i) VisibleVerts.set(int(LoneVerts[i]), true);
    int out = 0;
    for (int i = 0; i < SelVerts.NValues; ++i) {
        if (!VisibleVerts.get(int(SelVerts[i]))) continue;
        if (i < SelVertWeights.NValues && out < SelVertWeights.NValues) SelVertWeights[out] = SelVertWeights[i];
        SelVerts[out++] = SelVerts[i];
    }
    SelVerts.NValues = out;
    if (SelVertWeights.NValues > out) SelVertWeights.NValues = out;
    if (!RetopoMode) return;
    out = 0;
    for (int i = 0; i < SelFaces.NValues; ++i) {
        const unsigned int f = SelFaces[i];
        if (f < unsigned(Faces.NValues) && Faces[int(f)].Visible) SelFaces[out++] = f;
    }
    SelFaces.NValues = out;
}

bool ClusteredMesh::GetEdgeVisibility(unsigned int a, unsigned int b) {
    hash_context ctx;
    EdgeFaces.start_scan(EdgeKey(a, b), ctx);
    while (unsigned int* f = EdgeFaces.next(ctx)) {
        if (*f >= unsigned(Faces.NValues) || Faces[int(*f)].UVSet != CurUVSet) continue;
        if (RetopoMode) {
            if (Faces[int(*f)].Visible) return true;
        } else if (*f < unsigned(PMS.Faces.NValues) && PMS.Faces[int(*f)].Visible) {
            return true;
        }
    }
    return false;
}
