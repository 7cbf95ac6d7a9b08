#include "ui/files/SaveQuestion.h"

#include "ui/interface/PenInterface.h"
#include "ui/tools/StdButtons.h"
#include "ui/tools/UndoMaster.h"
#include "ui/widgets/MessageBoxes.h"
#include "ui/widgets/TextManager.h"

namespace {

int AskWithModalBox() {
    return ShowModalMessageBox(TextManager::GetText("WANT_TO_SAVE_BEFORE_CLEAR"), " ", SaveContinueCancel, 2, nullptr,
                               nullptr, nullptr);
}

} // namespace

int (*AskSaveBeforeClearFn)() = AskWithModalBox;

bool AskSaveBeforeReplace() {
    if (!UndoMaster::SomeChanged()) return true;
    switch (AskSaveBeforeClearFn()) {
    case 1:
        // The undo steps are the only copy of the work until the save has succeeded.
        if (!PenInterface::SaveMesh()) return false;
        UndoMaster::RemoveAllFromDisk();
        return true;
    case 2:
        return true;
    default:
        return false;
    }
}
