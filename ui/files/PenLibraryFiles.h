/// The library commands that rename a model or curve item with its preview, and pack a library
/// folder into a pen package. Main thread only.
#pragma once

/// `FileCommands::RenameSetItem`: asks a new name for item `index` of the model (kind 4) or
/// curve (5) library and renames its file and its "_preview.png" in their folder. Any other
/// library, an index outside the list or a cancel does nothing; a name that is not one plain
/// name, that another item or file of the folder carries, or a file that cannot be renamed
/// changes nothing and is told in a message naming the file. True.
bool RenameLibraryItem(long long index, long long kind);
/// `LibraryCommands::CreatePackage`: packs the current folder of library `kind` (0 pens,
/// 1 strips, 2 materials, 4 models, 5 curves, any other masks), its sub-folders included and
/// each entry beginning with the folder's own name, into a chosen "*.penpack"; a package that
/// cannot be made is named in a message. The second argument is not read. True.
bool CreatePenPackage(long long kind, long long unused);
