/*
 * Offers a last save behind three gates in order: content or changes, saving allowed, and the
 * user's consent; OnCrash runs before them all.
 */
#include "ui/files/CrashSave.h"

#include "ClassEngine/reflection/MT_ChunksWriter.h"
#include "framework/platform/ShowMessageBox.h"
#include "paint/mesh/PolyMesh.h"
#include "ui/interface/PenInterface.h"
#include "ui/tools/CommandLine.h"
#include "ui/tools/StoredToolData.h"
#include "ui/tools/UndoMaster.h"
#include "ui/widgets/TextManager.h"

void SaveMeshOnCrash() {
    OnCrash();
    // 1,001 points pass even when unchanged; 1,000 need a change.
    if (PMS.TotalPoints <= 1000 && !UndoMaster::SomeChanged()) return;
    if (DontSave) return;
    if (ShowMessageBox(TextManager::GetText("SAVE_WORK_CRASH"), TextManager::GetText("SAVE_WORK_CRASH_HDR"), 3) != 1)
        return;
    InPoorState = true;
    PenInterface::SaveMesh();
    MT_ChunksWriter::EndAll();
}
