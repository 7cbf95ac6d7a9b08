// Doubling a volume's resolution in place (every cell becomes eight interpolated cells) and the
// per-cell step of moving material between two volumes inside a capsule.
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

VolumeObject* votr_Src = nullptr;
VolumeObject* votr_Dst = nullptr;
comms::cVec3 votr_Start = comms::cVec3::Zero, votr_End = comms::cVec3::Zero;
float votr_R1 = 0, votr_R2 = 0;

namespace {

// For each of the 17 half-steps of a child edge inside its parent (child sample a of child i
// lies at parent position (8i + a) / 2), the two parent samples whose mean it takes.
struct AvType {
    int Lo, Hi;
};
AvType g_AvTypes[2 * kCellEdge - 1];

void SetupAvTypes() {
    for (int h = 0; h < 2 * kCellEdge - 1; ++h) g_AvTypes[h] = AvType{h / 2, (h + 1) / 2};
}

constexpr unsigned char kSideBits = VCF_OUTSIDE | VCF_INSIDE;

} // namespace

VolumeCell* VolumeObject::GrowDensityInCell2(int x, int y, int z) {
    const VolumeCell* parent = GetBackup(x, y, z);
    const unsigned short* src = parent != nullptr ? parent->FilledVox() : nullptr;
    if (src == nullptr) return nullptr;
    for (int ck = 0; ck < 2; ++ck)
        for (int cj = 0; cj < 2; ++cj)
            for (int ci = 0; ci < 2; ++ci) {
                VolumeCell* child = FindCell(2 * x + ci, 2 * y + cj, 2 * z + ck);
                if (child == nullptr) continue;
                if (child->Vox == nullptr) {
                    OptionalCellLock guard(true);
                    child->Vox = AllocVox();
                }
                if (child->Vox == nullptr) continue;
                for (int k = 0; k < kCellEdge; ++k) {
                    const AvType& tz = g_AvTypes[8 * ck + k];
                    for (int j = 0; j < kCellEdge; ++j) {
                        const AvType& ty = g_AvTypes[8 * cj + j];
                        for (int i = 0; i < kCellEdge; ++i) {
                            const AvType& tx = g_AvTypes[8 * ci + i];
                            unsigned sum = 0;
                            for (int c = 0; c < 8; ++c)
                                sum += src[CellSampleIndex((c & 1) ? tx.Hi : tx.Lo, (c & 2) ? ty.Hi : ty.Lo,
                                                           (c & 4) ? tz.Hi : tz.Lo)];
                            child->Vox[CellSampleIndex(i, j, k)] = static_cast<unsigned short>((sum + 4) / 8);
                        }
                    }
                }
                child->ClearFlags(VCF_UNFILLED);
                child->Compact(true, true);
            }
    return FindCell(x, y, z);
}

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
    ChangedList.Clear();
    BackupCount = 0;

    DynArray<tri_DWORD, 15> parents, withBlocks;
    ForEachCell(*this, [&](const tri_DWORD& k, VolumeCell*) { parents.Add(k); });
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
            if (child->Vox != nullptr) FreeVox(child->Vox);
            child->Vox = nullptr;
            child->Uniform = parent->Uniform;
            child->Flags.store(static_cast<unsigned char>((child->GetFlags() & ~(kSideBits | VCF_DIRTY)) |
                                                          (parent->GetFlags() & kSideBits)));
        }
    }
    SetupAvTypes();
    Perform_MT_Operation(withBlocks, &VolumeObject::GrowDensityInCell2, 0);

    Volume_Undo::Drop();
    UndoMaster::KillRedo();
    VoxTreeBranch::ApplyTransformToInstances(comms::cMat4().Scaling(0.5f), this);

    int n = Cells.Blocks.NValues * 512 - Cells.FreeNodes.NValues;
    n /= 2;
    n = n < 65408 ? 65536 : n + 128;
    DirtyCells.reset();
    DirtyMeshCells.reset();
    ChangedCells.reset();
    DirtyCells.NBuckets = n / 8;
    DirtyMeshCells.NBuckets = n;
    ChangedCells.NBuckets = n / 8;

    ForEachCell(*this, [&](const tri_DWORD& k, VolumeCell*) { MarkDirtyCell(k.x, k.y, k.z, false); });
    DelUnused();
    if (LayerTreeHooks::CalcCellsAABB != nullptr) LayerTreeHooks::CalcCellsAABB(*this);
    if (VolumeHooks::ClearOcTree != nullptr) VolumeHooks::ClearOcTree(*this);
    OcTreeRebuild = true;
    AllowProgress = false;
}

VolumeCell* VolumeObject::TransferCells(int x, int y, int z) {
    VolumeObject* src = votr_Src;
    VolumeObject* dst = votr_Dst;
    if (src == nullptr || dst == nullptr) return nullptr;
    VolumeCell* a = src->FindCell(x, y, z);
    VolumeCell* b = dst->FindCell(x, y, z);
    if (a == nullptr || b == nullptr || a->FilledVox() == nullptr || b->FilledVox() == nullptr) return nullptr;
    const comms::cVec3 s = votr_Start, e = votr_End;
    const float length = (e - s).Length();
    const comms::cVec3 d = length > 0 ? (e - s) / length : e - s;
    const int c = CellSize;
    for (int k = 0; k <= c; ++k)
        for (int j = 0; j <= c; ++j)
            for (int i = 0; i <= c; ++i) {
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
                    q = p - d * t;
                    dist = (q - s).Length();
                    radius = (1 - f) * votr_R1 + f * votr_R2;
                }
                float v = (dist - radius) * 0.25f;
                if (v < 0 && WholeVolumeHooks::GetScreenModulator != nullptr) v *= WholeVolumeHooks::GetScreenModulator(q);
                v = std::clamp(v + 0.5f, 0.f, 1.f);
                const unsigned m = static_cast<unsigned>(v * 65535);
                const int index = CellSampleIndex(i, j, k);
                const unsigned old = a->Vox[index];
                const unsigned kept = std::min(old, m);
                a->Vox[index] = static_cast<unsigned short>(kept);
                b->Vox[index] = static_cast<unsigned short>(std::min(65535u, b->Vox[index] + (old - kept)));
            }
    return a;
}
