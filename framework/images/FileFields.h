/// Little-endian fields of the codecs over `comms::cFile`: each read succeeds only when all its
/// bytes are there, each write reports whether the bytes went in.
#pragma once

#include "framework/core/cStr.h"
#include "framework/platform/cFile.h"

#include <cstdint>
#include <cstring>

namespace comms {

inline bool ReadExact(const cFile& file, void* out, int count) {
    return count == 0 || file.ReadBytes(out, count) == count;
}

template <class T>
inline bool ReadLE(const cFile& file, T* value) {
    unsigned char b[sizeof(T)];
    if (!ReadExact(file, b, sizeof(T))) return false;
    uint64_t v = 0;
    for (int i = static_cast<int>(sizeof(T)) - 1; i >= 0; i--) v = v << 8 | b[i];
    *value = static_cast<T>(v);
    return true;
}

template <class T>
inline bool WriteLE(cFile* file, T value) {
    unsigned char b[sizeof(T)];
    const uint64_t v = static_cast<uint64_t>(value);
    for (size_t i = 0; i < sizeof(T); i++) b[i] = static_cast<unsigned char>(v >> (8 * i));
    return file->WriteBytes(b, sizeof(T));
}

/// Bytes left after the position.
inline int Remaining(const cFile& file) { return file.Pos < file.Count ? file.Count - file.Pos : 0; }

/// A name stored as a 16-bit length and that many bytes. Fails on a negative length, missing
/// bytes, or a zero byte inside (which would cut the name short of its stored length).
inline bool ReadName(const cFile& file, cStr* name) {
    int16_t length = 0;
    if (!ReadLE(file, &length) || length < 0 || length > Remaining(file)) return false;
    const char* text = reinterpret_cast<const char*>(file.Data + file.Pos);
    if (std::memchr(text, 0, static_cast<size_t>(length))) return false;
    name->Copy(text, 0, length);
    file.Pos += length;
    return true;
}

} // namespace comms
