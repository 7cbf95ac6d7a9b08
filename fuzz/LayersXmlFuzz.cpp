// Feeds arbitrary bytes as a ".layers_xml" layer list: the check must not crash, and a refused
// list leaves the paint layer stack exactly as it was; an accepted one is put back and must leave
// a stack that stores again.
#include "FuzzFolder.h"

#include "paint/aux/LayerFileReaders.h"
#include "paint/mesh/PolyMesh.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

std::string Stack() {
    std::string text;
    PMS.StoreLayersInfo(text);
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        InitClassList();
        return true;
    }();
    (void)ready;
    PMS.Clear(true);
    PMS.AddLayer(false, "paint");
    PMS.AddLayer(true, "glaze");
    const std::string before = Stack();

    // Through the file, as the reader takes it.
    const std::string path = FuzzFolder() + "in.layers_xml";
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), std::streamsize(size));
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (!CheckLayersInfo(text)) {
        if (LoadLayersFromEXRPSD(path.c_str()) || Stack() != before) abort();
        return 0;
    }
    PMS.RestoreLayersInfo(text);
    if (Stack().empty()) abort();
    return 0;
}
