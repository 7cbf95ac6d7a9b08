/// The crash backup of the scene and the offer to restore it at the next start: `AutoBackup`
/// runs in the crash handler, `TestAutoBackup` in the first frame.
#pragma once

/// What the crash backup reaches of the program's crash handler, installed at start-up.
struct CrashBackupHooks {
    /// The handler's `IgnoreCrash`: set while the backup is being loaded, so that a crash then
    /// writes no new backup.
    static inline bool* IgnoreCrash = nullptr;
};

/// The backup file, "UserData\AutoBackupOnCrash.hrb" resolved into the user's work folder.
const char* AutoBackupPath();

/// Saves the scene mesh to the backup file when it has unsaved changes, on the calling thread
/// with the background writer drained and switched off; shows no box.
void AutoBackup();

/// Once per run: when a backup exists, asks "Load", "Delete" or "Skip". "Load" loads it into
/// the scene mesh and deletes it only when the load succeeded; "Delete" deletes it; "Skip"
/// keeps it for the next start.
void TestAutoBackup();

/// The question of `TestAutoBackup`: 1 Load, 2 Delete, anything else Skip. A modal box by
/// default; tests replace it.
extern int (*AskAboutBackupFn)();
