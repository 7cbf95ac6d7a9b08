// Entry of the morvane-cuda64 program: the common start-up, then the device path.
#include "app/Startup.h"
#include "app/cuda64/CudaStartup.h"
#include "framework/platform/cLinuxMain.h"

int main(int argc, char** argv) {
    InstallStartupHooks();
    InstallCudaHooks();
    return cLinuxMain_Main(argc, argv);
}
