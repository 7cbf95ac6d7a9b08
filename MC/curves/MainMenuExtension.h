/// `MainMenuExtension`: a voxel menu extension, items that a module adds to the voxel tool's
/// main menu and to the layer context menus; `VoxelMenuExts`, the registry of them in order.
#pragma once

#include "ClassEngine/reflection/BaseClass.h"
#include "ClassEngine/reflection/ClassArray.h"

class MainMenuExtension : public BaseClass {
public:
    virtual int GetNumLines() { return 0; }
    /// Text ids of item `line`'s label and hint.
    virtual const char* GetID(int) { return "???"; }
    virtual const char* GetHint(int) { return "???"; }
    /// Text id of the sub-menu that gathers the items; null puts them in the menu itself.
    virtual const char* GetSubmenuID() { return nullptr; }
    /// Name of the menu that hosts the items.
    virtual const char* GetHostMenu() { return "Voxels"; }
    virtual bool IsInRMBMenu() { return false; }
    virtual bool IsInMainMenu() { return false; }
    /// Runs item `line`.
    virtual void Perform(int) {}

    /// Appends `item` to `VoxelMenuExts`, which owns it from then on; returns the new count.
    static int Register(MainMenuExtension* item);
};

extern ClassArray<MainMenuExtension> VoxelMenuExts;

/// Lets the layer commands of the voxel volume reach `VoxelMenuExts`.
void InstallVoxelMenuExts();
