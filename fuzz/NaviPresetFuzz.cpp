// Feeds arbitrary bytes to the navigation preset reader, as a file of "NavigationPresets/"
// picked by the user or shipped. Nothing may crash, and a refused file must leave the bindings
// as they were.
#include "FuzzFolder.h"

#include "ClassEngine/reflection/BinFile.h"
#include "framework/core/CoreHooks.h"
#include "ui/options/NaviSystem.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    comms::cCoreHooks::MessageBox = [](const char*, const char*, int) { return 1; };
    comms::cCoreHooks::Log = [](const char*) {};
    FuzzFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = FuzzFolder() + "Fuzz.navigation";
    if (!BinFile::SaveWhole(path.c_str(), data, static_cast<long long>(size))) abort();
    NaviSystem navi;
    navi.AddEvent();
    navi.Events[0]->Combination.Assign("ALT+LMB");
    navi.NaviZoneWidth = 17;
    if (!LoadNaviPreset(navi, path.c_str(), true) &&
        (navi.Events.NValues != 1 || std::strcmp(navi.Events[0]->Combination.GetText(), "ALT+LMB") != 0 ||
         navi.NaviZoneWidth != 17)) {
        abort();
    }
    return 0;
}
