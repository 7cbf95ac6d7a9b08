/// The question asked before a command replaces or clears a changed scene: "Save", "Continue"
/// or "Cancel".
#pragma once

/// True when the command may go on: the scene is unchanged since its last save, the user chose
/// "Continue", or chose "Save" and the scene was saved (its undo step files are then deleted).
/// "Cancel", a cancelled save dialog or a failed save stop the command with nothing changed.
bool AskSaveBeforeReplace();

/// The modal box "WANT_TO_SAVE_BEFORE_CLEAR": 1 Save, 2 Continue, anything else Cancel. Tests
/// replace it.
extern int (*AskSaveBeforeClearFn)();
