// Start-up wiring of the welcome window's thumbnails into the scene commands and the paint mesh.
#include "ui/interface/WelcomeWindowInstall.h"

#include "paint/mesh/PaintMeshHooks.h"
#include "ui/interface/PenInterface.h"
#include "ui/tools/SceneFileHooks.h"
#include "ui/widgets/BaseWidget.h"

void InstallWelcomeWindowHooks() {
    SceneFileHooks::CloseThumbnails = [] { PenInterface::instance()->CloseThumbnails(); };
    PaintMeshHooks::CloseThumbnails = SceneFileHooks::CloseThumbnails;
    PaintMeshHooks::ClearLayersMenuFlag = [] {
        if (PenInterface::LayersMenu != nullptr) PenInterface::LayersMenu->Visible = false;
    };
}
