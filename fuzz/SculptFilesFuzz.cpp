// Feeds arbitrary bytes to the sculpt tool's "vsel" and "roi" readers, once for a mesh of the
// vertex count the bytes claim and once for another: what they accept must hold exactly the
// degrees the mesh has, finite, and handlers on its vertices with usable radii.
#include "retopo/polysculpt/SculptFiles.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

void Check(const uint8_t* data, size_t size, unsigned vertices) {
    std::vector<float> degrees;
    std::string why;
    if (ParseVertexSelection(data, size, vertices, degrees, why)) {
        if (degrees.size() != vertices) abort();
        for (float d : degrees)
            if (!std::isfinite(d)) abort();
    } else if (why.empty()) {
        abort();
    }
    std::vector<StoredHandler> handlers;
    if (ParseHandlers(data, size, vertices, handlers, why)) {
        for (const StoredHandler& h : handlers)
            if (h.Vertex < 0 || unsigned(h.Vertex) >= vertices || !(h.WorldRadius > 0)) abort();
    } else if (why.empty()) {
        abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const unsigned claimed =
        size >= 8 ? unsigned(data[4]) | (unsigned(data[5]) << 8) | (unsigned(data[6]) << 16) | (unsigned(data[7]) << 24) : 0;
    Check(data, size, claimed);
    Check(data, size, claimed + 1);
    return 0;
}
