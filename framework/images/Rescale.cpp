/*
 * Resamples a volume of interleaved channels to a new size; an image is a volume of depth 1. For
 * each destination element the filtered path takes two neighbours and a weight per axis from
 * `FilteredTap` and blends eight samples, while the other path copies the element `NearestIndex`
 * picks. Output is written in order, x fastest, then y, then z.
 */
#include "framework/images/Rescale.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <type_traits>

namespace comms {

namespace {

struct Tap {
    int i0, i1;
    float f;
};

Tap FilteredTap(int i, int source, int destination) {
    // The first elements of both sides coincide, and so do the last: from 3 to 5, i = 3 gives s =
    // 1.5, so elements 1 and 2 are blended with weight 0.5. A destination of 1 divides by 1 and
    // takes element 0.
    const float s = static_cast<float>(i) * static_cast<float>(source - 1) / static_cast<float>(destination < 2 ? 1 : destination - 1);
    Tap t;
    t.i0 = std::min(static_cast<int>(std::floor(s)), source - 1);
    t.f = s - static_cast<float>(t.i0);
    // At the last element both taps are the same, so nothing past the source is read.
    t.i1 = std::min(t.i0 + 1, source - 1);
    return t;
}

int NearestIndex(int i, int source, int destination) {
    return static_cast<int>(static_cast<long long>(i) * (source - 1) / destination);
}

} // namespace

template <class T>
void Rescale(const T* src, T* dst, int sw, int sh, int sd, int dw, int dh, int dd, int channels, bool filtered) {
    auto at = [&](int x, int y, int z, int c) {
        return static_cast<float>(src[((static_cast<size_t>(z) * sh + y) * sw + x) * channels + c]);
    };
    for (int z = 0; z < dd; z++) {
        for (int y = 0; y < dh; y++) {
            for (int x = 0; x < dw; x++) {
                if (!filtered) {
                    const int sx = NearestIndex(x, sw, dw), sy = NearestIndex(y, sh, dh), sz = NearestIndex(z, sd, dd);
                    for (int c = 0; c < channels; c++) {
                        *dst++ = src[((static_cast<size_t>(sz) * sh + sy) * sw + sx) * channels + c];
                    }
                    continue;
                }
                const Tap tx = FilteredTap(x, sw, dw), ty = FilteredTap(y, sh, dh), tz = FilteredTap(z, sd, dd);
                for (int c = 0; c < channels; c++) {
                    auto plane = [&](int zz) {
                        const float lo = at(tx.i0, ty.i0, zz, c) * (1 - tx.f) + at(tx.i1, ty.i0, zz, c) * tx.f;
                        const float hi = at(tx.i0, ty.i1, zz, c) * (1 - tx.f) + at(tx.i1, ty.i1, zz, c) * tx.f;
                        return lo * (1 - ty.f) + hi * ty.f;
                    };
                    const float v = plane(tz.i0) * (1 - tz.f) + plane(tz.i1) * tz.f;
                    *dst++ = static_cast<T>(v);
                }
            }
        }
    }
}

// The template body is visible only in this source, so another element type needs its own line
// here to link.
template void Rescale<unsigned char>(const unsigned char*, unsigned char*, int, int, int, int, int, int, int, bool);
template void Rescale<unsigned short>(const unsigned short*, unsigned short*, int, int, int, int, int, int, int, bool);
template void Rescale<float>(const float*, float*, int, int, int, int, int, int, int, bool);

} // namespace comms
