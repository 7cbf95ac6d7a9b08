/// The palette's swatch file commands: load the palette list from a file chosen in a dialog, or
/// save it to one; the palette window's dock menu and the short palette commands run them.
#pragma once

/// The palette dialogs' folder, 512 characters, "Palette\" at start; remembered as "ACODIR".
extern char AcoDir[512];

/// Asks for a swatch file and replaces the palette list by its colours. False when the dialog
/// was cancelled or the file could not be read; an unreadable file is named in a message box
/// and leaves the palette as it was.
bool LoadPaletteFile();
/// Asks for a file name and writes the palette list there as a swatch file. False when the
/// dialog was cancelled or the file could not be written (named in a message box; an old file
/// of that name stays as it was).
bool SavePaletteFile();
