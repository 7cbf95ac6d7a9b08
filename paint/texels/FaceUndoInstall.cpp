// The surface undo maker reaches the scene mesh's stroke history and face replay here.
#include "paint/texels/FaceUndoInstall.h"

#include "paint/mesh/PaintMeshHooks.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/texels/OneBackupItem.h"
#include "paint/mesh/OneFaceBackup.h"

namespace {

// Undo, Apply and Erase of a loaded record; the carried-on backups go back into the record for
// the undo maker to return to the history.
void ReplayOnScene(FaceBackupItem& record) {
    OneBackupItem item;
    item.Mesh = &PMS;
    item.TakeRecord(record);
    item.Undo();
    item.Apply();
    item.Erase();
    record.Backups.assign(item.Backups.begin(), item.Backups.end());
    item.Backups.clear();
}

} // namespace

void InstallFaceUndoHooks() {
    PaintMeshUndoHooks::StrokeBackups = [] { return PMS.LendStrokeHistory(); };
    PaintMeshUndoHooks::ReplayBackupItem = ReplayOnScene;
    PaintMeshHooks::FreeUndoHistory = [](PolyMesh& mesh) { mesh.FreeUndoHistory(); };
}
