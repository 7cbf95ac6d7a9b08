// The navigation icon set of the current theme.
#include "ui/interface/NavigationState.h"

#include "framework/render/IRenderSystem.h"
#include "ui/widgets/Widgets.h"

int GetNaviIcons() {
    static const int dark = IRS->GetTextureID("Textures\\dark\\Navigation.tga", false);
    static const int light = IRS->GetTextureID("Textures\\light\\Navigation.tga", false);
    return IsDark() ? dark : light;
}
