// Feeds arbitrary bytes to the pixel storage's stream reader: it may read nothing past the bytes
// it is given, a stream it refuses leaves no cell, and one it accepts gives every cell its planes.
#include "ClassEngine/reflection/MemoryBinStream.h"
#include "paint/layers/PixStorage.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    MemoryBinStream stream;
    stream.Write(data, static_cast<long long>(size));
    PixStorage storage;
    const bool accepted = storage.Restore(&stream);
    int cells = 0;
    hash_context ctx;
    storage.Cells.start_scan(ctx);
    while (CellInfo** c = storage.Cells.next(ctx)) {
        ++cells;
        if ((*c)->Pixels == nullptr || !(*c)->Valid || (*c)->LayerIDs.NValues > PixStorage::kMaxStoredLayers) abort();
    }
    if (!accepted && cells != 0) abort();
    return 0;
}
