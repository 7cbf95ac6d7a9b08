/*
 * Keeps a file's bytes in one owned heap block, with `Count` bytes in use out of `Capacity` and a
 * single `Pos` shared by reads and writes. Writes go through `WriteBytes`, which makes room with
 * `Reserve` and inserts at `Pos`; reads copy out and move `Pos` on, even on a const file. To read
 * back what was just written, a caller must first move `Pos` back.
 */
#include "framework/platform/cFile.h"

#include "framework/core/ExMalloc.h"

#include <climits>
#include <cstring>

namespace comms {

cFile::~cFile() { _ExFree(Data); }

void cFile::Clear() {
    Name.Clear();
    Count = 0;
    Pos = 0;
}

void cFile::Set(void* data, int size, const char* name) {
    // Handing back the current block is allowed: it is kept, not freed under the new content.
    if (data != Data) _ExFree(Data);
    Data = static_cast<unsigned char*>(data);
    Count = data && size > 0 ? size : 0;
    Capacity = Count;
    Name = name;
    Pos = 0;
}

bool cFile::Reserve(int required) {
    // An exact fit grows too: with capacity 100, a need of 100 gives 100 + 50 + 32 = 182.
    if (required < Capacity) return true;
    // Growth of the framework lists: the new size plus half the old capacity plus 32. Past the
    // largest int the exact size is taken instead of wrapping around.
    long long grown = static_cast<long long>(required) + Capacity / 2 + 32;
    if (grown > INT_MAX) grown = INT_MAX;
    if (grown < required) return false;
    void* block = _ExRealloc(Data, static_cast<int>(grown));
    if (!block) return false;
    Data = static_cast<unsigned char*>(block);
    Capacity = static_cast<int>(grown);
    return true;
}

bool cFile::Copy(const void* source, int size, const char* name) {
    Count = 0;
    Pos = 0;
    Name = name;
    if (!source || size <= 0) return true;
    if (!Reserve(size)) return false;
    std::memcpy(Data, source, static_cast<size_t>(size));
    Count = size;
    return true;
}

bool cFile::WriteBytes(const void* data, int count) {
    if (!data || count <= 0) return true;
    if (Pos < 0 || Pos > Count) return false;
    // Compared by subtraction, because Count + count could overflow an int.
    if (count > INT_MAX - Count) return false;
    const int needed = Count + count;
    if (!Reserve(needed)) return false;
    // The tail moves up first to open the gap; its old and new places may overlap, hence memmove.
    std::memmove(Data + Pos + count, Data + Pos, static_cast<size_t>(Count - Pos));
    std::memcpy(Data + Pos, data, static_cast<size_t>(count));
    Count = needed;
    Pos += count;
    return true;
}

bool cFile::WriteString(const char* text) {
    return text ? WriteBytes(text, static_cast<int>(std::strlen(text))) : true;
}

bool cFile::WriteShort(short value) {
    // Unsigned, so the shift brings in zeros: -2 is 0xFFFE and is written as FE, FF.
    const unsigned short v = static_cast<unsigned short>(value);
    const unsigned char bytes[2] = {static_cast<unsigned char>(v & 0xff), static_cast<unsigned char>(v >> 8)};
    return WriteBytes(bytes, 2);
}

int cFile::ReadBytes(void* buffer, int count) const {
    // At the end even a count of 0 gives -1; before the end it gives 0.
    if (Pos < 0 || Pos >= Count || count < 0) return -1;
    const int n = count < Count - Pos ? count : Count - Pos;
    if (n > 0) std::memcpy(buffer, Data + Pos, static_cast<size_t>(n));
    Pos += n;
    return n;
}

bool cFile::ReadString(cStr* result, const char* delimiters) const {
    result->Clear();
    if (Pos < 0 || Pos >= Count) return false;
    const char* set = delimiters ? delimiters : "";
    // strchr also finds the set's terminator, so without the first test a zero byte would count as
    // a delimiter.
    auto isDelimiter = [set](unsigned char c) { return c != 0 && std::strchr(set, c) != nullptr; };
    while (Pos < Count && isDelimiter(Data[Pos])) Pos++;
    const int start = Pos;
    while (Pos < Count && !isDelimiter(Data[Pos])) Pos++;
    result->Copy(reinterpret_cast<const char*>(Data), start, Pos - start);
    // With "," as the set, "a,,b" gives "a" and then "b". In "a,," the second call finds only a
    // delimiter and returns true with an empty token.
    if (Pos < Count) Pos++;
    return true;
}

} // namespace comms
