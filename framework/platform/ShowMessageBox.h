/// The program's one modal message box, `ShowMessageBox`, and the place where the window layer
/// plugs in the box it draws. Without one (headless, and in tests) a box logs its text and gives
/// the answer a test scripted, else the answer of a box closed without a button.
#pragma once

#include <initializer_list>

/// Shows a modal box and returns the number of the button pressed. Flags: bit 1 (2) gives the
/// buttons Ok (1) and Cancel (2); otherwise bit 3 (8) gives Yes (8) and No (4); otherwise one Ok
/// (1). Bit 0, 2 or 5 (1, 4, 32) adds the warning icon. A box closed without a button answers
/// as its last button (Cancel, No or Ok).
int ShowMessageBox(const char* text, const char* caption, int flags);

/// An information box with one Ok button through `ShowMessageBox`; returns 0. The owner
/// and the type are not used.
int MessageBox(void* owner, const char* text, const char* caption, unsigned int type);

namespace comms {

class cMessageBoxHost {
public:
    /// The window layer's box: shows the text, the caption, one button per label and an icon
    /// (0 none, 2 warning); returns the 1-based number of the button pressed, 0 when none was.
    using ShowFn = int (*)(const char* text, const char* caption, const char* const* buttons,
                           int buttonCount, int iconKind);
    static ShowFn s_Show;

    /// Shows a box through `s_Show`; headless, or while scripted answers remain, logs the
    /// caption and text and takes the next scripted answer (0 when none is left).
    static int Ask(const char* text, const char* caption, const char* const* buttons, int buttonCount, int iconKind);

    /// Test seam: the boxes that follow answer with these 1-based button numbers, one
    /// per box in order; when they run out a box answers as closed without a button.
    static void ScriptAnswers(std::initializer_list<int> buttons);
    static void ClearScript();
};

} // namespace comms
