// The stroke's backups: the vertices touched by the stroke (kept until it ends), the step's
// restore of faces, texel blocks and volume cells, and the stroke's end with its undo record.
#include "paint/modificator/StrokePass.h"

#include "MC/volume/VolumeObject.h"
#include "MC/volume/VoxTreeBranch.h"
#include "paint/mesh/OneFaceBackup.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/texels/ModelPointsScope.h"
#include "paint/texels/OneBackupItem.h"

#include <cstring>

void AddNearVertsToBackup() {
    using SM = SurfaceModificator;
    const float scale = SM::M->Scale;
    for (int i = 0; i < SM::NearVerts.NValues; ++i) {
        const NearVertInfo& v = SM::NearVerts[i];
        if (SM::Backup.get(unsigned(v.Vertex), 0, false) != nullptr) continue;
        SM::Backup.add(unsigned(v.Vertex), VertexBackup{unsigned(v.Vertex), v.Pos * (1 / scale), v.Normal, v.Normal});
    }
}

void SurfaceModificator::RestoreBackup() {
    PolyMesh& scene = PMS;
    std::vector<StrokeBackupEntry>* history = scene.LendStrokeHistory();
    if (history != nullptr) {
        for (StrokeBackupEntry& e : *history) {
            auto* b = static_cast<OneFaceBackup*>(e.Backup);
            if (b == nullptr) continue;
            if (b->IsHistory()) {
                delete b;
                e.Backup = nullptr;
                continue;
            }
            // The face gets back what it held before the step; the restore is no undo step.
            OneBackupItem temp;
            temp.RedoEnabled = 0;
            temp.Mesh = &scene;
            temp.Backups.push_back(b);
            temp.Undo();
            temp.Backups.clear();
        }
        scene.TakeBackStrokeHistory();
    }
    if (M != nullptr) {
        for (int rt = 0; rt < M->RenderTargets.NValues; ++rt) {
            ModelPointsScope* s = M->GetMPS(rt);
            if (s == nullptr || !s->BackupMade) continue;
            hash_context ctx;
            s->Quads.start_scan(ctx);
            for (int n = s->Quads.next_i(ctx); n >= 0; n = s->Quads.next_i(ctx)) {
                MapQuad* q = *s->Quads.elem(n);
                if (q == nullptr || q->StrokeBackup == nullptr || q->CurrentBlock == nullptr) continue;
                std::memcpy(q->CurrentBlock->Points, q->StrokeBackup->Points, sizeof q->CurrentBlock->Points);
                ModelPointsScope::FreeLQ(q->StrokeBackup);
                q->StrokeBackup = nullptr;
                s->DirtySet.add_once(*s->Quads.key(n), 1u);
                q->Dirty = 1;
            }
        }
    }
    if (CurVObj != nullptr) CurVObj->RestoreFromBackup();
}

void SurfaceModificator::KillBackup() {
    if (M != nullptr) {
        // The spatial cells of backed-up vertices were marked for the stroke's picking.
        hash_context ctx;
        Backup.start_scan(ctx);
        while (const VertexBackup* b = Backup.next(ctx))
            if (const tri_DWORD* cell = M->CellTableA.get(b->Vertex, 0, false))
                if (unsigned* flag = M->CellTableB.get(*cell, 0, false)) *flag = 0;
    }
    Backup.reset();
    if (M != nullptr) M->DropFacesHistoryToUndo();
    PMS.LayersText.clear();
}
