/// The key types of `uni_hash` and what each supplies to it: its bucket value
/// `uni_hash_value(key)` (taken modulo the bucket count) and its equality `==`. Arithmetic is on
/// unsigned 32-bit values with wrap-around; 32-bit fields enter as their bit pattern, 16-bit
/// fields sign-extended. A key type defined elsewhere joins by declaring both next to itself.
#pragma once

#include "framework/core/DWORDS2.h"

#include <cstring>

inline unsigned int uni_hash_value(int v) { return static_cast<unsigned int>(v); }
inline unsigned int uni_hash_value(unsigned int v) { return v; }

/// Two 32-bit words; bucket a + 123761 b.
struct bi_DWORD {
    unsigned int a, b;
};
// DWORDS2 (two 32-bit words, an edge kept smaller index first) lives in the core library;
// bucket a + 123761 b.
/// Three 32-bit words; bucket a + 12361 b + 17217 c.
struct DWORDS2A {
    unsigned int a, b, c;
};
/// Two words with a position p and a normal n that match within a squared distance of 1e-6;
/// bucket a + 123761 b.
struct DWORDS2N {
    unsigned int a, b;
    float p[3];
    float n[3];
};
/// Three 32-bit words; bucket a + 123761 b + 17393 c.
struct DWORDS3 {
    unsigned int a, b, c;
};
/// Three signed 32-bit values (cell coordinates, triangle corners); bucket x + 123761 y + 1971 z.
struct tri_DWORD {
    int x, y, z;
};
struct tri_int {
    int x, y, z;
};
/// Four 32-bit words; bucket a + 123761 b + 1971 c + 98641 d.
struct quad_DWORD {
    unsigned int a, b, c, d;
};
struct PNTC_vertex {
    unsigned int a, b, c, d;
};
/// A lattice edge: the lower end x, y, z and the `Axis` (0, 1, 2) it runs along. Its first
/// 32-bit half is x (low 16 bits) and y (high 16 bits); bucket that half + 1971 z + Axis.
struct cube_EDGE {
    short x, y, z, Axis;
};
/// Two lattice edges; bucket the sum of their buckets.
struct bi_cube_EDGE {
    cube_EDGE first, second;
};
/// Four 16-bit values (w is 0 unless set); bucket (z << 24) + (y << 14) + (x << 4) + w.
struct Vector3DH {
    short x, y, z, w = 0;
};
/// Three 32-bit values; bucket x + (y << 12) + (z << 24).
struct Vector3DI {
    int x, y, z;
};
/// Four 32-bit values; bucket x + (y << 10) + (z << 20) + (w << 17).
struct Vector4DH {
    int x, y, z, w;
};
/// A UV corner: u, v compared as floats, i, j and the flag f exactly; bucket is the bit pattern
/// of u XOR that of v (so 0.0 and -0.0 are equal yet may fall into different buckets).
struct float2nh {
    float u, v;
    unsigned int i, j;
    unsigned char f;
};

namespace uni_hash_detail {
inline unsigned int Bits(int v) { return static_cast<unsigned int>(v); }
inline unsigned int Bits(short v) { return static_cast<unsigned int>(static_cast<int>(v)); }
inline unsigned int Bits(float v) {
    unsigned int bits;
    std::memcpy(&bits, &v, sizeof bits);
    return bits;
}
inline bool Near(const float* a, const float* b) {
    const float dx = a[0] - b[0], dy = a[1] - b[1], dz = a[2] - b[2];
    const float squared = dx * dx + dy * dy + dz * dz;
    return static_cast<double>(squared) < 1e-6;
}
} // namespace uni_hash_detail

inline unsigned int uni_hash_value(const bi_DWORD& k) { return k.a + 123761u * k.b; }
inline unsigned int uni_hash_value(const DWORDS2& k) { return k.a + 123761u * k.b; }
inline unsigned int uni_hash_value(const DWORDS2A& k) { return k.a + 12361u * k.b + 17217u * k.c; }
inline unsigned int uni_hash_value(const DWORDS2N& k) { return k.a + 123761u * k.b; }
inline unsigned int uni_hash_value(const DWORDS3& k) { return k.a + 123761u * k.b + 17393u * k.c; }
inline unsigned int uni_hash_value(const tri_DWORD& k) {
    using uni_hash_detail::Bits;
    return Bits(k.x) + 123761u * Bits(k.y) + 1971u * Bits(k.z);
}
inline unsigned int uni_hash_value(const tri_int& k) {
    using uni_hash_detail::Bits;
    return Bits(k.x) + 123761u * Bits(k.y) + 1971u * Bits(k.z);
}
inline unsigned int uni_hash_value(const quad_DWORD& k) { return k.a + 123761u * k.b + 1971u * k.c + 98641u * k.d; }
inline unsigned int uni_hash_value(const PNTC_vertex& k) { return k.a + 123761u * k.b + 1971u * k.c + 98641u * k.d; }
inline unsigned int uni_hash_value(const cube_EDGE& k) {
    const unsigned int low = static_cast<unsigned short>(k.x) | static_cast<unsigned int>(static_cast<unsigned short>(k.y)) << 16;
    return low + 1971u * uni_hash_detail::Bits(k.z) + uni_hash_detail::Bits(k.Axis);
}
inline unsigned int uni_hash_value(const bi_cube_EDGE& k) { return uni_hash_value(k.first) + uni_hash_value(k.second); }
inline unsigned int uni_hash_value(const Vector3DH& k) {
    using uni_hash_detail::Bits;
    return (Bits(k.z) << 24) + (Bits(k.y) << 14) + (Bits(k.x) << 4) + Bits(k.w);
}
inline unsigned int uni_hash_value(const Vector3DI& k) {
    using uni_hash_detail::Bits;
    return Bits(k.x) + (Bits(k.y) << 12) + (Bits(k.z) << 24);
}
inline unsigned int uni_hash_value(const Vector4DH& k) {
    using uni_hash_detail::Bits;
    return Bits(k.x) + (Bits(k.y) << 10) + (Bits(k.z) << 20) + (Bits(k.w) << 17);
}
inline unsigned int uni_hash_value(const float2nh& k) { return uni_hash_detail::Bits(k.u) ^ uni_hash_detail::Bits(k.v); }

inline bool operator==(const bi_DWORD& l, const bi_DWORD& r) { return l.a == r.a && l.b == r.b; }
inline bool operator==(const DWORDS2& l, const DWORDS2& r) { return l.a == r.a && l.b == r.b; }
inline bool operator==(const DWORDS2A& l, const DWORDS2A& r) { return l.a == r.a && l.b == r.b && l.c == r.c; }
inline bool operator==(const DWORDS2N& l, const DWORDS2N& r) {
    return l.a == r.a && l.b == r.b && uni_hash_detail::Near(l.p, r.p) && uni_hash_detail::Near(l.n, r.n);
}
inline bool operator==(const DWORDS3& l, const DWORDS3& r) { return l.a == r.a && l.b == r.b && l.c == r.c; }
inline bool operator==(const tri_DWORD& l, const tri_DWORD& r) { return l.x == r.x && l.y == r.y && l.z == r.z; }
inline bool operator==(const tri_int& l, const tri_int& r) { return l.x == r.x && l.y == r.y && l.z == r.z; }
inline bool operator==(const quad_DWORD& l, const quad_DWORD& r) {
    return l.a == r.a && l.b == r.b && l.c == r.c && l.d == r.d;
}
inline bool operator==(const PNTC_vertex& l, const PNTC_vertex& r) {
    return l.a == r.a && l.b == r.b && l.c == r.c && l.d == r.d;
}
inline bool operator==(const cube_EDGE& l, const cube_EDGE& r) {
    return l.x == r.x && l.y == r.y && l.z == r.z && l.Axis == r.Axis;
}
inline bool operator==(const bi_cube_EDGE& l, const bi_cube_EDGE& r) { return l.first == r.first && l.second == r.second; }
inline bool operator==(const Vector3DH& l, const Vector3DH& r) {
    return l.x == r.x && l.y == r.y && l.z == r.z && l.w == r.w;
}
inline bool operator==(const Vector3DI& l, const Vector3DI& r) { return l.x == r.x && l.y == r.y && l.z == r.z; }
inline bool operator==(const Vector4DH& l, const Vector4DH& r) {
    return l.x == r.x && l.y == r.y && l.z == r.z && l.w == r.w;
}
inline bool operator==(const float2nh& l, const float2nh& r) {
    return l.u == r.u && l.v == r.v && l.i == r.i && l.j == r.j && l.f == r.f;
}
