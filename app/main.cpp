// Entry of the morvane program: the platform's start-up, wired to the renderer and the application.
#include "app/Startup.h"
#include "framework/platform/cLinuxMain.h"

int main(int argc, char** argv) {
    InstallStartupHooks();
    return cLinuxMain_Main(argc, argv);
}
