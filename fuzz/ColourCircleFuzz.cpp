// Feeds arbitrary bytes to the colour circle's reader ("ToolsPresets/palette64.dat"). Only a
// file of exactly 66 words is read; anything else must leave the colours as they were.
#include "ui/interface/Palette.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    unsigned colours[66];
    for (unsigned& c : colours) c = 0xA5A5A5A5u;
    const bool read = ReadGPal(data, static_cast<long long>(size), colours);
    if (read != (size == kGlobalPalBytes)) abort();
    if (!read)
        for (unsigned c : colours)
            if (c != 0xA5A5A5A5u) abort();
    return 0;
}
