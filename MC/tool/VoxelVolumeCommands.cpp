// The voxel tool's commands on the whole current volume: clearing the surface selection, making
// the volume symmetric, hiding every layer but the current one and showing hidden cells again.
#include "MC/tool/VoxelSculptTool.h"

#include "MC/volume/CellScan.h"
#include "MC/volume/VoxTreeBranch.h"

void VoxelSculptTool::ClearSelection() {
    if (VolumeObject* v = CurVObj; v != nullptr && v->PickPool != nullptr) v->ClearSegSelection(*v->PickPool, false);
    ApplySurfChanges(false);
}

void VoxelSculptTool::MakeSymm() {
    ApplySurfChanges(false);
    if (CurVObj != nullptr) CurVObj->Symmetry();
}

void SymmCopy() { m_VoxelSculptTool.MakeSymm(); }

void VoxelSculptTool::HideButThis() {
    VoxTreeBranch* layer = VoxTreeBranch::Current();
    if (CurVObj != nullptr && layer != nullptr) layer->ShowHideButThis();
}

void VoxelSculptTool::UnhideAll() {
    VolumeObject* v = CurVObj;
    if (v == nullptr) return;
    ForEachCell(*v, [&](const tri_DWORD& k, VolumeCell* cell) {
        if (!cell->HasFlags(VCF_HIDDEN)) return;
        cell->ClearFlags(VCF_HIDDEN);
        v->MarkDirtyCell(k.x, k.y, k.z, true);
    });
    v->UnhideAllVoxels();
}
