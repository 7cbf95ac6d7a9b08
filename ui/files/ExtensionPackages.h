/// The commands that move user content in and out of the program's folders: extension
/// packages ("*.mrvpack", a ZIP archive of a folder tree mirroring the data folder) installed
/// and created, an existing folder of images added to a pen library, a presets file loaded
/// or saved.
/// Main thread only.
#pragma once

/// Unpacks a chosen package into the data folder. The restart notice "REBOOT_MRV" is shown
/// only when every entry was extracted; a package that is damaged or names a place outside the
/// data folder installs nothing and is named in the box "EXTPACK_NOT_INSTALLED".
void InstallExtPackage();
/// Packs the folder of a chosen file, recursively, into a chosen package; each of its two
/// questions and two dialogs can cancel it.
void CreateExtPackage();
/// Turns the folder of a chosen file into a new folder of the pen (kind 0), strip (1) or mask
/// (3) library and imports its images into it; the second argument is not read. A folder text of
/// 3 characters or fewer (a drive root) adds nothing.
bool AddExistPenFolder(long long kind, long long second);
/// `PenInterface::ReStorePresets`: loads a chosen presets file in front of the presets already
/// listed; true.
bool RestorePresetsFile();
/// `PenInterface::StorePresets`: saves the presets to a chosen "*.preset" file (a failed write
/// keeps the old file and names it in a message); true.
bool StorePresetsFile();
