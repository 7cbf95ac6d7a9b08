// Feeds arbitrary bytes to the freeze mask reader: it may read nothing past the bytes it is
// given, and a mask it accepts must hold exactly the values its sizes announce.
#include "paint/tools/FreezeMaskFile.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FreezeMask mask;
    std::string why;
    if (!ParseFreezeMask(data, size, mask, why)) {
        if (why.empty()) abort();
        return 0;
    }
    for (const FreezeMaskFace& f : mask.Faces) {
        if (f.Kind > 3) abort();
        if (f.Kind == 3 && f.Values.size() != size_t(f.Width) * size_t(f.Height)) abort();
        if (f.Kind != 3 && !f.Values.empty()) abort();
    }
    return 0;
}
