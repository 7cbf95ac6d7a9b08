// The navigation and lock icon sets of the current theme.
#include "ui/interface/NavigationState.h"
#include "ui/interface/PenInterface.h"

#include "framework/render/IRenderSystem.h"
#include "ui/widgets/Widgets.h"

// Both textures are looked up on the first call, so IRS must exist by then. The theme is tested on
// every call, so callers must ask again after a theme change.
int GetNaviIcons() {
    static const int dark = IRS->GetTextureID("Textures\\dark\\Navigation.tga", false);
    static const int light = IRS->GetTextureID("Textures\\light\\Navigation.tga", false);
    return IsDark() ? dark : light;
}

// Follows the same scheme as GetNaviIcons.
int GetLocks() {
    static const int dark = IRS->GetTextureID("Textures/dark/Locks.tga", false);
    static const int light = IRS->GetTextureID("Textures/light/Locks.tga", false);
    return IsDark() ? dark : light;
}
