// Resampling the paint of one texel store into another: the same UV layout samples the old store
// at each new texel's centre; a new layout carries each texel through its triangle's old UVs.
#include "paint/texels/ModelPointsScope.h"
#include "paint/texels/TexelStoreWalk.h"

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>

#include <algorithm>
#include <vector>

namespace mpsRsz {
// Inputs shared by the parallel passes, since ForEachRange takes a plain function that cannot
// capture. ResizeTo fills them before the loops start and the workers only read them, so two
// resizes must not run at once.
ModelPointsScope* Dest = nullptr;
ModelPointsScope* Cur = nullptr;
PolyMesh* M = nullptr;
struct Item {
    int BX, BY;
    MapQuad* Quad;
};
DynArray<Item, 32> Items;

void Project(int i);
void Project2(int face);
} // namespace mpsRsz

namespace {

using texelwalk::CornerUV;
using texelwalk::FaceRing;

// f(k, key) for every fan triangle (corner 0, k - 1, k) of the ring, the closing one included.
template <class F>
void ForEachFanTriangle(PolyMesh* mesh, const std::vector<unsigned>& ring, F&& f) {
    // For corners A B C D the ring is A B C D A, which gives ABC, ACD and the closing ADA. The key
    // uses position indices, not corner numbers, so a triangle can be found again after its UVs
    // have changed.
    for (size_t k = 2; k < ring.size(); ++k) {
        const tri_DWORD key{mesh->UVVerts[int(ring[0])].PosIndex, mesh->UVVerts[int(ring[k - 1])].PosIndex,
                            mesh->UVVerts[int(ring[k])].PosIndex};
        f(k, key);
    }
}

void ForEachRange(int n, void (*body)(int)) {
    tbb::parallel_for(tbb::blocked_range<int>(0, n), [body](const tbb::blocked_range<int>& r) {
        for (int i = r.begin(); i != r.end(); ++i) body(i);
    });
}

} // namespace

// Resamples one destination block under an unchanged layout, reading Cur at the texel's own u, v.
// The paint goes only into the item's own block, which lets the blocks run in parallel.
void mpsRsz::Project(int i) {
    const Item item = Items[i];
    ModelPointsScope& dest = *Dest;
    for (int l = 0; l < M->Layers.NValues; ++l) {
        OneLayerInfo* layer = M->Layers[l];
        LayerQuad* block = nullptr;
        for (int r = 0; r < 16; ++r) {
            for (int c = 0; c < 16; ++c) {
                // The added half puts the sample at the texel centre: block 2, column 3 of a store
                // 64 wide gives (35 + 0.5) / 64 = 0.5546875.
                const float u = (float(16 * item.BX + c) + 0.5f) / float(dest.Width);
                const float v = (float(16 * item.BY + r) + 0.5f) / float(dest.Height);
                if (!Cur->CheckLayerPresence(u, v, layer->LayerID, false)) continue;
                // The layer block is requested only at the first texel with source paint, so a
                // layer absent from this area gets no block here.
                if (block == nullptr) block = item.Quad->GetLayerRefMT(M, layer, true);
                if (block == nullptr) continue;
                Cur->GetInterpLayer(u, v, layer->LayerID, &block->Points[r * 16 + c], false);
            }
        }
    }
    item.Quad->Dirty = 1;
}

// Finds each texel's place in a triangle of the new layout and reads the old paint at the same
// place in that triangle's old UVs. Triangles without a record are left out, and a face with none
// receives no paint.
void mpsRsz::Project2(int face) {
    ModelPointsScope& dest = *Dest;
    if (ModelPointsScope::StoreOfFace(M, face) != Dest) return;
    struct Pair {
        comms::cVec2 Old[3], New[3];
        ModelPointsScope* Store;
    };
    std::vector<Pair> pairs;
    const std::vector<unsigned> ring = FaceRing(M, face);
    ForEachFanTriangle(M, ring, [&](size_t k, const tri_DWORD& key) {
        const ReUVRecord* rec = ModelPointsScope::ReUVHash.get(key, 0, false);
        if (rec == nullptr) return;
        Pair p{};
        for (int j = 0; j < 3; ++j) p.Old[j] = comms::cVec2(rec->U[j], rec->V[j]);
        p.New[0] = CornerUV(M, ring[0]);
        p.New[1] = CornerUV(M, ring[k - 1]);
        p.New[2] = CornerUV(M, ring[k]);
        p.Store = rec->Store;
        pairs.push_back(p);
    });
    ShortPtArray* list = M->Faces[face].PtArray;
    if (pairs.empty() || list == nullptr) return;
    MapQuadRef ref;
    for (int i = 0; i < list->Count; ++i) {
        const ShortPoint& pt = list->Points()[i];
        const comms::cVec2 p((float(pt.X) + 0.5f) / float(dest.Width), (float(pt.Y) + 0.5f) / float(dest.Height));
        const Pair* best = nullptr;
        comms::cVec3 bestST;
        for (const Pair& pr : pairs) {
            const comms::cVec3 st = getuv(p, pr.New[0], pr.New[1], pr.New[2]);
            // The smallest z wins, and the strict comparison keeps the earlier triangle on a tie.
            // pairs is not empty here, so best is set after the loop.
            if (best == nullptr || st.z < bestST.z) best = &pr, bestST = st;
        }
        if (!dest.GetQuadRefMT(ref, pt.X, pt.Y, true, true, false)) continue;
        const float s = bestST.x, t = bestST.y;
        // The weights found in the new triangle are applied to the old corners: old u values 0.2,
        // 0.6, 0.4 with s = 0.25, t = 0.5 give 0.2 + 0.1 + 0.1 = 0.4.
        const float qu = best->Old[0].x + s * (best->Old[1].x - best->Old[0].x) + t * (best->Old[2].x - best->Old[0].x);
        const float qv = best->Old[0].y + s * (best->Old[1].y - best->Old[0].y) + t * (best->Old[2].y - best->Old[0].y);
        for (int l = 0; l < M->Layers.NValues; ++l) {
            OneLayerInfo* layer = M->Layers[l];
            // The source is the store recorded with the triangle, which need not be Cur.
            if (!best->Store->CheckLayerPresence(qu, qv, layer->LayerID, false)) continue;
            LayerQuad* block = ref.Quad->GetLayerRefMT(M, layer, true);
            if (block != nullptr) best->Store->GetInterpLayer(qu, qv, layer->LayerID, &block->Points[ref.Index], false);
        }
    }
}

// Has to run while the mesh still carries its old UVs. The records hold bare store pointers, so
// those stores must outlive the ResizeTo that reads them.
void ModelPointsScope::CreateRUvHash(PolyMesh* mesh) {
    ReUVHash.reset();
    // A face of n corners adds n - 2 triangles: a chain per corner keeps every lookup short
    // however large the mesh (the table is never rehashed, and the chain order is the same for
    // every bucket count).
    ReUVHash.NBuckets = std::max(kReUVMinBuckets, mesh->UVVerts.NValues | 1);
    for (int f = 0; f < mesh->Faces.NValues; ++f) {
        ModelPointsScope* store = StoreOfFace(mesh, f);
        if (store == nullptr) continue;
        const std::vector<unsigned> ring = FaceRing(mesh, f);
        ForEachFanTriangle(mesh, ring, [&](size_t k, const tri_DWORD& key) {
            const unsigned corners[3] = {ring[0], ring[k - 1], ring[k]};
            ReUVRecord rec{};
            for (int j = 0; j < 3; ++j) {
                const comms::cVec2 uv = CornerUV(mesh, corners[j]);
                rec.U[j] = uv.x;
                rec.V[j] = uv.y;
            }
            rec.Store = store;
            ReUVHash.add(key, rec);
        });
    }
}

// The content of ReUVHash chooses the method: empty means the layout is unchanged and blocks are
// resampled directly, while a single record is enough to select the pass over faces.
void ModelPointsScope::ResizeTo(ModelPointsScope* dest) {
    if (dest == nullptr || dest->Width <= 0 || dest->Height <= 0) return;
    mpsRsz::Dest = dest;
    mpsRsz::Cur = this;
    mpsRsz::M = dest->Mesh != nullptr ? dest->Mesh : Mesh;
    if (mpsRsz::M == nullptr) return;
    hash_context probe;
    ReUVHash.start_scan(probe);
    if (ReUVHash.next(probe) == nullptr) {
        mpsRsz::Items.Clear();
        // The blocks are listed first because the hash walk is sequential and the parallel loop
        // needs an index. Only blocks that dest already has are visited.
        texelwalk::ForEachQuad(*dest, [](const bi_DWORD& key, MapQuad* q) {
            mpsRsz::Items.Add(mpsRsz::Item{int(key.a), int(key.b), q});
        });
        ForEachRange(mpsRsz::Items.NValues, mpsRsz::Project);
        mpsRsz::Items.Clear();
        return;
    }
    ForEachRange(mpsRsz::M->Faces.NValues, mpsRsz::Project2);
    // Project2 does not set Dirty, unlike Project, so the blocks are flagged here once the loop
    // has finished.
    texelwalk::ForEachQuad(*dest, [&](const bi_DWORD& key, MapQuad* q) {
        q->Dirty = 1;
        DirtySet.add_once(key, 1u);
    });
}
