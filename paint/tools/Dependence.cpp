// The pen's dependence modes and the per-stroke cache of vertex dependence weights. The cache is
// a chained hash of 20000 buckets over nodes taken from blocks of 200, shared by the worker
// threads of a stroke pass under a byte spin lock.
#include "paint/tools/Dependence.h"

#include "ClassEngine/containers/DynArray.h"
#include "paint/brush/GeneralPen.h"
#include "paint/brush/points/PaintPoint.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/mesh/SurfacePoints.h"
#include "paint/modificator/StrokePass.h"
#include "paint/texels/ModelPointsScope.h"
#include "paint/texels/TexelRecords.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>

namespace {

// A cached weight under its two-part key: K1 packs column and row, K2 is the face. Nodes are parts
// of a block and are never deleted singly.
struct DepNode {
    unsigned K1, K2;
    float Weight;
    DepNode* Next;
};

constexpr unsigned kBuckets = 20000;
constexpr int kBlock = 200;

// Blocks owns the memory, while Free and the bucket chains only point into it. Each node is either
// in Free or in one chain, and ClearDepHash relies on this count.
struct DependenceHashMap {
    DepNode* Buckets[kBuckets] = {};
    DynArray<DepNode*, 15> Blocks;
    DynArray<DepNode*, 15> Free;
};

DependenceHashMap DependenceHash;
std::atomic<unsigned char> DependenceMutex{0};

void Pause() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}

// Takes the lock: pauses 1, 2, 4, 8 and 16 times between the first attempts, then yields.
void Lock() {
    int spins = 1;
    for (;;) {
        // A failed exchange overwrites expected with the value it found, so it must be reset to 0
        // before each attempt. The acquire pairs with the release in Unlock, which makes the nodes
        // linked by the previous holder visible.
        unsigned char expected = 0;
        if (DependenceMutex.compare_exchange_weak(expected, 1, std::memory_order_acquire)) return;
        if (spins <= 16) {
            for (int i = 0; i < spins; ++i) Pause();
            spins *= 2;
        } else {
            std::this_thread::yield();
        }
    }
}

void Unlock() { DependenceMutex.store(0, std::memory_order_release); }

// The product may wrap, which is harmless because Find and Insert compute it alike. Keys 1 and 5
// give 123766, hence bucket 3766.
unsigned Bucket(unsigned k1, unsigned k2) { return (k1 * 123761u + k2) % kBuckets; }

// The caller holds the lock. On a miss the weight is left as it was, so the caller can go on
// computing from it.
bool Find(unsigned k1, unsigned k2, float& weight) {
    for (const DepNode* n = DependenceHash.Buckets[Bucket(k1, k2)]; n != nullptr; n = n->Next)
        if (n->K1 == k1 && n->K2 == k2) {
            weight = n->Weight;
            return true;
        }
    return false;
}

// The caller holds the lock. Keys are not checked for duplicates: two workers that both missed the
// same point each add a node, and the later one, at the head of the chain, is found first.
void Insert(unsigned k1, unsigned k2, float weight) {
    DependenceHashMap& h = DependenceHash;
    if (h.Free.NValues == 0) {
        auto* block = new DepNode[kBlock];
        h.Blocks.Add(block);
        // Filled backwards because nodes are taken from the end, so a new block is used from its
        // first node on.
        for (int i = kBlock - 1; i >= 0; --i) h.Free.Add(&block[i]);
    }
    DepNode* n = h.Free[h.Free.NValues - 1];
    h.Free.Del(h.Free.NValues - 1, 1);
    DepNode*& head = h.Buckets[Bucket(k1, k2)];
    *n = DepNode{k1, k2, weight, head};
    head = n;
}

// A colour word's blue, green and red as floats 0..255.
void BGR(unsigned c, float& b, float& g, float& r) {
    b = float(c & 0xFF);
    g = float((c >> 8) & 0xFF);
    r = float((c >> 16) & 0xFF);
}

// Height as a fraction of HeightScale: a scaled displacement of 1 at scale 2 gives 0.5. For a
// scale of zero or less the result is raised by 1, so an undisplaced point has height 1 instead of
// 0. The small term keeps a scale of 0 from dividing by zero.
float HeightOf(float along) {
    const float scale = GeneralPen::HeightScale;
    float h = along * PMS.Scale / (scale + 0.00001f);
    if (scale <= 0) h += 1;
    return h;
}

// What a mode reads of a point besides its colour.
struct PointFacts {
    unsigned Colour;
    bool HasStart;
    bool HasLayer;
    float StartOpacity;
    float Height;
    float Cavity;
};

// The factor of the mode, or false when the mode leaves the weight alone or sets it itself.
bool Factor(const PointFacts& p, float& weight, float& factor) {
    float b = 0, g = 0, r = 0;
    BGR(p.Colour, b, g, r);
    const float l = GeneralPen::AverageColorLevel;
    const float grey = (r + g + b) / 3;
    const float cs = GeneralPen::CavityScale;
    // Closeness to the pen colour: 1 for an equal colour, falling exponentially with distance. At
    // a distance of 50 with ColorDistance 49 it is about 0.37. The pen's x is compared with blue
    // and its z with red.
    auto distance = [&] {
        const comms::cVec4& pen = GeneralPen::Color;
        const float db = b - pen.x * 255, dg = g - pen.y * 255, dr = r - pen.z * 255;
        return std::exp(-std::sqrt(db * db + dg * dg + dr * dr) / (1 + GeneralPen::ColorDistance));
    };
    switch (GeneralPen::DepthOnColorDependence) {
        // Modes 1 to 8 measure how far a channel or the grey mean lies from the average level. Red
        // 192 against a level of 128 gives 0.5 in mode 1 and -0.5 in mode 2; the factor is not
        // clamped here, so it can be negative or exceed 1.
        case 1: factor = (r - l) / 128; return true;
        case 2: factor = (l - r) / 128; return true;
        case 3: factor = (g - l) / 128; return true;
        case 4: factor = (l - g) / 128; return true;
        case 5: factor = (b - l) / 128; return true;
        case 6: factor = (l - b) / 128; return true;
        case 7: factor = (grey - l) / 128; return true;
        case 8: factor = (l - grey) / 128; return true;
        case 9: factor = distance(); return true;
        case 10:
            if (!p.HasStart) return false;
            factor = 1 - distance();
            return true;
        case 11:
            if (!p.HasStart || !p.HasLayer) return false;
            factor = 1 - p.StartOpacity;
            return true;
        case 12:
        case 13: {
            const bool twelve = GeneralPen::DepthOnColorDependence == 12;
            if (!p.HasStart) {
                // Without a start record the point counts as undisplaced, matching HeightOf(0):
                // height 0 for a positive scale, otherwise 1. Mode 12 takes that height and mode
                // 13 its complement. The result replaces the weight instead of scaling it, hence
                // the false.
                weight = (GeneralPen::HeightScale > 0) == twelve ? 0.0f : 1.0f;
                return false;
            }
            const float h = p.Height;
            factor = twelve ? std::clamp(h, 0.0f, 1.0f) : (h < 0 ? 1 : h > 1 ? 0 : 1 - h);
            return true;
        }
        // Mode 14 responds to positive cavity values and mode 15 to negative ones; the opposite
        // sign clamps to 0.
        case 14: factor = std::clamp(p.Cavity * cs * cs / 3, 0.0f, 1.0f); return true;
        case 15: factor = std::clamp(-p.Cavity * cs * cs * cs / 3, 0.0f, 1.0f); return true;
        default: return false;
    }
}

bool KnownMode() { return GeneralPen::DepthOnColorDependence >= 1 && GeneralPen::DepthOnColorDependence <= 15; }

bool Cavity() { return GeneralPen::DepthOnColorDependence == 14 || GeneralPen::DepthOnColorDependence == 15; }

}  // namespace

void OperateDependence(float& weight, ModPointInfo& point) {
    if (point.Point == nullptr || !KnownMode()) return;
    // Column goes in the low 16 bits and row above it, so column 3 in row 2 gives 131075. Columns
    // must stay below 65536 to keep keys distinct.
    const unsigned k1 = unsigned(point.Column) + 65536u * unsigned(point.Row), k2 = unsigned(point.Face);
    if (EnableDepHash) {
        Lock();
        // A hit replaces the incoming weight with the stored result, so the factor is not applied
        // to the same point again while the cache lives. The lock is released before the
        // computation, so workers wait only for the lookup and the insertion.
        const bool found = Find(k1, k2, weight);
        Unlock();
        if (found) return;
    }
    const OneLayerPoint* s = point.Start;
    const PointFacts facts{point.Point->Color,
                           s != nullptr,
                           point.Layer != nullptr,
                           s != nullptr ? s->Opacity : 0,
                           s != nullptr ? HeightOf(comms::cVec3::Dot(point.Point->BaseN, s->Disp)) : 0,
                           Cavity() ? PMS.GetCavity(unsigned(point.Face), point.Column, point.Row) : 0};
    float factor = 1;
    if (Factor(facts, weight, factor)) weight *= factor;
    if (EnableDepHash) {
        Lock();
        Insert(k1, k2, weight);
        Unlock();
    }
}

// The texel counterpart uses no cache, so each call applies the factor anew. Unlike the vertex
// version it clamps the final weight to 0..1, which also turns the negative factors of modes 1 to
// 8 into 0.
void OperateDependence(float& weight, ModPointInfoPL& point) {
    if (point.Texel == nullptr || !KnownMode()) return;
    const OneLayerPoint2D* s = point.Start;
    const PointFacts facts{point.Texel->Color,
                           s != nullptr,
                           point.Layer != nullptr,
                           s != nullptr ? float(s->Color >> 24) / 255 : 0,
                           s != nullptr ? HeightOf(s->Depth) : 0,
                           Cavity() && point.Scope != nullptr ? point.Scope->GetCavity(point.TexX, point.TexY) : 0};
    float factor = 1;
    if (Factor(facts, weight, factor)) weight *= factor;
    weight = std::clamp(weight, 0.0f, 1.0f);
}

// Takes no lock, so no worker may be using the cache during the call.
void ClearDepHash() {
    DependenceHashMap& h = DependenceHash;
    // When every node is in Free nothing is cached, and the blocks are kept for reuse. This also
    // covers a cache that has no blocks yet.
    if (h.Free.NValues == h.Blocks.NValues * kBlock) return;
    for (int i = 0; i < h.Blocks.NValues; ++i) delete[] h.Blocks[i];
    h.Blocks.Clear();
    // Free and the buckets point into the deleted blocks, so both must be emptied before the next
    // lookup or insertion.
    h.Free.Clear();
    std::fill(std::begin(h.Buckets), std::end(h.Buckets), nullptr);
}
