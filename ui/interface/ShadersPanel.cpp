// The dockable shaders panel of the voxel tool: the shader previews, laid out again whenever the
// window is resized.
#include "ui/interface/InterfaceWidgets.h"

#include "MC/render/ShaderPreviews.h"

BaseWidget* PenInterface::CreateDockableShadersPanel() {
    BaseWidget* window =
        CreatePopUpWindow("Shaders", "Shaders", Rct{100, 100, 200, 300}, true, 40, 3000, 50, 3000, false, false, true);
    window->AddCallback(EV_RESIZED, UiCall(&PenInterface::OnShadersRsize, window), false);
    return window;
}

bool PenInterface::OnShadersRsize(long long window) {
    ::OnShadersRsize(window);
    return false;
}
