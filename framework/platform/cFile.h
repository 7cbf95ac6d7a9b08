/// `comms::cFile`, a file held in memory: a name, its bytes and one read and write position.
/// Whole files are loaded into one and saved from one; codecs decode and encode through it.
#pragma once

#include "framework/core/cStr.h"

namespace comms {

class cFile {
public:
    cFile() = default;
    cFile(const cFile&) = delete;
    cFile& operator=(const cFile&) = delete;
    ~cFile();

    /// Empties the name and the bytes and puts the position at 0.
    void Clear();
    /// Takes ownership of `data` (from `_ExMalloc`) as the whole content, freeing the previous
    /// content; sets the name and puts the position at 0.
    void Set(void* data, int size, const char* name);
    /// Writes bytes at the position and advances it (at the end this appends). False, with
    /// nothing written, when the bytes could not be allocated.
    bool WriteBytes(const void* data, int count);
    /// Writes a text without its terminator.
    bool WriteString(const char* text);
    /// Copies at most `count` bytes from the position and advances it; returns the count copied,
    /// or -1 at the end of the data.
    int ReadBytes(void* buffer, int count) const;
    /// Reads up to the next `terminator` (not included; the position moves past it) or to the
    /// end of the data; false when the position is already at the end.
    bool ReadString(cStr* result, const char* terminator) const;

    const unsigned char* GetData() const { return Data; }
    int GetCount() const { return Count; }

    cStr Name;
    unsigned char* Data = nullptr;
    int Count = 0;
    int Capacity = 0;
    mutable int Pos = 0;
};

} // namespace comms
