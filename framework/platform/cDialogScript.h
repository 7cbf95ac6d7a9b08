/// The scripted answers of the file and text dialogs. Headless (no display) or while a test has
/// scripted answers, a dialog shows nothing: it logs its title and takes the next answer.
#pragma once

#include "framework/core/cStr.h"

#include <initializer_list>

namespace comms {

class cDialogScript {
public:
    /// Test seam: the dialogs that follow answer with these texts, one per dialog in order; an
    /// empty text cancels the dialog.
    static void ScriptAnswers(std::initializer_list<const char*> answers);
    static void ClearScript();
    /// True while scripted answers remain.
    static bool HasAnswers();

    /// For a dialog that cannot or must not be shown: logs "title: answer" and takes the next
    /// scripted answer into `out`. False (cancelled, `out` unchanged) when the answer is empty
    /// or none is left.
    static bool Answer(const char* title, cStr* out);
};

} // namespace comms
