/*
 * Builds the localised button list, OK first, and returns the modal message box's result
 * unchanged.
 */
#include "MC/volume/CommandDialogs.h"

#include "ui/widgets/MessageBoxes.h"
#include "ui/widgets/TextManager.h"

#include <string>

int ShowCommandBox(const char* textId, const char* caption, bool withCancel, BaseClass* params) {
    ClassArray<_str> buttons;
    for (const char* id : {"Ok", "Cancel"}) {
        // OK is already in the list here, so the box shows that button alone.
        if (!withCancel && buttons.NValues == 1) break;
        auto* s = new _str;
        s->Assign(TextManager::GetText(id));
        buttons.Add(s);
    }
    TextManager::Init();
    const std::string text = TextManager::GetText(textId);
    return ShowModalMessageBox(text.c_str(), caption, buttons, 0, params, nullptr, nullptr);
}
