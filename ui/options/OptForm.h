/// `OptForm`: the options dialog's reflected view of the option variables. It owns no option
/// values: every member is an option variable registered statically, so the dialog's controls
/// edit the options themselves, and its XML form is the options preset format
/// ("OptionsPresets\*.xml"). `ShowOptions` runs the dialog.
#pragma once

#include "ClassEngine/reflection/MemberRegistration.h"

class OptForm : public BaseClass {
public:
    bool ShouldSaveInShortForm() override { return false; }

    /// Empties the hotkeys and writes the options.
    void RestoreHotKeys();
    /// Factory reset of the options, then writes them.
    void RestoreOptions();
    /// Forgets every window position, writes the options and rebuilds the main interface.
    void RestoreWindow();

    REFLECTED_CLASS(OptForm);

    /// The separators and headings of the member list.
    Delimiter Dlm;
};

/// Runs the options dialog until Ok or Cancel; Cancel returns every option of the form to its
/// value when the dialog opened. The interface is rebuilt at the next frame.
void ShowOptions();
/// Reads an options preset file into the options; a file without a header font colour gives the
/// header font the font colour. False when the file cannot be read (the options stay as they were).
bool LoadOptionsPreset(const char* file);
