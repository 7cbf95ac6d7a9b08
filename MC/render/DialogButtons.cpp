/*
 * Chooses between the installed button set and a local fallback that is filled on first use.
 */
#include "MC/render/DialogButtons.h"

#include "ui/widgets/WidgetHooks.h"

namespace {

ClassArray<_str>& Buttons(ClassArray<_str>* installed, ClassArray<_str>& local, const char* first, const char* second) {
    // Checked on each call, so a set installed later replaces the fallback from then on.
    if (installed != nullptr) return *installed;
    if (local.NValues == 0) {
        local.Add(new _str(first));
        local.Add(new _str(second));
    }
    return local;
}

} // namespace

ClassArray<_str>& OkCancelButtons() {
    static ClassArray<_str> local;
    return Buttons(WidgetDialogHooks::OkCancel, local, "Ok", "Cancel");
}

ClassArray<_str>& YesNoButtons() {
    static ClassArray<_str> local;
    return Buttons(WidgetDialogHooks::YesNo, local, "Yes", "No");
}
