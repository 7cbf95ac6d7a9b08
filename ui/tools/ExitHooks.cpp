/*
 * Decides whether the program may close and saves settings on the way out. onexit refuses during a
 * render, lets the tools finish, saves the pens and asks about unsaved work only if the undo
 * manager reports changes. ExitState is raised while this runs and taken back on refusal.
 */
#include "ClassEngine/reflection/MT_ChunksWriter.h"
#include "ui/tools/BasicTool.h"
#include "ui/tools/CommandLine.h"
#include "ui/tools/SceneFileHooks.h"
#include "ui/tools/StdButtons.h"
#include "ui/tools/UndoMaster.h"
#include "ui/widgets/MessageBoxes.h"
#include "ui/widgets/TextManager.h"
#include "ui/widgets/WidgetHooks.h"

extern bool IsInExitState;

bool ExitState = false;
bool DontSave = false;
bool InRender = false;

namespace {

int AskWithModalBox() {
    return ShowModalMessageBox(TextManager::GetText("WANT_TO_SAVE"), TextManager::GetText("EXIT_PROGRAM"),
                               SaveExitCancel, 2, nullptr, nullptr, nullptr);
}

void SavePens() {
    if (SceneFileHooks::SaveAllPensInfo) SceneFileHooks::SaveAllPensInfo();
}

void WriteOptions() {
    if (WidgetOptionsHooks::Write) WidgetOptionsHooks::Write(true);
}

// Lowers ExitState again, since the program goes on running after a refused exit.
int Refuse() {
    ExitState = false;
    return 1;
}

} // namespace

int (*AskSaveOnExit)() = AskWithModalBox;

int onexit() {
    MT_ChunksWriter::EndAll();
    if (InRender) return Refuse();
    // The tools finish before SomeChanged is asked, so a change made in an OnExit is in place by
    // then.
    for (int i = 0; i < BasicTool::Tools.NValues; i++) BasicTool::Tools[i]->OnExit();
    ExitState = true;
    SavePens();
    if (!UndoMaster::SomeChanged()) {
        DontSave = true;
        IsInExitState = true;
        return 0;
    }
    switch (AskSaveOnExit()) {
    case 1:
        // A missing save hook counts as a failed save. The undo files are removed only after this
        // test, so a failed save leaves them on disk.
        if (!(SceneFileHooks::SaveMesh && SceneFileHooks::SaveMesh())) return Refuse();
        UndoMaster::RemoveAllFromDisk();
        DontSave = true;
        return 0;
    case 2:
        UndoMaster::RemoveAllFromDisk();
        DontSave = true;
        IsInExitState = true;
        return 0;
    // Any other answer, such as a closed box, cancels the exit and keeps the undo files.
    default:
        return Refuse();
    }
}

// The crash signal may have interrupted a half-changed option list: the options keep the files
// of their last orderly write.
void OnCrash() { SavePens(); }

void SaveSettingsOnExit() { WriteOptions(); }
