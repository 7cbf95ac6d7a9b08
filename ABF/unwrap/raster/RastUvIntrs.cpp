/*
 * Counts rasterized hits per pixel on a wrapping grid, tallying repeated hits as overlaps.
 */
#include "ABF/unwrap/raster/RastUvIntrs.h"

namespace {

int Wrap(int v, int n) {
    // The remainder keeps v's sign: for n = 8, v = -1 gives -1, moved to 7.
    const int r = v % n;
    return r < 0 ? r + n : r;
}

} // namespace

RastUvIntrs::RastUvIntrs(int width, int height)
    : Width(width > 0 ? width : 1), Height(height > 0 ? height : 1), Counters(size_t(Width) * size_t(Height), 0) {}

void RastUvIntrs::OnPoint(int x, int y, float, float, float) {
    unsigned char& c = Counters[size_t(Wrap(y, Height)) * size_t(Width) + size_t(Wrap(x, Width))];
    if (c >= 1 && c <= 254) ++Overlaps;
    ++c;
}
