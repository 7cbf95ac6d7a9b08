/// The hotkeys every start has: added to the stored list unless the command already has a key.
#pragma once

/// Removes the "UNDO" and "REDO" hotkeys stored under their localised texts, then adds each
/// default hotkey whose command has none, in table order.
void InstallDefaultHotkeys();

struct DefaultHotkey {
    const char* Command;
    int Code;
    bool Shift, Ctrl, Alt, Firm;
};
/// The default table, in order.
extern const DefaultHotkey kDefaultHotkeys[23];
