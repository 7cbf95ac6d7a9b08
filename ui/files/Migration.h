/// `MigrationParams`: what the user brings over from an older installation (the path of its
/// executable and one switch per kind of content), shown as the body of the migration box, and
/// the copiers that bring that content into the current folders. Main thread only.
#pragma once

#include "ClassEngine/reflection/BaseClass.h"
#include "ClassEngine/reflection/ReflectionGlue.h"
#include "ClassEngine/reflection/_str.h"

#include <string>
#include <vector>

class MigrationParams : public BaseClass {
public:
    /// The older installation's executable; its folder is the folder migrated from.
    _str OldExecutable;
    bool CopyPens = true;
    bool CopyStrips = true;
    bool CopyMaterials = true;
    bool CopyMasks = true;
    /// The scene files of the older "UserData/".
    bool CopyHRB = false;

    REFLECTED_CLASS(MigrationParams);
    /// Asks for the older executable; a chosen file becomes `OldExecutable`, a cancelled dialog
    /// keeps the path chosen before.
    void SelectOldLocation();
};

/// Copies every file matching `mask` ("*.*" all, else by the ending after its first character)
/// in `source` and its sub-folders, own files first, sorted, to the same relative place under
/// `destination`; both end in a separator, and a relative `destination` lies in the working
/// folder. Existing targets are replaced; links are neither followed nor copied. Returns the
/// source files that could not be copied (each also logged).
std::vector<std::string> CopyFolderRecursive(const char* source, const char* destination, const char* mask);
/// The same for material presets; each preset also brings the textures it names by a relative
/// path from `oldRoot` to that path in the working folder. A texture path with "..", one that
/// passes a link below `oldRoot` or one whose target would lie outside the working folder is
/// refused and returned among the failures; absolute texture paths stay as they are.
std::vector<std::string> CopyMtlFolderRecursive(const char* source, const char* oldRoot, const char* destination,
                                                const char* mask);
/// Runs the switched-on copy steps from the older folder `oldFolder` (ending in a separator):
/// pens, strips, materials with their textures and masks into the working folder, scene files
/// into the user folder's "UserData/", each step announced by its progress text. Returns the
/// files that could not be copied.
std::vector<std::string> MigrateOldFolder(const MigrationParams& params, const std::string& oldFolder);
