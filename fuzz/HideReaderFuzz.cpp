// Feeds arbitrary bytes to the hidden faces reader, for a mesh whose face count is the count
// the bytes could hold: a file it accepts is exactly one flag byte per face after the header,
// and every flag it gives is 0 or 1; a file it refuses says why.
#include "paint/tools/HideFile.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const int counts[] = {size >= 8 ? int(size - 8) : 0, 0, 1000};
    for (int faces : counts) {
        std::vector<unsigned char> flags;
        std::string why;
        if (!ParseHideFile(data, size, faces, flags, why)) {
            if (why.empty() || !flags.empty()) abort();
            continue;
        }
        if (flags.size() != size_t(faces) || size != size_t(HideFileSize(faces))) abort();
        for (unsigned char f : flags) {
            if (f > 1) abort();
        }
    }
    return 0;
}
