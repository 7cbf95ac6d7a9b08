/// File names held in reflected text members: trimming them, listing the files or subfolders of
/// a folder into an owning array of `_str` sorted by path, and three checks of reflected
/// objects (a content hash, whether an object is a `_str`, whether a data pointer still holds
/// an object of the expected class).
#pragma once

#include "ClassEngine/reflection/ClassArray.h"
#include "ClassEngine/reflection/_str.h"

// Path trimming: each works on a copy of the text and assigns the result back; an empty `_str`
// reads as "".

/// Keeps the base name and its extension; folder and drive are dropped.
void ConvToFileName(_str& path);
/// Removes the file extension.
void CutOffExt(_str& path);
/// The absolute form of the path.
void ConvertPathToFullForm(_str& path);
/// Removes the data folder from the beginning of the path.
void ConvertPathToRelativeForm(_str& path);
/// Leaves the text unchanged.
void ConvToRelative(_str& path);

/// The extension of the path with its period, letters a to z in capitals (".TIF"). The text
/// lives in one static buffer that the next call overwrites.
char* GetBigExt(const char* path);

/// Appends the files of `folder` whose names end with `mask` without its first character
/// (compared ignoring case; "*.*" takes every file), in path order. The list is not cleared; a
/// missing or empty folder appends nothing. `flag` has no effect.
void CreateSortedFileList(const char* folder, const char* mask, ClassArray<_str>& list, bool flag);
/// Appends the subfolders of `folder`, in path order.
void CreateSortedFoldersList(const char* folder, ClassArray<_str>& list);
/// Appends the matching files of `folder` and, depth first, of every folder below it; the files
/// of a folder come before those of its subfolders. A folder reached again through a link is
/// not walked a second time.
void CreateRecurrentSortedFileList(const char* folder, const char* mask, ClassArray<_str>& list);
/// Orders two pointers to `_str` by their texts ignoring case, for sorting arrays of them.
int fl_compare(const void* a, const void* b);

/// A hash of the object's XML text: the sum of k x (character k as a signed byte) over the
/// positions k from 1, in wrap-around 32-bit arithmetic. 0 for a null object.
int GetClassHash(BaseClass* object);
/// True when the object at the pointer has the class of a `_str`.
bool chkstr(void* object);
/// For an object that permits direct casting or is a `_str`: whether `data` holds an object of
/// the same class. True for every other object.
bool CheckValidBC(BaseClass* object, void* data);
