// Feeds arbitrary bytes as an undo step file to the undo of the program's own makers, over a
// small voxel scene (one layer over one volume with a cell): the step is replayed as the user's
// undo replays it, counterpart step included. Nothing may crash or touch memory it does not own.
#include "FuzzFolder.h"
#include "FuzzScene.h"

#include "ClassEngine/reflection/BinFile.h"
#include "app/Startup.h"
#include "framework/core/CoreHooks.h"
#include "ui/tools/UndoHooks.h"
#include "ui/tools/UndoMaster.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzFolder();
    InstallStartupHooks();
    comms::cCoreHooks::MessageBox = [](const char*, const char*, int) { return 1; };
    UndoHooks::FreeMegabytes = [] { return 100000; };
    UndoMaster::Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    MakeFuzzScene();
    if (!BinFile::SaveWhole(UndoMaster::StepPath(0).c_str(), data, static_cast<long long>(size))) abort();
    UndoMaster::UndoLevel = 1;
    UndoMaster::Undo();
    UndoMaster::RemoveAllFromDisk();
    ClearFuzzScene();
    return 0;
}
