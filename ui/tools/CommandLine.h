/// The application hooks between the platform layer and the scene: the file named on the command
/// line (opened once, on the fourth call after the main interface exists), the exit routine that
/// lets the tools finish and asks about unsaved work, and the saves made on a crash or a normal end.
#pragma once

/// Opens the scene or model named on the command line on its fourth call; every other call
/// does nothing.
void ParseCommandLine();
/// Counts the calls again as at start-up, so the next fourth call acts. For tests, which each
/// open a command line of their own in one process.
void RestartCommandLine();
/// 0 when the program may close, 1 when closing is refused (a render runs, the user cancelled,
/// or the save failed).
int onexit();
/// Saves the pens and the options before the crash backup is written.
void OnCrash();
/// Writes the options at a normal end.
void SaveSettingsOnExit();
/// Asks the question of an exit with unsaved work: 1 Save, 2 Exit, anything else Cancel. The
/// modal box by default; tests replace it.
extern int (*AskSaveOnExit)();

/// An exit is being confirmed (long renders stop); nothing more is to be saved; a renderer is
/// producing frames (leaving is refused).
extern bool ExitState;
extern bool DontSave;
extern bool InRender;
