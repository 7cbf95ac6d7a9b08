#include "framework/platform/cFile.h"

#include "framework/core/ExMalloc.h"

#include <cstring>

namespace comms {

cFile::~cFile() { _ExFree(Data); }

void cFile::Clear() {
    Name.Clear();
    _ExFree(Data);
    Data = nullptr;
    Count = 0;
    Capacity = 0;
    Pos = 0;
}

void cFile::Set(void* data, int size, const char* name) {
    if (data != Data) _ExFree(Data);
    Data = static_cast<unsigned char*>(data);
    Count = data && size > 0 ? size : 0;
    Capacity = Count;
    Name = name;
    Pos = 0;
}

bool cFile::WriteBytes(const void* data, int count) {
    if (!data || count <= 0) return true;
    if (Pos < 0 || Pos > Count) return false;
    if (count > 0x7fffffff - Count) return false;
    int needed = Count + count;
    if (needed >= Capacity) {
        // The framework list rule: room for the new count plus half the old capacity plus 32.
        long long grown = static_cast<long long>(needed) + Capacity / 2 + 32;
        if (grown > 0x7fffffff) grown = needed;
        void* block = _ExRealloc(Data, static_cast<int>(grown));
        if (!block) return false;
        Data = static_cast<unsigned char*>(block);
        Capacity = static_cast<int>(grown);
    }
    std::memmove(Data + Pos + count, Data + Pos, static_cast<size_t>(Count - Pos));
    std::memcpy(Data + Pos, data, static_cast<size_t>(count));
    Count = needed;
    Pos += count;
    return true;
}

bool cFile::WriteString(const char* text) {
    return text ? WriteBytes(text, static_cast<int>(std::strlen(text))) : true;
}

int cFile::ReadBytes(void* buffer, int count) const {
    if (Pos < 0 || Pos >= Count) return -1;
    int n = count < Count - Pos ? count : Count - Pos;
    if (n < 0) n = 0;
    std::memcpy(buffer, Data + Pos, static_cast<size_t>(n));
    Pos += n;
    return n;
}

bool cFile::ReadString(cStr* result, const char* terminator) const {
    result->Clear();
    if (Pos < 0 || Pos >= Count) return false;
    int t = terminator ? static_cast<int>(std::strlen(terminator)) : 0;
    int end = Pos;
    while (end < Count && !(t > 0 && end + t <= Count && std::memcmp(Data + end, terminator, static_cast<size_t>(t)) == 0)) {
        end++;
    }
    result->Copy(reinterpret_cast<const char*>(Data), Pos, end - Pos);
    Pos = end < Count ? end + t : Count;
    return true;
}

} // namespace comms
