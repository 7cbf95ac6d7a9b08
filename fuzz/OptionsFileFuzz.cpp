// Feeds arbitrary bytes to the options reader as the program meets "Options.xml" in the user
// folder at start-up, then writes the options back. Nothing may crash, and a file that does not
// parse must change no member.
#include "FuzzFolder.h"

#include "ClassEngine/reflection/BinFile.h"
#include "framework/core/CoreHooks.h"
#include "framework/platform/BinFilePaths.h"
#include "framework/platform/cIO.h"
#include "framework/render/cRecordingDevice.h"
#include "framework/render/cRender.h"
#include "ui/options/AppOptions.h"
#include "ui/options/OptionsFiles.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    comms::cCoreHooks::MessageBox = [](const char*, const char*, int) { return 1; };
    comms::cCoreHooks::Log = [](const char*) {};
    comms::cIO::SetDefaultSourceFolder(FuzzFolder().c_str());
    comms::cIO::SetDefaultSourceWriteFolder(FuzzFolder().c_str());
    comms::InstallBinFilePaths();
    comms::cRender::SetInstance(new comms::cRecordingDevice);
    comms::cRender::Init(nullptr, 0);
    // Not a first start: the theme marker is there.
    BinFile::SaveWhole((FuzzFolder() + "Temp/resettheme5.dat").c_str(), "done", 4);
    AppOpt.Read();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = FuzzFolder() + "Options.xml";
    if (!BinFile::SaveWhole(path.c_str(), data, static_cast<long long>(size))) abort();
    // A refused file leaves the options as they were.
    AppOptions::AutosaveTime = 15;
    AppOptions::UsingProcessors = 32;
    if (!ReadOptionsFile(AppOpt, path.c_str()) && (AppOptions::AutosaveTime != 15 || AppOptions::UsingProcessors != 32))
        abort();
    AppOpt.Read();
    AppOpt.Write(false);
    return 0;
}
