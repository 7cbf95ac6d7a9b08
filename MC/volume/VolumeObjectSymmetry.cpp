// Whole-volume copies without a pen stroke: the symmetry command, plain and mirrored copies into
// another volume, the exchange of two cells, and the mirror test of matrices.
#include "ClassEngine/reflection/DString.h"
#include "MC/volume/CellScan.h"
#include "MC/volume/LayerTreeHooks.h"
#include "MC/volume/MirrorCells.h"
#include "MC/volume/VolumeObject.h"
#include "ui/tools/PenFrameState.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>
#include <utility>

namespace {

// Copies, mirrors and exchanges the contents of whole cells. The symmetry command works on single
// voxels inside one volume: it gathers the cells to rewrite in a key set, then fills their
// discarded half from the half under the last pen point. Copies into another volume go cell by
// cell through one helper, which carries over samples, side flags and mesh and marks the result
// dirty. Swaps exchange density and side flags in place.
struct KeyHash {
    size_t operator()(const tri_DWORD& k) const { return uni_hash_value(k); }
};
struct KeyEq {
    bool operator()(const tri_DWORD& a, const tri_DWORD& b) const { return a.x == b.x && a.y == b.y && a.z == b.z; }
};
using KeySet = std::unordered_set<tri_DWORD, KeyHash, KeyEq>;

constexpr unsigned char kSideBits = VCF_OUTSIDE | VCF_INSIDE;

// The shader travels as a name and an XML text, and is left alone unless both hooks are set.
void CopyShader(VolumeObject& from, VolumeObject& to) {
    if (LayerTreeHooks::GetShader == nullptr || LayerTreeHooks::SetShader == nullptr) return;
    DString name, xml;
    LayerTreeHooks::GetShader(from, name, xml);
    LayerTreeHooks::SetShader(to, name.GetText(), xml.GetText());
}

// Copies one cell into the destination's cell at `key`, mirrored on the mask's axes (0: plain).
void CopyCell(const VolumeCell& src, VolumeObject& dest, const tri_DWORD& key, int mask, bool backup) {
    VolumeCell* d = dest.GetCell(key.x, key.y, key.z, true, backup, false);
    if (d == nullptr) return;
    // Only the side flags come from the source; the destination keeps its other state bits.
    d->Flags.store(static_cast<unsigned char>((d->GetFlags() & ~kSideBits) | (src.GetFlags() & kSideBits)));
    d->Uniform = src.Uniform;
    if (const unsigned short* block = src.FilledVox()) {
        // A block the destination already owns is reused, since all of its samples are
        // overwritten.
        if (d->Vox == nullptr) d->Vox = dest.AllocVox();
        if (d->Vox != nullptr) {
            if (mask != 0) MirrorBlock(block, d->Vox, mask);
            else std::copy(block, block + kCellSamples, d->Vox);
            d->ClearFlags(VCF_UNFILLED);
        }
    } else if (d->Vox != nullptr) {
        // A uniform source must not leave an old block behind, as that would hide the uniform
        // value just stored.
        dest.FreeVox(d->Vox);
        d->Vox = nullptr;
        d->ClearFlags(VCF_UNFILLED);
    }
    if (src.Attrib != nullptr) {
        if (d->Attrib == nullptr) d->AllocAttributes();
        if (VolumeCellAttrib* a = d->Attrib) {
            src.Attrib->Vertices.CopyArrayTo(a->Vertices);
            src.Attrib->Indices.CopyArrayTo(a->Indices);
            if (mask != 0) {
                MirrorVertices(a->Vertices, mask);
                // Mirroring can reverse the winding of the triangles, in which case their index
                // order is turned back.
                if (MirrorTurnsFaces(mask)) TurnTriangles(a->Indices);
            }
        }
    }
    dest.MarkDirtyCell(key.x, key.y, key.z, false);
}

// The last pen point's side of the plane through c with normal n.
bool OnPositiveSide(const comms::cVec3& p, const comms::cVec3& c, const comms::cVec3& n) {
    return comms::cVec3::Dot(p - c, n) > 0;
}

} // namespace

// The sign of the determinant tells whether an odd number of axes is flipped: scaling by (-1, 1,
// 1) gives -1 and true, (-1, -1, 1) gives 1 and false. A singular matrix counts as not mirrored.
bool CheckInv(const comms::cMat4& m) { return m.ToMat3().Determinant() < 0; }

void VolumeObject::Symmetry() {
    const int mask = PenFrameState::SymmetryMask & 7;
    if (mask == 0) return;
    const comms::cVec3 c = PenFrameState::SymmCenter;
    const comms::cVec3 sign((mask & 1) ? -1.f : 1.f, (mask & 2) ? -1.f : 1.f, (mask & 4) ? -1.f : 1.f);
    // The highest selected axis alone decides the kept half.
    const comms::cVec3 n = (mask & 4) ? comms::cVec3::AxisZ : (mask & 2) ? comms::cVec3::AxisY : comms::cVec3::AxisX;
    AllowProgress = true;
    comms::cVec3 p = LastPenPoint;
    // The pen point is in world space, while the symmetry centre is compared with voxel
    // coordinates.
    TransformPtInv(p);
    const bool kept = OnPositiveSide(p, c, n);

    // Targets are collected before any cell is created or changed. The set also removes the many
    // duplicates that overlapping neighbourhoods produce.
    KeySet targets;
    DynArray<tri_DWORD, 15> others;
    ForEachCell(*this, [&](const tri_DWORD& k, const VolumeCell*) {
        const comms::cVec3 q((k.x + 0.5f) * 8, (k.y + 0.5f) * 8, (k.z + 0.5f) * 8);
        if (OnPositiveSide(q, c, n) != kept) {
            others.Add(k);
            return;
        }
        const comms::cVec3 m(sign.x * (q.x - c.x) + c.x, sign.y * (q.y - c.y) + c.y, sign.z * (q.z - c.z) + c.z);
        // The mirrored centre finds one cell, but the plane need not follow cell borders, so its
        // 26 neighbours are added. With c.x = 20, cell 4 has its centre at 36, which mirrors to 4
        // in cell 0, so cells -1 to 1 are taken along x.
        const tri_DWORD t{static_cast<int>(std::floor(m.x / 8)), static_cast<int>(std::floor(m.y / 8)),
                          static_cast<int>(std::floor(m.z / 8))};
        for (int dz = -1; dz <= 1; ++dz)
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) targets.insert(tri_DWORD{t.x + dx, t.y + dy, t.z + dz});
    });
    // Existing cells of the discarded half are rewritten even without a counterpart, so that old
    // material there is replaced by what the kept side holds.
    for (int i = 0; i < others.NValues; ++i) targets.insert(others[i]);

    // A whole-numbered centre maps voxels exactly onto voxels, so the mirror pass needs no
    // interpolation.
    const int cx = static_cast<int>(c.x), cy = static_cast<int>(c.y), cz = static_cast<int>(c.z);
    const int nx = static_cast<int>(n.x), ny = static_cast<int>(n.y), nz = static_cast<int>(n.z);
    VOCellCash cache;
    for (const tri_DWORD& k : targets) {
        VolumeCell* cell = GetCell(k.x, k.y, k.z, true, true, false);
        if (cell == nullptr) continue;
        // Single voxels are written below, so a uniform cell first needs a block of its own.
        cell->Explicit(3, false);
        if (cell->Vox == nullptr) continue;
        for (int kk = 0; kk < kCellEdge; ++kk)
            for (int j = 0; j < kCellEdge; ++j)
                for (int i = 0; i < kCellEdge; ++i) {
                    const int X = 8 * k.x + i, Y = 8 * k.y + j, Z = 8 * k.z + kk;
                    const int side = (X - cx) * nx + (Y - cy) * ny + (Z - cz) * nz;
                    // Neighbour cells can straddle the plane or lie on the kept side; their kept
                    // voxels are skipped.
                    if ((side > 0) == kept) continue;
                    // With cx = 20 and the positive side kept, voxel 17 is read from 2 * 20 - 17 =
                    // 23. For mask 3 the y plane alone picks the half, yet the source is mirrored
                    // in both x and y.
                    const int sx = (mask & 1) ? 2 * cx - X : X;
                    const int sy = (mask & 2) ? 2 * cy - Y : Y;
                    const int sz = (mask & 4) ? 2 * cz - Z : Z;
                    // Sources lie on the kept side, which this pass never writes.
                    cell->Vox[CellSampleIndex(i, j, kk)] = GetPreciseValue(sx, sy, sz, &cache);
                }
        cell->Compact(true, false);
        MarkDirtyCell(k.x, k.y, k.z, false);
    }
    AllowProgress = false;
}

// Cells that only dest has stay as they are, so an exact copy needs an empty dest.
void VolumeObject::CopyTo(VolumeObject* dest, bool backup) {
    if (dest == nullptr || dest == this) return;
    ForEachCell(*this, [&](const tri_DWORD& k, const VolumeCell* cell) { CopyCell(*cell, *dest, k, 0, backup); });
    CopyShader(*this, *dest);
    dest->SetTransform(Transform);
    dest->SurfMode = SurfMode;
}

// Mirrors key by key without using SymmCenter, unlike Symmetry. An empty mask copies nothing at
// all, not even plainly.
void VolumeObject::CopyWithSymmetryTo(VolumeObject* dest, bool backup) {
    const int mask = PenFrameState::SymmetryMask & 7;
    if (mask == 0 || dest == nullptr || dest == this) return;
    ForEachCell(*this, [&](const tri_DWORD& k, const VolumeCell* cell) { CopyCell(*cell, *dest, MirrorKey(k, mask), mask, backup); });
    dest->SetTransform(Transform);
    CopyShader(*this, *dest);
}

void SwapCells(VolumeObject* va, const tri_DWORD& a, VolumeObject* vb, const tri_DWORD& b) {
    if (va == nullptr || vb == nullptr) return;
    VolumeCell* ca = va->GetCell(a.x, a.y, a.z, true, true, false);
    VolumeCell* cb = vb->GetCell(b.x, b.y, b.z, true, true, false);
    // The same cell on both sides is left alone, since there is nothing to exchange.
    if (ca == nullptr || cb == nullptr || ca == cb) return;
    const auto swapSides = [&] {
        std::swap(ca->Uniform, cb->Uniform);
        // Both flag sets are read before either is stored; otherwise the second cell would get its
        // own side bits back.
        const unsigned char fa = ca->GetFlags(), fb = cb->GetFlags();
        ca->Flags.store(static_cast<unsigned char>((fa & ~kSideBits) | (fb & kSideBits)));
        cb->Flags.store(static_cast<unsigned char>((fb & ~kSideBits) | (fa & kSideBits)));
    };
    const bool blockA = ca->FilledVox() != nullptr, blockB = cb->FilledVox() != nullptr;
    if (blockA && blockB) {
        // Samples are exchanged rather than pointers, because each block belongs to the volume
        // that allocated it and the two volumes may differ.
        std::swap_ranges(ca->Vox, ca->Vox + kCellSamples, cb->Vox);
        swapSides();
    } else if (blockA || blockB) {
        // Giving both cells a block reduces the mixed case to a plain sample swap. If A is uniform
        // 65535, its new block holds that value throughout and goes to B, where Compact can make
        // it uniform again.
        ca->Explicit(3, false);
        cb->Explicit(3, false);
        if (ca->Vox == nullptr || cb->Vox == nullptr) return;
        std::swap_ranges(ca->Vox, ca->Vox + kCellSamples, cb->Vox);
        ca->Compact(true, false);
        cb->Compact(true, false);
    } else {
        // Without blocks the uniform value and the side flags are all the density there is.
        swapSides();
    }
}
