// Doubling a volume's resolution in place (every cell becomes eight interpolated cells) and the
// per-cell step of moving material between two volumes inside a capsule.
#include "MC/volume/AvTypes.h"
#include "MC/volume/CellScan.h"
#include "MC/volume/LayerTreeHooks.h"
#include "MC/volume/MaterialTransfer.h"
#include "MC/volume/ParallelVOB.h"
#include "MC/volume/VolumeHooks.h"
#include "MC/volume/VolumeUndo.h"
#include "MC/volume/VoxTreeBranch.h"
#include "MC/volume/WholeVolumeHooks.h"

#include <algorithm>
#include <cmath>

// Doubles a volume's resolution by moving its cells to their backups and rebuilding finer cells
// from them, and moves density between two volumes inside a capsule. GrowDencity prepares the
// grid, creates the children, runs the fill for each parent that has a block, then renews the
// undo, dirty and octree state. The fill reads old data from backups, because the same cell
// coordinates are being rewritten. The transfer step takes its volumes, end points and radii from
// the globals here, so they must be set before it runs and stay fixed during a pass.
VolumeObject* votr_Src = nullptr;
VolumeObject* votr_Dst = nullptr;
comms::cVec3 votr_Start = comms::cVec3::Zero, votr_End = comms::cVec3::Zero;
float votr_R1 = 0, votr_R2 = 0;

namespace {

constexpr unsigned char kSideBits = VCF_OUTSIDE | VCF_INSIDE;

// The coarse samples around a parent cell during doubling: its own block and, beyond it, the
// backups of the 26 neighbouring old cells, each looked up on first use. A neighbour that is
// missing or has no backup reads as empty.
class CoarseSamples {
public:
    // The parent's own block sits in the middle of the 3x3x3 slots: 1 + 3 * (1 + 3 * 1) = 13. The
    // pointer is borrowed, so the backup must outlive this object.
    CoarseSamples(VolumeObject& v, int x, int y, int z, const unsigned short* block)
        : m_Volume(v), m_X(x), m_Y(y), m_Z(z) {
        m_Seen[13] = true;
        m_Block[13] = block;
    }

    // Indices are relative to the parent and may run past its block. With a CellSize of 8, index
    // -1 reads sample 7 of the previous cell and index 9 reads sample 1 of the next one.
    unsigned Sample(int i, int j, int k) {
        const int n = m_Volume.CellSize;
        const int ci = Cell(i, n), cj = Cell(j, n), ck = Cell(k, n);
        const int slot = (ci + 1) + 3 * ((cj + 1) + 3 * (ck + 1));
        if (!m_Seen[slot]) {
            m_Seen[slot] = true;
            const VolumeCell* c = m_Volume.FindCell(m_X + ci, m_Y + cj, m_Z + ck);
            // The live cell here may already be a child holding fine voxels, so only its backup
            // counts as coarse data.
            const VolumeCell* old = c != nullptr ? c->Backup : nullptr;
            if (old != nullptr) {
                m_Block[slot] = old->FilledVox();
                m_Uniform[slot] = old->Uniform;
            }
        }
        const unsigned short* b = m_Block[slot];
        return b != nullptr ? b[CellSampleIndex(i - ci * n, j - cj * n, k - ck * n)] : m_Uniform[slot];
    }

private:
    // -1, 0 or 1: the old cell holding coarse index a; the parent's own block covers 0 .. n.
    static int Cell(int a, int n) { return a < 0 ? -1 : a > n ? 1 : 0; }

    VolumeObject& m_Volume;
    int m_X, m_Y, m_Z;
    bool m_Seen[27] = {};
    const unsigned short* m_Block[27] = {};
    unsigned short m_Uniform[27] = {};
};

// The doubled contrast keeps the surface as sharp in fine voxels as it was in coarse ones.
unsigned short Contrast(long long v) { return static_cast<unsigned short>(std::clamp<long long>(2 * v - 32768, 0, 65535)); }

unsigned short FineValue(CoarseSamples& coarse, int bi, int bj, int bk, int parity) {
    const unsigned base = coarse.Sample(bi, bj, bk);
    // Nearly empty and nearly full voxels are settled by the base sample alone; their neighbours
    // are not read.
    if (base <= 100) return 0;
    if (base >= 65000) return 65535;
    // The row starts with its number of entries, followed by four ints per entry: the x, y, z
    // offset from the base sample and its weight.
    const int* table = AvTypes[parity];
    long long sum = 0, weights = 0;
    for (int e = 0; e < table[0]; ++e) {
        const int* entry = table + 1 + 4 * e;
        sum += static_cast<long long>(entry[3]) * coarse.Sample(bi + entry[0], bj + entry[1], bk + entry[2]);
        weights += entry[3];
    }
    return Contrast(sum / weights);
}

// Midpoint form: fine voxels on coarse ones weigh the centre against its six neighbours, the
// others average the doubled-contrast coarse voxels around them.
unsigned short MidpointValue(CoarseSamples& coarse, int bi, int bj, int bk, int parity) {
    if (parity == 0) {
        // The centre weighs as much as the six neighbours together. With a centre of 40000 and
        // neighbours of 30000 the mean is 420000 / 12 = 35000, which Contrast turns into 2 * 35000
        // - 32768 = 37232.
        const long long sum = coarse.Sample(bi - 1, bj, bk) + coarse.Sample(bi + 1, bj, bk) + coarse.Sample(bi, bj - 1, bk) +
                              coarse.Sample(bi, bj + 1, bk) + coarse.Sample(bi, bj, bk - 1) + coarse.Sample(bi, bj, bk + 1) +
                              6LL * coarse.Sample(bi, bj, bk);
        return Contrast(sum / 12);
    }
    long long sum = 0;
    int count = 0;
    for (int c = 0; c < 8; ++c) {
        // For parity 3 (odd in x and y) c takes 0, 1, 2 and 3, so four coarse voxels are averaged;
        // parity 1 leaves two.
        if ((c & ~parity) != 0) continue;  // only the axes with an odd fine index take both sides
        sum += Contrast(coarse.Sample(bi + (c & 1), bj + ((c >> 1) & 1), bk + ((c >> 2) & 1)));
        ++count;
    }
    return static_cast<unsigned short>(sum / count);
}

// Fills the eight children of the parent (x, y, z) with `value` of each fine voxel.
template <class Value>
VolumeCell* FillChildren(VolumeObject& v, int x, int y, int z, const Value& value) {
    VolumeCell* cell = v.GetCell(x, y, z, false, false, false);
    const VolumeCell* parent = cell != nullptr ? cell->Backup : nullptr;
    const unsigned short* src = parent != nullptr ? parent->FilledVox() : nullptr;
    // Parents without a block produce nothing here; GrowDencity has already given their children
    // the uniform value.
    if (src == nullptr) return nullptr;
    CoarseSamples coarse(v, x, y, z, src);
    const int half = v.CellSize / 2;
    for (int ck = 0; ck < 2; ++ck)
        for (int cj = 0; cj < 2; ++cj)
            for (int ci = 0; ci < 2; ++ci) {
                VolumeCell* child = v.GetCell(2 * x + ci, 2 * y + cj, 2 * z + ck, false, false, true);
                if (child == nullptr) continue;
                if (child->Vox == nullptr) {
                    // Several parents are filled at once and share the volume's block allocator,
                    // hence the lock.
                    OptionalCellLock guard(true);
                    child->Vox = v.AllocVox();
                }
                if (child->Vox == nullptr) continue;
                child->ClearFlags(VCF_DIRTY | VCF_UNFILLED);
                for (int k = 0; k < kCellEdge; ++k)
                    for (int j = 0; j < kCellEdge; ++j)
                        for (int i = 0; i < kCellEdge; ++i) {
                            // In child 1, fine index 3 has base 4 + 3 / 2 = 5 and odd parity, so
                            // it lies between coarse 5 and 6. Index 8 of child 0 and index 0 of
                            // child 1 both give coarse 4 with even parity, so the shared face gets
                            // equal values.
                            const int parity = 4 * (k & 1) + 2 * (j & 1) + (i & 1);
                            child->Vox[CellSampleIndex(i, j, k)] =
                                value(coarse, ci * half + i / 2, cj * half + j / 2, ck * half + k / 2, parity);
                        }
                child->Compact(true, true);
            }
    return cell;
}

} // namespace

VolumeCell* VolumeObject::GrowDensityInCell2(int x, int y, int z) { return FillChildren(*this, x, y, z, FineValue); }

VolumeCell* VolumeObject::GrowDensityInCell(int x, int y, int z) { return FillChildren(*this, x, y, z, MidpointValue); }

// Old cells must all be in their backups before a child is created, and all children must exist
// before the fill starts.
void VolumeObject::GrowDencity() {
    if (WholeVolumeHooks::UnhideAllVoxels != nullptr) WholeVolumeHooks::UnhideAllVoxels(*this);
    EnsureFinishedPVB();
    AllowProgress = true;
    DelUnused();
    if (VolumeHooks::ClearPickTemp != nullptr) VolumeHooks::ClearPickTemp(*this);

    // Earlier backups are dropped: the record of this step holds the cells as they are now.
    ForEachCell(*this, [&](const tri_DWORD&, VolumeCell* cell) {
        if (cell->Backup != nullptr) FreeCell(cell->Backup);
        cell->Backup = nullptr;
        if (VolumeCellAttrib* a = cell->Attrib) {
            a->SurfVertices.Clear();
            a->VertBackup.Clear();
            a->IdxBackup.Clear();
        }
    });
    // The list and the counter describe the backups just freed, so they are reset with them.
    ChangedList.Clear();
    BackupCount = 0;

    DynArray<tri_DWORD, 15> parents, withBlocks;
    ForEachCell(*this, [&](const tri_DWORD& k, const VolumeCell*) { parents.Add(k); });
    // This needs a loop of its own because child and parent coordinates overlap: cell (1, 0, 0) is
    // a child of (0, 0, 0) and also a parent. Creating children here would overwrite parents not
    // yet backed up.
    for (int n = 0; n < parents.NValues; ++n) {
        const tri_DWORD& k = parents[n];
        VolumeCell* old = MoveToBackup(k.x, k.y, k.z);
        if (old != nullptr && old->FilledVox() != nullptr) withBlocks.Add(k);
    }
    for (int n = 0; n < parents.NValues; ++n) {
        const tri_DWORD& k = parents[n];
        const VolumeCell* parent = GetBackup(k.x, k.y, k.z);
        if (parent == nullptr) continue;
        const bool block = parent->FilledVox() != nullptr;
        for (int c = 0; c < 8; ++c) {
            VolumeCell* child = GetCell(2 * k.x + (c & 1), 2 * k.y + ((c >> 1) & 1), 2 * k.z + ((c >> 2) & 1), true, true, false);
            if (child == nullptr) continue;
            child->Edge = parent->Edge;
            if (block) continue;
            // A uniform parent needs no interpolation: its children drop any block and take over
            // its value and side flags.
            if (child->Vox != nullptr) FreeVox(child->Vox);
            child->Vox = nullptr;
            child->Uniform = parent->Uniform;
            child->Flags.store(static_cast<unsigned char>((child->GetFlags() & ~(kSideBits | VCF_DIRTY)) |
                                                          (parent->GetFlags() & kSideBits)));
        }
    }
    // The fill reads these tables from several threads, so they are built beforehand.
    SetupAvTypes();
    Perform_MT_Operation(withBlocks, &VolumeObject::GrowDensityInCell2, 0);

    Volume_Undo::Drop();
    UndoMaster::KillRedo();
    // Voxel coordinates have doubled, so halving the scale keeps the shape in place: old voxel 10
    // is now 20, and 20 * 0.5 = 10.
    VoxTreeBranch::ApplyTransformToInstances(comms::cMat4().Scaling(0.5f), this);

    // Nodes in use, at 512 per block less the free ones, set the bucket counts. 152600 nodes give
    // 76300 + 128 = 76428 buckets for DirtyMeshCells and 9553 for the others; small volumes get
    // 65536 and 8192.
    int n = Cells.Blocks.NValues * 512 - Cells.FreeNodes.NValues;
    n /= 2;
    n = n < 65408 ? 65536 : n + 128;
    DirtyCells.reset();
    DirtyMeshCells.reset();
    ChangedCells.reset();
    DirtyCells.NBuckets = n / 8;
    DirtyMeshCells.NBuckets = n;
    ChangedCells.NBuckets = n / 8;

    // Marking comes after the resets, which would otherwise wipe the marks.
    ForEachCell(*this, [&](const tri_DWORD& k, const VolumeCell*) { MarkDirtyCell(k.x, k.y, k.z, false); });
    DelUnused();
    if (LayerTreeHooks::CalcCellsAABB != nullptr) LayerTreeHooks::CalcCellsAABB(*this);
    if (VolumeHooks::ClearOcTree != nullptr) VolumeHooks::ClearOcTree(*this);
    OcTreeRebuild = true;
    AllowProgress = false;
}

// Lowers the source to a ceiling that falls towards the capsule's axis and adds what was removed
// to the target. Both cells need filled blocks; otherwise nothing moves and the result is null.
VolumeCell* VolumeObject::TransferCells(int x, int y, int z) {
    VolumeObject* src = votr_Src;
    VolumeObject* dst = votr_Dst;
    if (src == nullptr || dst == nullptr) return nullptr;
    VolumeCell* a = src->GetCell(x, y, z, false, false, false);
    VolumeCell* b = dst->GetCell(x, y, z, false, false, false);
    if (a == nullptr || b == nullptr || a->FilledVox() == nullptr || b->FilledVox() == nullptr) return nullptr;
    const comms::cVec3 s = votr_Start, e = votr_End;
    const float length = (e - s).Length();
    // With coinciding end points d stays zero, so t is 0 and the capsule becomes a sphere of
    // radius votr_R1.
    const comms::cVec3 d = length > 0 ? (e - s) / length : e - s;
    const int c = CellSize;
    for (int k = 0; k <= c; ++k)
        for (int j = 0; j <= c; ++j)
            for (int i = 0; i <= c; ++i) {
                // Sample CellSize of one cell and sample 0 of the next get the same point, hence
                // the same ceiling.
                const comms::cVec3 p(static_cast<float>(c * x + i), static_cast<float>(c * y + j), static_cast<float>(c * z + k));
                const float t = comms::cVec3::Dot(d, p - s);
                float dist, radius;
                comms::cVec3 q = p;
                if (t <= 0) {
                    dist = (p - s).Length(), radius = votr_R1;
                } else if (t >= length) {
                    dist = (p - e).Length(), radius = votr_R2;
                } else {
                    const float f = t / length;
                    // Sliding p back along the axis to the start plane leaves its offset across
                    // the capsule, so the modulator's value does not change along the length.
                    q = p - d * t;
                    dist = (q - s).Length();
                    radius = (1 - f) * votr_R1 + f * votr_R2;
                }
                // The ceiling rises over four voxels, from 0 at two inside the surface to 65535 at
                // two outside.
                float v = (dist - radius) * 0.25f;
                if (v < 0 && WholeVolumeHooks::GetScreenModulator != nullptr) v *= WholeVolumeHooks::GetScreenModulator(q);
                v = std::clamp(v + 0.5f, 0.f, 1.f);
                const unsigned m = static_cast<unsigned>(v * 65535);
                const int index = CellSampleIndex(i, j, k);
                const unsigned old = a->Vox[index];
                // With a radius of 10 and a distance of 9, v is 0.25 and m is 16383: an old value
                // of 50000 keeps 16383 and hands over 33617. The target's sum is capped at 65535.
                const unsigned kept = std::min(old, m);
                a->Vox[index] = static_cast<unsigned short>(kept);
                b->Vox[index] = static_cast<unsigned short>(std::min(65535u, b->Vox[index] + (old - kept)));
            }
    return a;
}
