/*
 * Fills the global button sets of the message boxes with texts that TextManager finds by id;
 * running InitStdButtons again replaces the texts, as a change of language requires.
 */
#include "ui/tools/StdButtons.h"

#include "ui/widgets/TextManager.h"

#include <initializer_list>

ClassArray<_str> OkCancel, CancelNext, OkNoShow, SaveExitCancel, SaveContinueCancel, OkApplyCancel,
    OkApplyUndoCancel, OkApplySaveLoadCancel, Ok, YesNo;

namespace {

// The set is emptied first; otherwise a second run would leave OkCancel with four buttons. The
// order of ids fixes the answers: Cancel is 2 in OkCancel.
void Fill(ClassArray<_str>& set, std::initializer_list<const char*> ids) {
    set.reset_class(&set);
    for (const char* id : ids) {
        _str* text = new _str(TextManager::GetText(id));
        text->SetParent(&set);
        set.Add(text);
    }
}

} // namespace

void InitStdButtons() {
    Fill(OkCancel, {"Ok", "Cancel"});
    Fill(CancelNext, {"Next", "Cancel"});
    Fill(OkNoShow, {"Ok", "DontShowAgain"});
    Fill(SaveExitCancel, {"Save", "Exit", "Cancel"});
    Fill(SaveContinueCancel, {"Save", "Continue", "Cancel"});
    Fill(OkApplyCancel, {"Ok", "Apply", "Cancel"});
    Fill(OkApplyUndoCancel, {"Ok", "Apply", "Undo", "Cancel"});
    Fill(OkApplySaveLoadCancel, {"Ok", "Apply", "Save", "Load", "Cancel"});
    Fill(Ok, {"Ok"});
    Fill(YesNo, {"Yes", "No"});
}
