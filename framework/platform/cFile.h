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

    /// Empties the name and the bytes and puts the position at 0; the buffer is kept for reuse.
    void Clear();
    /// Takes ownership of `data` (from `_ExMalloc`) as the whole content, freeing the previous
    /// content; sets the name and puts the position at 0.
    void Set(void* data, int size, const char* name);
    /// Replaces the content by a copy of `size` bytes (none for a null source or a size of 0 or
    /// less), puts the position at 0 and sets the name. False, with the file emptied, when the
    /// room could not be allocated.
    bool Copy(const void* source, int size, const char* name);
    /// Inserts bytes at the position and advances it (at the end this appends). False, with
    /// nothing written, when the file would pass 2^31 - 1 bytes or the room could not be
    /// allocated.
    bool WriteBytes(const void* data, int count);
    /// Writes a text without its terminator.
    bool WriteString(const char* text);
    /// Writes a 16-bit value, low byte first.
    bool WriteShort(short value);
    /// Copies at most `count` bytes from the position and advances it; returns the count copied,
    /// or -1 at the end of the data (or for a negative count).
    int ReadBytes(void* buffer, int count) const;
    /// Reads one token: skips the delimiter characters at the position, then takes bytes up to
    /// the next delimiter (which is consumed) or the end. False, with an empty token, only when
    /// the position is already at the end; an empty or null delimiter set reads to the end.
    bool ReadString(cStr* result, const char* delimiters) const;

    const unsigned char* GetData() const { return Data; }
    int GetCount() const { return Count; }

    cStr Name;
    unsigned char* Data = nullptr;
    int Count = 0;
    int Capacity = 0;
    mutable int Pos = 0;

private:
    // Makes room for `required` bytes by the growth rule; false when it cannot.
    bool Reserve(int required);
};

} // namespace comms
