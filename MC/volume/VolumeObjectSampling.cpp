// The voxel-to-world transform and every read of the density field: trilinear and edge
// sampling, gradient normals, exact voxel reads and writes, and sampling through all visible
// volumes.
#include "MC/volume/VolumeObject.h"

#include "MC/volume/EdgeSampling.h"
#include "MC/volume/VORenderQueue.h"
#include "MC/volume/VolumeHooks.h"

#include <algorithm>
#include <cmath>
#include <cstring>

DynArray<VORenderQueue, 15> VORenderQueue::LastVisTree;

namespace {

// Points of the unit ball, scaled by kSmoothRadius, averaged by the smoothed samplers.
constexpr float kSmoothOffsets[16][3] = {
    {-0.263f, 0.524f, 0.741f},  {-0.015f, -0.797f, -0.025f}, {-0.035f, -0.374f, -0.692f},
    {0.515f, -0.144f, -0.610f}, {-0.061f, -0.108f, -0.163f}, {0.080f, 0.913f, -0.357f},
    {-0.021f, -0.478f, 0.050f}, {0.037f, 0.141f, -0.427f},   {0.571f, 0.657f, -0.170f},
    {-0.858f, -0.331f, -0.161f}, {0.207f, -0.382f, 0.233f},  {0.062f, -0.060f, 0.808f},
    {0.427f, 0.021f, 0.854f},   {0.098f, 0.374f, 0.068f},    {-0.188f, -0.297f, -0.832f},
    {-0.556f, 0.343f, 0.682f}};
constexpr float kSmoothRadius = 1.3f;
// Where writes through `GetPreciseValueRef` go when no block can be had.
unsigned short g_ScratchSample = 0;

const comms::cVec3 kAxes[3] = {comms::cVec3(1, 0, 0), comms::cVec3(0, 1, 0), comms::cVec3(0, 0, 1)};

void FastNormalize(comms::cVec3& v) {
    const float s = v.LengthSq();
    if (s > 0) v *= FastInvSqrt(s);
}

using edgesampling::CellOf;

// A cache of the cell holding (cx, cy, cz) for exact reads; refilled through `fetch` on a miss.
// A shared uniform record is looked up again each time: a write may have given its cell a record
// of its own since.
template <class Fetch>
const VolumeCell* Cached(VOCellCash* cache, int cx, int cy, int cz, Fetch fetch) {
    if (cache == nullptr) return fetch();
    if (cache->x != cx || cache->y != cy || cache->z != cz || (cache->Cell != nullptr && cache->Cell->Shared)) {
        cache->x = cx;
        cache->y = cy;
        cache->z = cz;
        cache->Cell = fetch();
        cache->WriteCell = nullptr;
        cache->Writing = false;
    }
    return cache->Cell;
}

// The same for writes: only a cell that a write fetched (a record of its own) is taken again.
template <class Fetch>
VolumeCell* CachedForWrite(VOCellCash* cache, int cx, int cy, int cz, Fetch fetch) {
    if (cache == nullptr) return fetch();
    if (cache->x != cx || cache->y != cy || cache->z != cz || !cache->Writing) {
        cache->x = cx;
        cache->y = cy;
        cache->z = cz;
        cache->Cell = cache->WriteCell = fetch();
        cache->Writing = true;
    }
    return cache->WriteCell;
}

} // namespace

float FastInvSqrt(float s) {
    unsigned int bits;
    std::memcpy(&bits, &s, sizeof bits);
    bits = 0x5F3759DFu - (bits >> 1);
    float y;
    std::memcpy(&y, &bits, sizeof y);
    return y * (1.5f - 0.5f * s * y * y);
}

void VORenderQueue::TransformNrm(comms::cVec3& n) const {
    n.TransformNormal(M);
    FastNormalize(n);
}

void VORenderQueue::TransformNrmInv(comms::cVec3& n) const {
    n.TransformNormal(InvM);
    FastNormalize(n);
}

void VolumeObject::SetTransform(const comms::cMat4& m) {
    Transform = m;
    Scale = std::sqrt(m.m[0] * m.m[0] + m.m[4] * m.m[4] + m.m[8] * m.m[8]);
    // A singular matrix has no inverse; the previous inverse would be stale, so the identity
    // keeps world reads defined.
    if (!comms::cMat4::Invert(m, &InvTransform)) InvTransform = comms::cMat4::Identity;
}

void VolumeObject::TransformNrm(comms::cVec3& n) const {
    n.TransformNormal(Transform);
    FastNormalize(n);
}

void VolumeObject::TransformNrmInv(comms::cVec3& n) const {
    n.TransformNormal(InvTransform);
    FastNormalize(n);
}

void VolumeObject::GetVoTNB(comms::cVec3& t, comms::cVec3& n, comms::cVec3& b, bool flag) {
    using H = SurfaceFrameHooks;
    if (H::SymmMul == nullptr || H::LastNormal == nullptr || H::UpDir == nullptr || H::MovDir == nullptr ||
        H::GetTNB == nullptr) {
        t = n = b = comms::cVec3(0, 0, 0);
        return;
    }
    const comms::cVec3 symm = *H::SymmMul, last = *H::LastNormal, up = *H::UpDir, mov = *H::MovDir;
    auto mirror = [&symm](const comms::cVec3& v) { return comms::cVec3(v.x * symm.x, v.y * symm.y, v.z * symm.z); };
    *H::LastNormal = mirror(last);
    *H::UpDir = mirror(up);
    *H::MovDir = mirror(mov);
    *H::SymmMul = comms::cVec3(1, 1, 1);
    H::GetTNB(t, n, b, flag);
    TransformNrmInv(t);
    TransformNrmInv(n);
    TransformNrmInv(b);
    if (H::InvB != nullptr && *H::InvB) b = -b;
    *H::SymmMul = symm;
    *H::LastNormal = last;
    *H::UpDir = up;
    *H::MovDir = mov;
}

float VolumeObject::InterpInCell(const VolumeCell* cell, const comms::cVec3& p, int cx, int cy, int cz) const {
    if (cell == nullptr) return 0;
    const unsigned short* s = cell->FilledVox();
    if (s == nullptr) return cell->Uniform;
    const float span = static_cast<float>(cell->Edge - 1);
    const int c[3] = {cx, cy, cz};
    int i[3];
    float f[3];
    for (int a = 0; a < 3; ++a) {
        const float l = (p[a] * 0.125f - static_cast<float>(c[a])) * span;
        // Rounding can put l a hair outside [0, 8): keep the eight samples inside the block.
        i[a] = std::clamp(static_cast<int>(std::floor(l)), 0, kCellEdge - 2);
        f[a] = std::clamp(l - static_cast<float>(i[a]), 0.0f, 1.0f);
    }
    const int base = CellSampleIndex(i[0], i[1], i[2]);
    if (f[0] == 0 && f[1] == 0 && f[2] == 0) return s[base];
    constexpr int dy = kCellEdge, dz = kCellEdge * kCellEdge;
    float layer[2];
    for (int k = 0; k < 2; ++k) {
        const unsigned short* q = s + base + k * dz;
        const float s00 = q[0], s10 = q[1], s01 = q[dy], s11 = q[dy + 1];
        layer[k] = s00 + f[0] * (s10 - s00) + f[1] * (s01 - s00) + f[0] * f[1] * (s11 - s10 - s01 + s00);
    }
    return layer[0] + (layer[1] - layer[0]) * f[2];
}

float VolumeObject::GetInterpValue(comms::cVec3 p, bool preEdit) {
    const int cx = CellOf(p.x), cy = CellOf(p.y), cz = CellOf(p.z);
    return InterpInCell(SampleCell(cx, cy, cz, preEdit), p, cx, cy, cz);
}

float VolumeObject::GetCInterpValue(comms::cVec3 p, bool preEdit, VOCellCash* cache) {
    const int cx = CellOf(p.x), cy = CellOf(p.y), cz = CellOf(p.z);
    const VolumeCell* cell = Cached(cache, cx, cy, cz, [&] { return SampleCell(cx, cy, cz, preEdit); });
    return InterpInCell(cell, p, cx, cy, cz);
}

comms::cVec3 VolumeObject::GetInterpPreciseNormal(comms::cVec3 p, float step) {
    comms::cVec3 g;
    for (int a = 0; a < 3; ++a) {
        const comms::cVec3 d = kAxes[a] * step;
        g[a] = GetInterpValue(p + d, true) - GetInterpValue(p - d, true);
    }
    FastNormalize(g);
    return g;
}

comms::cVec3 VolumeObject::GetInterpNormal(comms::cVec3 p, bool) { return GetInterpPreciseNormal(p, 1); }

float VolumeObject::GetInterpEdgeValue(comms::cVec3 p, VOCellCash* cache) {
    const int c[3] = {CellOf(p.x), CellOf(p.y), CellOf(p.z)};
    const VolumeCell* cell = Cached(cache, c[0], c[1], c[2], [&] { return FindEdgeCell(c[0], c[1], c[2]); });
    return edgesampling::ValueInCell(cell, p, c);
}

comms::cVec3 VolumeObject::GetInterpEdgeNormal(comms::cVec3 p, bool) {
    VOCellCash cache;
    return edgesampling::Normal(p, [&](const comms::cVec3& q) { return GetInterpEdgeValue(q, &cache); });
}

namespace {

// The sampling point of world point w in the voxel space of one visible copy.
comms::cVec3 InCopy(const VORenderQueue& entry, const comms::cVec3& w) {
    comms::cVec3 p = w;
    entry.TransformPtInv(p);
    return p;
}

// The last drawn queue gives the copies and their placements; a volume hidden since (or for the
// length of an edit that must not see its own material) is left out by its flag.
bool Shown(const VORenderQueue& entry) { return entry.Volume != nullptr && entry.Volume->Visible; }

} // namespace

float VolumeObject::GetInterpValueThrough(comms::cVec3 w, bool preEdit) {
    float best = 0;
    for (int e = 0; e < VORenderQueue::LastVisTree.NValues; ++e) {
        const VORenderQueue& entry = VORenderQueue::LastVisTree[e];
        if (!Shown(entry)) continue;
        comms::cVec3 p = InCopy(entry, w);
        float v = 0;
        if (!entry.Volume->SurfMode) {
            v = entry.Volume->GetInterpValue(p, preEdit);
        } else if (VolumeObject* estimate = entry.Volume->Estimate) {
            estimate->TransformPt(p);
            v = estimate->GetInterpValue(p, preEdit);
        }
        best = std::max(best, v);
    }
    return best;
}

float VolumeObject::GetInterpValueSmThrough(comms::cVec3 w) {
    float sum = 0;
    for (const float(&o)[3] : kSmoothOffsets) {
        const comms::cVec3 offset = comms::cVec3(o[0], o[1], o[2]) * kSmoothRadius;
        float h = 0;
        for (int e = 0; e < VORenderQueue::LastVisTree.NValues; ++e) {
            const VORenderQueue& entry = VORenderQueue::LastVisTree[e];
            if (!Shown(entry)) continue;
            h = std::max(h, entry.Volume->GetInterpValue(InCopy(entry, w) + offset, true));
        }
        sum += h;
    }
    return sum / 16;
}

comms::cVec3 VolumeObject::GetInterpNormalThrough(comms::cVec3 w, float) {
    comms::cVec3 sum(0, 0, 0);
    for (int e = 0; e < VORenderQueue::LastVisTree.NValues; ++e) {
        const VORenderQueue& entry = VORenderQueue::LastVisTree[e];
        if (!Shown(entry)) continue;
        const comms::cVec3 p = InCopy(entry, w);
        const float v = entry.Volume->GetInterpValue(p, false) / 32768.0f;
        if (v <= 0) continue;
        comms::cVec3 n = entry.Volume->GetInterpNormal(p);
        entry.TransformNrm(n);
        // A steep weight lets the volume that is most inside decide the normal.
        sum += n * std::pow(v, 64.0f);
    }
    FastNormalize(sum);
    return sum;
}

comms::cVec3 VolumeObject::GetInterpNormalSmThrough(comms::cVec3 w, float step) {
    comms::cVec3 g;
    for (int a = 0; a < 3; ++a) {
        const comms::cVec3 d = kAxes[a] * step;
        g[a] = GetInterpValueSmThrough(w + d) - GetInterpValueSmThrough(w - d);
    }
    FastNormalize(g);
    return g;
}

unsigned short VolumeObject::GetPreciseValue(int x, int y, int z, VOCellCash* cache, bool preEdit) {
    const int cx = x >> 3, cy = y >> 3, cz = z >> 3;
    const VolumeCell* cell = Cached(cache, cx, cy, cz, [&] { return SampleCell(cx, cy, cz, preEdit); });
    if (cell == nullptr) return 0;
    const unsigned short* s = cell->FilledVox();
    return s != nullptr ? s[CellSampleIndex(x & 7, y & 7, z & 7)] : cell->Uniform;
}

VolumeCell* VolumeObject::PrepareWriteCell(int cx, int cy, int cz, bool backup) {
    VolumeCell* cell = GetCell(cx, cy, cz, true, backup, false);
    if (cell == nullptr) return nullptr;
    MarkDirtyCell(cx, cy, cz, false);
    // A block still waiting for its fill would lose the write at the next fill.
    if (cell->FilledVox() == nullptr) cell->Explicit(3, false);
    return cell;
}

unsigned short& VolumeObject::GetPreciseValueRef(int x, int y, int z, VOCellCash* cache) {
    const int cx = x >> 3, cy = y >> 3, cz = z >> 3;
    VolumeCell* cell = CachedForWrite(cache, cx, cy, cz, [&] { return PrepareWriteCell(cx, cy, cz, false); });
    if (cell == nullptr || cell->FilledVox() == nullptr) return g_ScratchSample;
    return cell->Vox[CellSampleIndex(x & 7, y & 7, z & 7)];
}

void VolumeObject::SetPreciseValue(int x, int y, int z, unsigned short v, VOCellCash* cache) {
    const int cx = x >> 3, cy = y >> 3, cz = z >> 3;
    const int l[3] = {x & 7, y & 7, z & 7};
    VolumeCell* cell = CachedForWrite(cache, cx, cy, cz, [&] { return PrepareWriteCell(cx, cy, cz, true); });
    if (cell != nullptr && cell->FilledVox() != nullptr) cell->Vox[CellSampleIndex(l[0], l[1], l[2])] = v;
    // The voxel is also sample 8 of the previous cell on every axis where it is sample 0.
    for (int d = 1; d < 8; ++d) {
        const int dx = d & 1, dy = (d >> 1) & 1, dz = (d >> 2) & 1;
        if ((dx && l[0] != 0) || (dy && l[1] != 0) || (dz && l[2] != 0)) continue;
        VolumeCell* copy = PrepareWriteCell(cx - dx, cy - dy, cz - dz, true);
        if (copy != nullptr && copy->FilledVox() != nullptr) {
            copy->Vox[CellSampleIndex(l[0] + 8 * dx, l[1] + 8 * dy, l[2] + 8 * dz)] = v;
        }
    }
}

float GetIFloat(float* grid, int w, int h, float u, float v) {
    if (grid == nullptr || w <= 0 || h <= 0 || !(u >= 0 && u < 1) || !(v >= 0 && v < 1)) return 0;
    const float su = w * u, sv = h * v;
    const int col = std::min(static_cast<int>(std::floor(su)), w - 1);
    const int row = std::min(static_cast<int>(std::floor(sv)), h - 1);
    const float fu = su - std::floor(su), fv = sv - std::floor(sv);
    // The right and lower neighbours of the last column and row are the edge itself.
    const int right = col + 1 < w ? 1 : 0;
    const int down = row + 1 < h ? w : 0;
    const float* g = grid + col + w * row;
    return g[0] * (1 - fu - fv + fu * fv) + g[right] * (fu - fu * fv) + g[down] * (fv - fu * fv) +
           g[right + down] * fu * fv;
}
