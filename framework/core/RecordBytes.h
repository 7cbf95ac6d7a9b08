/// Reading the little-endian words and floats of a record already held in memory, as the
/// readers of stored records do after checking its size.
#pragma once

#include <cstring>

namespace comms {

inline unsigned RecordWord(const unsigned char* p) {
    return unsigned(p[0]) | unsigned(p[1]) << 8 | unsigned(p[2]) << 16 | unsigned(p[3]) << 24;
}

inline float RecordFloat(const unsigned char* p) {
    float f;
    std::memcpy(&f, p, 4);
    return f;
}

} // namespace comms
