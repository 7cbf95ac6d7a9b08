/// `comms::cMessageBox`, the modal information boxes with OK or with Yes and No, and the main
/// window's title. The boxes go through the program's one message-box entry, so headless (or
/// with a test script) they log and answer as scripted.
#pragma once

namespace comms {

class cMessageBox {
public:
    /// `text` is the primary text and `details` the secondary one, both shown literally.
    static void Ok(const char* text, const char* details);
    /// True only for Yes; a box closed without a button counts as No.
    static bool YesNo(const char* text, const char* details);
};

/// Sets the main window's title when the window exists and the text differs from the last one
/// set here.
void cMain_SetWindowTitle(const char* title);

} // namespace comms
