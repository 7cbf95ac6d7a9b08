/// Adding items to the pen libraries from files: pen shapes and strips from images, layered
/// PSD files, ABR stamp sets and models, masks from images, stamp sets and models. Each import
/// goes into the library's current folder and never replaces a file already there.
#pragma once

class BasicPenShape;

/// Imports the file as pen shapes (a stamp set gives several) and returns the last one added,
/// null when none. With `select` the last shape of the list becomes the current shape (also
/// after a cancelled model or an empty stamp set); otherwise new shapes stay inactive.
BasicPenShape* AddNewPenShape(const char* path, bool select);
/// Imports the file as strips; the last strip of the list becomes the current strip unless a
/// copied image or a rendered model could not be loaded.
void AddNewPenStrip(const char* path);
/// Imports the file as masks of the current mask folder; no mask is selected.
void AddNewMask(const char* path);
/// The files a library's add button offers.
struct LibraryFileFilter {
    const char* Description;
    const char* Masks;
};
/// Pen shapes and strips: images, stamp sets, models, layered PSD files and patterns.
extern const LibraryFileFilter kPenShapeFiles;
/// The add buttons' file dialog, opening in the folder remembered under "PENSHAPEDIR": true
/// with the chosen path in the buffer of 512 bytes.
bool AskPenShapeFile(char* path, const LibraryFileFilter& filter);
/// Remembers the folder of the file under "PENSHAPEDIR".
void RememberPenShapeFolder(const char* path);

/// The folder the add buttons' dialog opens in ("PENSHAPEDIR" of the options).
inline char PenShapeDir[512] = "ObjPens\\";
