// Byte strings built for the tests of big-endian readers: values appended most significant
// byte first.
#pragma once

#include <vector>

using Bytes = std::vector<unsigned char>;

struct BigEndianBytes {
    Bytes b;
    void U8(int v) { b.push_back(static_cast<unsigned char>(v)); }
    void U16(int v) { U8(v >> 8), U8(v); }
    void U32(long long v) { U16(static_cast<int>(v >> 16) & 0xffff), U16(static_cast<int>(v & 0xffff)); }
    void Add(const Bytes& more) { b.insert(b.end(), more.begin(), more.end()); }
};
