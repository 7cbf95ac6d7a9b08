/*
 * Asks for a triangle count and rebuilds a surface-only volume as voxels with it. The function is
 * called repeatedly until its conditions hold, then asks once.
 */
#include "MC/picking/models/Voxelization.h"

#include "MC/volume/CellMeshLink.h"
#include "MC/volume/CellScan.h"
#include "MC/volume/CommandDialogs.h"
#include "MC/volume/LayerPanelState.h"
#include "MC/volume/VolumeUndo.h"
#include "MC/volume/VoxTreeBranch.h"
#include "ui/widgets/BaseWidget.h"

void ReqPoly::RegisterMembers() {
    static bool registered = false;
    if (!BeginMemberRegistration(registered)) return;
    REG_MEMBER(_int, RequiredPolycount);
}

void AskAboutVoxelization() {
    VoxTreeBranch* layer = VoxedTB;
    if (layer == nullptr || layer->Volume == nullptr) return;
    VolumeObject& v = *layer->Volume;
    if (v.InCache) return;
    const int triangles = v.DetectPureGeometry();
    if (triangles == 0) return;
    ReqPoly request;
    request.RequiredPolycount = 2 * triangles;
    // Cleared before the box opens, so a repeated call meanwhile stops at the null test above.
    VoxedTB = nullptr;
    // Held now, since the current widget may be another one after the box.
    BaseWidget* const asking = BaseWidget::CurrentWidget;
    if (ShowCommandBox("Enter_reqiured_voxel_polycount", " ", true, &request) == 1) {
        ForEachCell(v, [](const tri_DWORD&, const VolumeCell* cell) {
            if (cell->Attrib == nullptr) return;
            // The links are deleted and nulled before the merge, so no cell keeps a dangling
            // pointer.
            delete cell->Attrib->MeshLink;
            cell->Attrib->MeshLink = nullptr;
        });
        v.IndexedTop = 0;
        v.MergeWithGivenPolycount(request.RequiredPolycount, &v, true);
        v.UpdateMesh(false);
        ReturnToVoxelTool(v);
        Volume_Undo::NoDrop();
    }
    VoxedTB = nullptr;
    if (asking != nullptr) asking->Destroy();
}
