// Feeds arbitrary bytes to the RLE2 density decoder: the first two bytes give the number of
// values asked for, the rest is the coded block. The decoder may write no value past that
// count, and the values it delivers must survive coding and decoding again unchanged.
#include "ClassEngine/reflection/MemoryBinStream.h"
#include "MC/volume/RLE2.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const int n = 1 + ((data[0] | (data[1] << 8)) & 0x1FFF);
    MemoryBinStream stream;
    stream.Write(data + 2, static_cast<long long>(size - 2));
    // Exactly n values on the heap, so that a write past them is caught.
    std::vector<unsigned short> values(static_cast<size_t>(n));
    RestoreRLE2(&stream, values.data(), n);
    MemoryBinStream again;
    StoreRLE2(&again, values.data(), n);
    std::vector<unsigned short> back(static_cast<size_t>(n));
    if (!RestoreRLE2(&again, back.data(), n) || back != values) abort();
    return 0;
}
