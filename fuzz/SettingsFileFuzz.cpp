// Feeds arbitrary text to the settings object as the program reads "Xmls/Settings.xml", then
// runs the frame call that acts on what was read and writes the settings back. Nothing may
// crash.
#include "framework/classes/cClassRegistration.h"
#include "framework/core/CoreHooks.h"
#include "framework/platform/cSettings.h"

#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    comms::cCoreHooks::MessageBox = [](const char*, const char*, int) { return 1; };
    comms::cSettings* prototype = new comms::cSettings;
    comms::cClass_RegClass(prototype, "");
    delete prototype;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    comms::cSettings settings;
    settings.ReadFromText(reinterpret_cast<const char*>(data), static_cast<int>(size));
    settings.OnRender();
    comms::cStr printed;
    settings.WriteToText(&printed);
    return 0;
}
