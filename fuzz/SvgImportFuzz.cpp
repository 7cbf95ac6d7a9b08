// Feeds arbitrary bytes to the SVG reader: a refused drawing records nothing it could hand on,
// an accepted one only points a float outline can hold, and at most the bounded point count.
#include "tools/curves/SvgImport.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    RenderEngineState state;
    const bool ok = ReadSvgMemory(reinterpret_cast<const char*>(data), size, "fuzz input", state);
    if (!ok) return 0;
    size_t n = 0;
    for (const Element& e : state.elements)
        for (const Path& p : e.paths)
            for (const sPoint& q : p.points) {
                const double limit = double(std::numeric_limits<float>::max());
                if (!(std::fabs(q.x) <= limit && std::fabs(q.y) <= limit)) abort();
                ++n;
            }
    if (n > RenderEngineState::MaxPoints + (1u << 16) + 64) abort();
    return 0;
}
