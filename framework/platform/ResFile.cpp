/*
 * Wraps C streams in integer handles by casting the stream pointer to an integer and back. The
 * three open functions share Open, and the others test for the invalid handle before they touch
 * the stream. A handle must not be used after RClose, since it is the stream's own address.
 */
#include "framework/platform/ResFile.h"

#include "framework/platform/CompatFiles.h"

#include <cstdint>
#include <cstdio>

namespace {

constexpr unsigned long long kInvalid = ~0ULL;

FILE* Stream(unsigned long long handle) {
    return reinterpret_cast<FILE*>(static_cast<uintptr_t>(handle));
}

unsigned long long Open(const char* name, const char* mode) {
    if (!name) return kInvalid;
    FILE* file = OpenFILE(name, mode);
    // A failed open becomes kInvalid, not 0, because kInvalid is the value the other functions
    // test for.
    return file ? static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(file)) : kInvalid;
}

} // namespace

unsigned long long RReset(const char* name) { return Open(name, "rb"); }
unsigned long long RRewrite(const char* name) { return Open(name, "wb"); }
unsigned long long RAppend(const char* name) { return Open(name, "ab"); }

unsigned int RBlockRead(unsigned long long handle, void* buffer, unsigned int count) {
    if (handle == kInvalid) return 0;
    // An element size of 1 makes the result a byte count, so a read that meets the end of the file
    // returns the bytes it got.
    return static_cast<unsigned int>(std::fread(buffer, 1, count, Stream(handle)));
}

unsigned int RBlockWrite(unsigned long long handle, void* buffer, unsigned int count) {
    if (handle == kInvalid) return 0;
    return static_cast<unsigned int>(std::fwrite(buffer, 1, count, Stream(handle)));
}

int RSeek(unsigned long long handle, int position) {
    if (handle == kInvalid) return 0;
    return std::fseek(Stream(handle), position, SEEK_SET);
}

int RSeekFromCurrent(unsigned long long handle, int offset) {
    if (handle == kInvalid) return 0;
    return std::fseek(Stream(handle), offset, SEEK_CUR);
}

int RFileSize(unsigned long long handle) {
    if (handle == kInvalid) return 0;
    FILE* file = Stream(handle);
    // The size is found by seeking to the end, so the position is saved first and restored
    // afterwards.
    long position = std::ftell(file);
    std::fseek(file, 0, SEEK_END);
    long size = std::ftell(file);
    std::fseek(file, position, SEEK_SET);
    return static_cast<int>(size);
}

int RClose(unsigned long long handle) {
    if (handle != kInvalid) CloseFILE(Stream(handle));
    return 0;
}

int IOresult() { return 0; }

int FEX_GetCallStackEBP(long long*, int) { return 0; }

void PrintLineInfo(unsigned int, char*) {}
