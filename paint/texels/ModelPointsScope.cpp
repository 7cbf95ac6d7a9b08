// The texel store's life cycle, its block pools and its cursor lookups.
#include "paint/texels/ModelPointsScope.h"

#include "framework/render/IRenderSystem.h"
#include "paint/mesh/PolyMesh.h"

#include <cstring>

// Both pools are shared by all stores, so a block can be allocated or freed without naming a
// store. Their block sizes are set in the constructor, which therefore has to run before the first
// allocation.
std_OnePoolType ModelPointsScope::MapQuadAllocator;
std_OnePoolType ModelPointsScope::LayerQuadAllocator;
comms::cSpinLock ModelPointsScope::_allocmq_mtx, ModelPointsScope::_alloclq_mtx, ModelPointsScope::gqr1,
    ModelPointsScope::gqr2, ModelPointsScope::gqr3, ModelPointsScope::mut1, ModelPointsScope::spm[kOwnerLocks];
uni_hash<ReUVRecord, tri_DWORD, ModelPointsScope::kReUVMinBuckets, 512> ModelPointsScope::ReUVHash;

ModelPointsScope::ModelPointsScope() {
    MapQuadAllocator.SetQuantSize2(int(sizeof(MapQuad)));
    LayerQuadAllocator.SetQuantSize2(int(sizeof(LayerQuad)));
}

ModelPointsScope::~ModelPointsScope() {
    if (ColorRT != -1) IRS->DeleteTexture(ColorRT);
    if (NormalRT != -1) IRS->DeleteTexture(NormalRT);
    hash_context ctx;
    // The blocks are returned before the pools are cleaned up. FreeMQ takes the pool locks itself,
    // so neither lock may be held during this loop.
    Quads.start_scan(ctx);
    while (MapQuad** q = Quads.next(ctx)) FreeMQ(*q);
    {
        comms::cSpinLockGuard g(_allocmq_mtx);
        MapQuadAllocator.KillDirtyGarbage();
    }
    comms::cSpinLockGuard g(_alloclq_mtx);
    LayerQuadAllocator.KillDirtyGarbage();
}

void ModelPointsScope::CreateTextures(int w, int h) {
    Width = w;
    Height = h;
    ColorRT = IRS->AddRenderTargetRGBA(w, h, true);
    NormalRT = IRS->AddRenderTargetRGBA(w, h, true);
    // A target that could not be made keeps the id -1 and is skipped here, just as the destructor
    // skips it.
    for (int rt : {ColorRT, NormalRT}) {
        if (rt == -1) continue;
        IRS->PushRenderTarget(rt);
        IRS->ClearDevice();
        IRS->PopRenderTarget();
    }
}

MapQuad* ModelPointsScope::AllocMQ() {
    comms::cSpinLockGuard g(_allocmq_mtx);
    return reinterpret_cast<MapQuad*>(MapQuadAllocator.Allocate());
}

LayerQuad* ModelPointsScope::AllocLQ() {
    comms::cSpinLockGuard g(_alloclq_mtx);
    return reinterpret_cast<LayerQuad*>(LayerQuadAllocator.Allocate());
}

void ModelPointsScope::FreeMQ(MapQuad* q) {
    if (q == nullptr) return;
    // Release runs before the block lock is taken, as it goes through FreeLQ and its own lock. The
    // two pool locks are thus not nested.
    q->Release();
    comms::cSpinLockGuard g(_allocmq_mtx);
    MapQuadAllocator.Free(q);
}

void ModelPointsScope::FreeLQ(LayerQuad* q) {
    comms::cSpinLockGuard g(_alloclq_mtx);
    LayerQuadAllocator.Free(q);
}

MapQuad* ModelPointsScope::CreateQuad(bi_DWORD key) {
    MapQuad* q = AllocMQ();
    // Zero filling stands in for a constructor: it makes the pointers null and the lists empty,
    // which Lookup and Release depend on.
    std::memset(static_cast<void*>(q), 0, sizeof(MapQuad));
    Quads.add(key, q);
    return q;
}

MapQuad* ModelPointsScope::FindQuad(int qx, int qy) {
    // The lookup does not create anything, and the key is used as given: qx and qy are block
    // numbers, not texel coordinates, and are not wrapped here.
    MapQuad** q = Quads.get(bi_DWORD{unsigned(qx), unsigned(qy)}, 0, false);
    return q != nullptr ? *q : nullptr;
}

void ModelPointsScope::MarkQuad(bi_DWORD key, MapQuad* q) {
    // add_once keeps one entry per key however often a block is marked.
    DirtySet.add_once(key, 1u);
    q->Dirty = 1;
}

int lim(int a, int b) {
    if (b <= 0) return 0;
    // The remainder in C++ takes the sign of a, so negative results are shifted up: lim(-3, 1024)
    // is 1021, and lim(1030, 1024) is 6.
    const int r = a % b;
    return r < 0 ? r + b : r;
}

int ModelPointsScope::WrapX(int x) const { return lim(x, Width); }
int ModelPointsScope::WrapY(int y) const { return lim(y, Height); }

OneLayerInfo* ModelPointsScope::LayerOf(int layerID) { return Mesh != nullptr ? Mesh->GetLayer(layerID) : nullptr; }

ModelPointsScope* ModelPointsScope::StoreOfFace(PolyMesh* mesh, int face) {
    // A face number out of range gives null instead of reading past Faces.
    if (mesh == nullptr || face < 0 || face >= mesh->Faces.NValues) return nullptr;
    return mesh->GetMPS(mesh->Faces[face].RTIdx);
}

namespace {

// Takes a lock only on the worker-thread path.
template <bool MT>
struct MaybeLock {
    explicit MaybeLock(comms::cSpinLock& l) : lock(l) {
        if (MT) lock.Lock();
    }
    ~MaybeLock() {
        if (MT) lock.Unlock();
    }
    MaybeLock(const MaybeLock&) = delete;
    MaybeLock& operator=(const MaybeLock&) = delete;
    comms::cSpinLock& lock;
};

} // namespace

// Flags: `create` makes a missing block; `markDirty` puts the block into `DirtySet`; `forWrite`
// prepares a paint write (current layer block when also creating, the stroke backup of the
// current layer block and the freeze snapshot, each made once per stroke).
template <bool MT>
bool ModelPointsScope::Lookup(MapQuadRef& ref, int x, int y, bool create, bool markDirty, bool forWrite) {
    // A store without size has no texels to wrap into, so the cursor is emptied and the call
    // fails.
    if (Width <= 0 || Height <= 0) {
        ref.Quad = nullptr;
        ref.LayerBlock = nullptr;
        return false;
    }
    x = WrapX(x);
    y = WrapY(y);
    // Wrapped coordinates are not negative, so shift and mask split them cleanly. In a store 1024
    // wide and high, x = -3 and y = 20 wrap to 1021 and 20, which gives block (63, 1), LX 13, LY 4
    // and Index 77.
    const int qx = x >> 4, qy = y >> 4;
    // The cursor remembers its block, and the flags take effect only on entering another one. A
    // caller that moves texel by texel pays for one hash lookup per block, but must pass the flags
    // it needs on the first call there.
    if (qx != ref.QX || qy != ref.QY) {
        const bi_DWORD key{unsigned(qx), unsigned(qy)};
        {
            // Search and creation share one lock, so two workers cannot both miss a key and add it
            // twice.
            MaybeLock<MT> g(gqr1);
            MapQuad** found = Quads.get(key, 0, false);
            ref.Quad = found != nullptr ? *found : (create ? CreateQuad(key) : nullptr);
        }
        ref.QX = qx;
        ref.QY = qy;
        MapQuad* q = ref.Quad;
        if (q != nullptr) {
            if (markDirty) {
                MaybeLock<MT> g(gqr2);
                DirtySet.add_once(key, 1u);
            }
            if (forWrite) {
                MaybeLock<MT> g(gqr3);
                // AddLayerRef sets CurrentBlock itself when the layer it adds is the current one,
                // so its result is not needed here.
                if (create && q->CurrentBlock == nullptr && Mesh != nullptr) {
                    q->AddLayerRef(Mesh, Mesh->GetLayer(Mesh->CurrLayer));
                }
                if (q->CurrentBlock != nullptr) {
                    // Taken only while there is none, so the backup keeps the values from before
                    // the first write and later writes do not replace it.
                    if (q->StrokeBackup == nullptr) {
                        LayerQuad* copy = AllocLQ();
                        std::memcpy(static_cast<void*>(copy), q->CurrentBlock, sizeof(LayerQuad));
                        q->StrokeBackup = copy;
                    }
                    BackupMade = true;
                }
                if (q->FreezeSnapshot == nullptr) {
                    unsigned short* snap = new unsigned short[kQuadTexels];
                    // Only the freeze value of each texel is kept, in the same order as Index.
                    for (int i = 0; i < kQuadTexels; ++i) snap[i] = q->Summ[i].Freeze;
                    q->FreezeSnapshot = snap;
                }
            }
        }
        // Looked up after the write preparation, so a layer block just created above is found too.
        ref.LayerBlock = ref.LayerToFind != -1 && q != nullptr ? q->FindLayer(ref.LayerToFind) : nullptr;
    }
    // The position inside the block is refreshed on each call, including those that stay in the
    // same block.
    ref.LX = x & 15;
    ref.LY = y & 15;
    ref.Index = (ref.LY << 4) | ref.LX;
    return ref.Quad != nullptr;
}

bool ModelPointsScope::GetQuadRef(MapQuadRef& ref, int x, int y, bool create, bool markDirty, bool forWrite) {
    // Both public calls share one body; the template argument alone decides whether the spin locks
    // are taken.
    return Lookup<false>(ref, x, y, create, markDirty, forWrite);
}

bool ModelPointsScope::GetQuadRefMT(MapQuadRef& ref, int x, int y, bool create, bool markDirty, bool forWrite) {
    return Lookup<true>(ref, x, y, create, markDirty, forWrite);
}
