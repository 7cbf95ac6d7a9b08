/*
 * Works on packed colours one channel at a time: `Channel` extracts a byte, the arithmetic runs in
 * a wider type, and the result is brought back to 0..255 before it is shifted into place, since a
 * larger value would spill into the next channel. The functions share no state. `GetAvCL` also
 * reads the pixels around its argument, and `badv` looks at the bits of a float instead of a
 * colour.
 */
#include "framework/core/PackedColors.h"

#include <cstring>

namespace {

inline unsigned Channel(unsigned c, int k) { return (c >> (8 * k)) & 0xFFu; }

inline int Clamp(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

// A float channel value as a byte: below 0 gives 0, above 255 gives 255, else truncated.
inline unsigned FloatToByte(float v) {
    // The negated test also sends NaN to 0, which a plain `v <= 0` would let through to the cast.
    if (!(v > 0.0f)) return 0;
    if (v > 255.0f) return 255;
    return static_cast<unsigned>(v);
}

} // namespace

unsigned MixDWORD(unsigned a, unsigned b, int wa, int wb) {
    wa = Clamp(wa, 0, 255);
    wb = Clamp(wb, 0, 255);
    // Half the weight sum makes up for dividing by 256 with weights that end at 255: channel 100
    // at weights 255 and 0 gives (25500 + 127) >> 8 = 100, where 99 would come out without it.
    const int round = (wa + wb) / 2;
    unsigned result = 0;
    for (int k = 0; k < 4; ++k) {
        const int v = (static_cast<int>(Channel(a, k)) * wa + static_cast<int>(Channel(b, k)) * wb + round) >> 8;
        result |= static_cast<unsigned>(Clamp(v, 0, 255)) << (8 * k);
    }
    return result;
}

unsigned MulDWORD(unsigned a, int f) {
    if (f < 0) f = 0;
    unsigned result = 0;
    for (int k = 0; k < 4; ++k) {
        // `f` has no upper limit, so the product needs 64 bits.
        const long long v = (static_cast<long long>(Channel(a, k)) * f) >> 8;
        result |= static_cast<unsigned>(v > 255 ? 255 : v) << (8 * k);
    }
    return result;
}

unsigned ModDWORD(unsigned a, unsigned b) {
    unsigned result = 0;
    for (int k = 0; k < 4; ++k) result |= (Channel(a, k) * Channel(b, k) / 256) << (8 * k);
    return result;
}

unsigned ModDWORD2X(unsigned a, unsigned b) {
    unsigned result = 0;
    for (int k = 0; k < 4; ++k) {
        // 128 is the neutral factor: 128 * 100 >> 7 = 100.
        const unsigned v = (Channel(a, k) * Channel(b, k)) >> 7;
        result |= (v > 255 ? 255 : v) << (8 * k);
    }
    return result;
}

unsigned MulDWORD4F(unsigned a, comms::cVec4 v, float f, float g) {
    return FloatToByte(f * v.x * static_cast<float>(Channel(a, 0))) |
           FloatToByte(f * v.y * static_cast<float>(Channel(a, 1))) << 8 |
           FloatToByte(f * v.z * static_cast<float>(Channel(a, 2))) << 16 |
           FloatToByte(g * v.w * static_cast<float>(Channel(a, 3))) << 24;
}

// All eight neighbours are read unchecked, so `p` must not lie on the buffer's border. An edge
// neighbour of 100 and a diagonal one of 200, the rest empty, give (100 + 120) / 1.6, truncated to
// 137.
unsigned GetAvCL(const unsigned* p, int pitch, unsigned empty) {
    struct Neighbour {
        int dx, dy;
        float weight;
    };
    static const Neighbour kNeighbours[8] = {{-1, 0, 1.0f},  {1, 0, 1.0f},   {0, -1, 1.0f},  {0, 1, 1.0f},
                                             {-1, -1, 0.6f}, {1, -1, 0.6f}, {-1, 1, 0.6f}, {1, 1, 0.6f}};
    float sum[4] = {0, 0, 0, 0};
    float total = 0;
    for (const Neighbour& n : kNeighbours) {
        const unsigned c = p[n.dx + n.dy * pitch];
        if (c == empty) continue;
        for (int k = 0; k < 4; ++k) sum[k] += n.weight * static_cast<float>(Channel(c, k));
        total += n.weight;
    }
    if (total == 0) return *p;
    unsigned result = 0;
    for (int k = 0; k < 4; ++k) {
        float v = sum[k] / total;
        // The alpha channel is an average of bytes and cannot leave 0..255 by more than rounding.
        if (k < 3) v = v < 0 ? 0 : v > 255 ? 255 : v;
        result |= (static_cast<unsigned>(v) & 0xFFu) << (8 * k);
    }
    return result;
}

// All ones is a NaN, which compares unequal even to itself, so the bits are compared; other NaNs
// give false.
bool badv(const float& v) {
    unsigned bits;
    std::memcpy(&bits, &v, sizeof bits);
    return bits == 0xFFFFFFFFu;
}
