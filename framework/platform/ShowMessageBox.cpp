/*
 * Turns a flags word into button labels, asks for a button number and maps it to the result code
 * the caller gets. `ShowMessageBox` goes through `cMessageBoxHost::Ask`, which uses the window
 * layer's box or, without one or while scripted answers remain, the log and the script queue. A
 * static object puts `ShowMessageBox` into the core hook during static initialisation.
 */
#include "framework/platform/ShowMessageBox.h"

#include "framework/core/CoreHooks.h"
#include "framework/platform/cLog.h"

#include <deque>

namespace comms {

cMessageBoxHost::ShowFn cMessageBoxHost::s_Show = nullptr;

namespace {

std::deque<int> s_Script;

int AskHeadless(const char* text, const char* caption) {
    cLog::Message("%s: %s", caption ? caption : "", text ? text : "");
    if (s_Script.empty()) return 0;
    int button = s_Script.front();
    s_Script.pop_front();
    return button;
}

// Lower layers reach the same box through the core hook.
struct InstallMessageBoxHook {
    InstallMessageBoxHook() { cCoreHooks::MessageBox = ShowMessageBox; }
} s_InstallMessageBoxHook;

} // namespace

int cMessageBoxHost::Ask(const char* text, const char* caption, const char* const* buttons, int buttonCount,
                         int iconKind) {
    // Scripted answers win over an installed box, so a scripted test opens no window even then.
    if (s_Show == nullptr || !s_Script.empty()) return AskHeadless(text, caption);
    return s_Show(text, caption, buttons, buttonCount, iconKind);
}

void cMessageBoxHost::ScriptAnswers(std::initializer_list<int> buttons) {
    s_Script.insert(s_Script.end(), buttons.begin(), buttons.end());
}

void cMessageBoxHost::ClearScript() { s_Script.clear(); }

} // namespace comms

int ShowMessageBox(const char* text, const char* caption, int flags) {
    using comms::cCoreHooks;
    static const int okCancelResults[] = {1, 2};
    static const int yesNoResults[] = {8, 4};
    static const int okResults[] = {1};

    const char* labels[2];
    const int* results;
    int count;
    // The order of the tests decides mixed flags: 10 (2 and 8) gives Ok and Cancel, not Yes and
    // No.
    if (flags & 2) {
        labels[0] = cCoreHooks::Localised("Ok");
        labels[1] = cCoreHooks::Localised("Cancel");
        results = okCancelResults;
        count = 2;
    } else if (flags & 8) {
        labels[0] = cCoreHooks::Localised("Yes");
        labels[1] = cCoreHooks::Localised("No");
        results = yesNoResults;
        count = 2;
    } else {
        labels[0] = cCoreHooks::Localised("Ok");
        results = okResults;
        count = 1;
    }
    int iconKind = (flags & (1 | 4 | 32)) ? 2 : 0;

    int button = comms::cMessageBoxHost::Ask(text, caption, labels, count, iconKind);
    // A 0 or a number out of range becomes the last button: for Yes and No, 0 becomes 2 and
    // results[1] gives 4, No.
    if (button < 1 || button > count) button = count;
    return results[button - 1];
}

int MessageBox(void*, const char* text, const char* caption, unsigned int) {
    ShowMessageBox(text, caption, 0);
    return 0;
}
