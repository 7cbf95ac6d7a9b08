/// `MigrationParams`: what the user brings over from an older installation (the path of its
/// executable and one switch per kind of content), shown as the body of the migration box, and
/// the copy of that content into the current folders. Main thread only.
#pragma once

#include "ClassEngine/reflection/BaseClass.h"
#include "ClassEngine/reflection/ReflectionGlue.h"
#include "ClassEngine/reflection/_str.h"

#include <string>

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

/// Copies the switched-on content of the older folder `from` into `dataFolder` (the library
/// folders) and `userFolder` (its "UserData/" scene files), each path ending in a separator,
/// creating missing folders. Only regular files inside `from` are copied: links are neither
/// followed nor copied. Returns the number of files copied; a file that cannot be copied is
/// logged and skipped, leaving any older copy at its target.
int CopyOldUserContent(const MigrationParams& params, const std::string& from, const std::string& dataFolder,
                       const std::string& userFolder);
