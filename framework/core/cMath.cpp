/*
 * Supplies seeded pseudo-random floats, bit-level conversions between floats and half floats,
 * in-place byte reversal, a table-driven checksum and two triangle tests. The draws share one
 * atomic state word, which seeding overwrites, so reseeding affects every thread that draws. All
 * byte reversal ends in one helper whose returned end pointer lets a record format be walked item
 * by item. The triangle tests compare scaled barycentric values, so neither divides to decide a
 * hit.
 */
#include "framework/core/cMath.h"

#include "framework/core/cVec3.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <cstring>

namespace comms {

std::atomic<unsigned int> s_RandSeed{0};

namespace {

// Copying the bytes is the defined way to view a float as an integer; a pointer cast would break
// the aliasing rules.
unsigned int FloatBits(float f) {
    unsigned int i;
    std::memcpy(&i, &f, sizeof i);
    return i;
}

float BitsFloat(unsigned int i) {
    float f;
    std::memcpy(&f, &i, sizeof f);
    return f;
}

// One step of the linear congruential generator; the low 23 bits of the new state become the
// mantissa of a float in [1, 2).
float NextOneToTwo() {
    unsigned int state = s_RandSeed.load(std::memory_order_relaxed);
    unsigned int next;
    // A failed exchange reloads state with the current value, so next is recomputed from it and no
    // two draws consume the same step.
    do {
        next = state * 1664525u + 1013904223u;
    } while (!s_RandSeed.compare_exchange_weak(state, next, std::memory_order_relaxed));
    return BitsFloat(0x3F800000u | (next & 0x007FFFFFu));
}

unsigned char* SwapItems(void* data, int count, int size) {
    unsigned char* p = static_cast<unsigned char*>(data);
    for (int i = 0; i < count; i++, p += size) {
        for (int lo = 0, hi = size - 1; lo < hi; lo++, hi--) std::swap(p[lo], p[hi]);
    }
    return p;
}

// The table is built on the first call; initialisation of a function-local static is thread-safe,
// so concurrent first callers are fine.
const std::array<unsigned int, 256>& ChecksumTable() {
    static const std::array<unsigned int, 256> table = [] {
        std::array<unsigned int, 256> t{};
        for (unsigned int k = 0; k < 256; k++) {
            unsigned int c = k;
            for (int bit = 0; bit < 8; bit++) c = (c & 1) ? (c >> 1) ^ 0xDEBB20E3u : c >> 1;
            t[k] = c;
        }
        return t;
    }();
    return table;
}

} // namespace

void cMath::Randomize(unsigned int seed) {
    if (seed == 0xFFFFFFFFu) {
        double seconds = AcquireClockSeconds
                             ? AcquireClockSeconds()
                             : std::chrono::duration<double>(
                                   std::chrono::system_clock::now().time_since_epoch()).count();
        // Going through a 64-bit integer keeps the low 32 bits of large times; converting an
        // out-of-range double straight to unsigned is undefined.
        seed = static_cast<unsigned int>(static_cast<std::int64_t>(seconds));
    }
    s_RandSeed.store(seed, std::memory_order_relaxed);
}

float cMath::Rand01() { return NextOneToTwo() - 1.0f; }

// Doubling [1, 2) gives [2, 4), and subtracting 3 moves that to [-1, 1).
float cMath::RandRange1() { return 2.0f * NextOneToTwo() - 3.0f; }

unsigned short cMath::Float2Half(float value) {
    const unsigned int i = FloatBits(value);
    const unsigned int s = (i >> 16) & 0x8000u;
    // Rebiases the exponent from 127 to 15, hence 112: 1.0f has exponent 127, gives e = 15 and
    // ends as 0x3C00.
    int e = static_cast<int>((i >> 23) & 0xFFu) - 112;
    unsigned int m = i & 0x007FFFFFu;

    if (e <= 0) {
        // Below the smallest normal half: a subnormal half or a signed zero.
        if (1 - e >= 32) return static_cast<unsigned short>(s);
        // Restores the implicit leading bit before shifting. For 2^-24, e is -9, the shift by 10
        // leaves 0x2000, and rounding gives 1, the smallest subnormal. A carry up to 0x400
        // correctly becomes the smallest normal half.
        m = (m | 0x00800000u) >> (1 - e);
        return static_cast<unsigned short>(s | ((m + 0x1000u) >> 13));
    }
    if (e == 143) {
        // Infinity, or a NaN that must stay a NaN after the mantissa is cut.
        if (m == 0) return static_cast<unsigned short>(s | 0x7C00u);
        m >>= 13;
        return static_cast<unsigned short>(s | 0x7C00u | m | (m == 0 ? 1u : 0u));
    }
    m += 0x1000u;
    // Rounding can carry out of the mantissa, which raises the exponent. 65520.0f has e = 30 and m
    // = 0x7FF000, so it carries to e = 31 and becomes infinity below.
    if (m & 0x00800000u) {
        m = 0;
        e += 1;
    }
    if (e > 30) return static_cast<unsigned short>(s | 0x7C00u);
    return static_cast<unsigned short>(s | (static_cast<unsigned int>(e) << 10) | (m >> 13));
}

float cMath::Half2Float(unsigned short half) {
    const unsigned int s = static_cast<unsigned int>(half & 0x8000u) << 16;
    int e = (half >> 10) & 0x1F;
    unsigned int m = half & 0x03FFu;

    if (e == 0) {
        if (m == 0) return BitsFloat(s);
        // Shifts the leading bit up to the implicit position, lowering e each time. For half
        // 0x0001 ten shifts give e = -10 and a float exponent of 103, which is 2^-24.
        while (!(m & 0x0400u)) {
            m <<= 1;
            e--;
        }
        m &= ~0x0400u;
        return BitsFloat(s | (static_cast<unsigned int>(e + 113) << 23) | (m << 13));
    }
    if (e == 31) return BitsFloat(s | 0x7F800000u | (m << 13));
    return BitsFloat(s | (static_cast<unsigned int>(e + 112) << 23) | (m << 13));
}

void* cMath::EndianSwap2(void* data, int count) { return SwapItems(data, count, 2); }
void* cMath::EndianSwap4(void* data, int count) { return SwapItems(data, count, 4); }
void* cMath::EndianSwap8(void* data, int count) { return SwapItems(data, count, 8); }

void* cMath::EndianSwap(void* data, const char* format, int count) {
    if (!format) return data;
    unsigned char* p = static_cast<unsigned char*>(data);
    for (int record = 0; record < count; record++) {
        // Walk the format as if expanded: a run of digits repeats the letter after it.
        int repeat = -1;
        for (const char* f = format; *f; f++) {
            if (*f >= '0' && *f <= '9') {
                if (repeat < 0) repeat = 0;
                // The cap stops further digits from overflowing the int; the largest value
                // reachable is 671088639.
                if (repeat < (1 << 26)) repeat = repeat * 10 + (*f - '0');
                continue;
            }
            // No number means one item, while an explicit 0 means none. The count is cleared
            // before the switch, so an ignored letter uses it up too. "b2wd" advances 1 + 4 + 4
            // bytes.
            const int n = repeat < 0 ? 1 : repeat;
            repeat = -1;
            switch (*f) {
                case 'b': p += n; break;
                case 'w': p = SwapItems(p, n, 2); break;
                case 'd': p = SwapItems(p, n, 4); break;
                case 'q': p = SwapItems(p, n, 8); break;
                default: break;
            }
        }
    }
    return p;
}

unsigned int cMath::Checksum(const void* data, unsigned long length) {
    const std::int32_t n = static_cast<std::int32_t>(static_cast<std::uint32_t>(length));
    if (n <= 0) return 0;
    const std::array<unsigned int, 256>& table = ChecksumTable();
    const unsigned char* bytes = static_cast<const unsigned char*>(data);
    unsigned int c = 0xFFFFFFFFu;
    // The low byte of the state, mixed with the input byte, picks the entry that replaces eight
    // single-bit steps.
    for (std::int32_t i = 0; i < n; i++) c = (c >> 8) ^ table[(bytes[i] ^ c) & 0xFFu];
    return ~c;
}

bool cMath::PointInTriangle(const cVec3& p, const cVec3& a, const cVec3& b, const cVec3& c) {
    const cVec3 ec = c - a, eb = b - a, ep = p - a;
    const float d00 = cVec3::Dot(ec, ec), d01 = cVec3::Dot(ec, eb), d02 = cVec3::Dot(ec, ep);
    const float d11 = cVec3::Dot(eb, eb), d12 = cVec3::Dot(eb, ep);
    // U and V are the barycentric weights of b and c multiplied by D, so they are compared with D
    // instead of being divided by it.
    const float U = d00 * d12 - d01 * d02;
    const float V = d11 * d02 - d12 * d01;
    const float D = d11 * d00 - d01 * d01;
    // With a zero D the strict comparison cannot hold while U and V are both non-negative, which
    // rejects degenerate triangles.
    return U + V - D < 0 && U >= 0 && V >= 0;
}

bool cMath::RayTri(const cVec3& orig, const cVec3& dir, const cVec3& p0, const cVec3& p1,
                   const cVec3& p2, float& u, float& v, float& t, bool cullBack) {
    const cVec3 e1 = p1 - p0, e2 = p2 - p0;
    const cVec3 P = cVec3::Cross(dir, e2);
    const float det = cVec3::Dot(e1, P);
    const cVec3 T = orig - p0;
    const cVec3 Q = cVec3::Cross(T, e1);
    // det is positive when dir runs against e1 x e2. u and v stay scaled by det until a hit is
    // certain, so the bounds are 0 and det.
    if (det > 1e-6f) {
        u = cVec3::Dot(T, P);
        if (u < 0 || u > det) return false;
        v = cVec3::Dot(dir, Q);
        if (v < 0 || u + v > det) return false;
    } else if (cullBack || det >= -1e-6f) {
        return false;
    } else {
        // det is negative here, so each comparison is mirrored: valid scaled values lie between
        // det and 0.
        u = cVec3::Dot(T, P);
        if (u > 0 || u < det) return false;
        v = cVec3::Dot(dir, Q);
        if (v > 0 || u + v < det) return false;
    }
    t = cVec3::Dot(e2, Q) / det;
    u /= det;
    v /= det;
    return true;
}

} // namespace comms
