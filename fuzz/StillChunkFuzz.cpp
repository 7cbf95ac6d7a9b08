// Feeds arbitrary bytes to the reference images' chunk reader: it may read nothing past the bytes
// it is given; what it accepts, written again, reads back to the same bytes.
#include "ClassEngine/reflection/MemoryBinStream.h"
#include "paint/aux/StillImgUndo.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    MemoryBinStream in;
    if (size > 0) in.Write(data, (long long)size);
    in.SetReadPos(0);
    if (!ReadStillBlocks(in, "fuzz")) return 0;
    MemoryBinStream first;
    WriteStillBlocks(first);
    first.SetReadPos(0);
    if (!ReadStillBlocks(first, "fuzz again")) abort();
    MemoryBinStream second;
    WriteStillBlocks(second);
    if (first.Size() != second.Size() || std::memcmp(first.GetData(), second.GetData(), size_t(first.Size())) != 0)
        abort();
    return 0;
}
