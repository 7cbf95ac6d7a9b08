/// `NewMenuItemTest`: the sample voxel menu item, one line "SubdivideSurface" in the sub-menu
/// "TestSubmenu" of the voxel main menu and of the layer menus, which subdivides the current
/// volume's surface. Nothing registers it but a caller that wants the sample.
#pragma once

#include "ClassEngine/reflection/ReflectionGlue.h"
#include "ClassEngine/reflection/MemberRegistration.h"
#include "ClassEngine/reflection/_int.h"
#include "MC/curves/MainMenuExtension.h"

class NewMenuItemTest : public MainMenuExtension {
public:
    int IntParam = 0;

    int GetNumLines() override { return 1; }
    const char* GetID(int) override { return "SubdivideSurface"; }
    const char* GetHint(int) override { return "SubdivideSurface_HINT"; }
    const char* GetSubmenuID() override { return "TestSubmenu"; }
    bool IsInRMBMenu() override { return true; }
    bool IsInMainMenu() override { return true; }
    /// Subdivides the current volume's surface; nothing without a current volume.
    void Perform(int line) override;

    REFLECTED_CLASS(NewMenuItemTest) { REG_MEMBER(_int, IntParam); }
};
