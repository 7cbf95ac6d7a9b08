// Start-up wiring of the welcome window's thumbnails into the scene commands.
#include "ui/interface/WelcomeWindowInstall.h"

#include "ui/interface/PenInterface.h"
#include "ui/tools/SceneFileHooks.h"

void InstallWelcomeWindowHooks() {
    SceneFileHooks::CloseThumbnails = [] { PenInterface::instance()->CloseThumbnails(); };
}
