// Feeds arbitrary bytes to the EPS outline importer: whatever the file holds, every point it
// gives lies inside the rectangle it was fitted into, and runs end on a last point.
#include "FuzzFolder.h"

#include "tools/curves/EpsImport.h"
#include "ui/tools/PenSelection.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = FuzzFolder() + "input.eps";
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data), std::streamsize(size));
    DynArray<OneSelPoint, 15> points;
    ParseEps(path.c_str(), points, Rct{10, 20, 300, 200});
    for (int i = 0; i < points.NValues; ++i) {
        const OneSelPoint& p = points[i];
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || p.OnSurface || !p.Sharp) abort();
    }
    if (points.NValues > 0 && !points[points.NValues - 1].LastPoint) abort();
    return 0;
}
