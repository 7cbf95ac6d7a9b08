// Feeds arbitrary bytes to the swatch file reader, as a palette file of "Palette/" or the
// user's "default.aco". Nothing may crash, and a refused file must leave the palette as it was.
#include "FuzzFolder.h"

#include "ClassEngine/reflection/BinFile.h"
#include "framework/core/CoreHooks.h"
#include "paint/brush/GeneralPen.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    comms::cCoreHooks::MessageBox = [](const char*, const char*, int) { return 1; };
    comms::cCoreHooks::Log = [](const char*) {};
    FuzzFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = FuzzFolder() + "Fuzz.aco";
    if (!BinFile::SaveWhole(path.c_str(), data, static_cast<long long>(size))) abort();
    GeneralPen::Palette.Clear();
    GeneralPen::Palette.Add(0x12345678u);
    if (!GeneralPen::LoadPalette(path.c_str()) && (GeneralPen::Palette.NValues != 1 || GeneralPen::Palette[0] != 0x12345678u))
        abort();
    return 0;
}
