// The per-quad resolution rule of Ptex mapping and the search for the texel size.
#include "paint/texels/PtexResolution.h"

#include <algorithm>
#include <cmath>

namespace {

// floor(l / d + 0.5) kept inside the int range; not a number gives 0.
int Rounded(float l, float d) {
    const float v = std::floor(l / d + 0.5f);
    // NaN fails every comparison, so it must be caught before the int conversion, which is
    // undefined for it.
    if (std::isnan(v) || v < 0) return 0;
    return v > 1e9f ? 1000000000 : int(v);
}

int RaiseToPower(int r) {
    // Doubling stops once r is at most 1.5 p: 96 gives 64, 97 gives 128.
    int p = 2;
    while (3 * p < 2 * r) p *= 2;
    return p;
}

} // namespace

// n must not be negative, or the bounds would cross, which `std::clamp` forbids.
int PtexClampResolution(int r, int n) { return std::clamp(r, 2 * n, 256 * n); }

void PtexResolution(const PtexQuadExtent& quad, float divisor, int& ru, int& rv) {
    float l1 = quad.L1, l2 = quad.L2;
    // Extents 100 and 130 both become 115; the zero tests guard the division.
    if (l1 > 0 && l2 > 0 && std::max(l1, l2) / std::min(l1, l2) < 1.33f) l1 = l2 = (l1 + l2) / 2;
    ru = RaiseToPower(PtexClampResolution(Rounded(l1, divisor), quad.Cells));
    rv = RaiseToPower(PtexClampResolution(Rounded(l2, divisor), quad.Cells));
}

float PtexSearchDivisor(const std::vector<PtexQuadExtent>& quads, double area, int texels,
                        std::vector<long long>* trace) {
    float d = std::sqrt(float(area) / float(texels));
    float s = 0.5f;
    for (int step = 0; step < 6; ++step) {
        long long total = 0;
        for (const PtexQuadExtent& q : quads) {
            int ru = 0, rv = 0;
            PtexResolution(q, d, ru, rv);
            total += (long long)ru * rv;
        }
        if (trace != nullptr) trace->push_back(total);
        d *= total > texels ? 1 + s : 1 - s;
        s /= 2;
    }
    // The last adjustment is not measured again: the final `trace` entry belongs to the divisor
    // before it.
    return d;
}
