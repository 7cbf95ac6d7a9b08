/// Little-endian fields of the codecs over `comms::cFile`: each read succeeds only when all its
/// bytes are there, each write reports whether the bytes went in.
#pragma once

#include "framework/platform/cFile.h"

#include <cstdint>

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

} // namespace comms
