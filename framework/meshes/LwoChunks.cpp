/*
 * Decodes big-endian integers, floats, variable-length indices and padded strings from a memory
 * file, and formats ids, indents and block ordinals as text. The numeric reads go through
 * ReadBigEndian, which checks the bounds and advances the file's own position, so successive calls
 * walk through the data. A failed read and a stored zero look the same to the caller, who must
 * check the remaining length where the difference matters.
 */
#include "framework/meshes/LwoChunks.h"

#include "framework/meshes/cData.h"
#include "framework/platform/CompatFiles.h"
#include "framework/platform/cFile.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace comms {

namespace {

// The next `n` bytes as one big-endian value; 0 with the position kept when fewer remain.
unsigned int ReadBigEndian(const cFile& file, int n) {
    // Comparing with Count - n avoids adding to Pos. With Count 10 and n 4, position 6 is the last
    // that reads; 7 yields 0.
    if (file.Pos < 0 || file.Pos > file.Count - n) return 0;
    unsigned int value = 0;
    for (int i = 0; i < n; ++i) value = (value << 8) | file.Data[file.Pos + i];
    file.Pos += n;
    return value;
}

// Keeps `c` when there is room for it and the terminator.
void Keep(char* out, int capacity, int& length, char c) {
    if (length < capacity - 1) out[length++] = c;
}

} // namespace

unsigned int ReadU2(const cFile& file) { return ReadBigEndian(file, 2); }
unsigned int ReadU4(const cFile& file) { return ReadBigEndian(file, 4); }
unsigned int ReadID4(const cFile& file) { return ReadBigEndian(file, 4); }

float ReadF4(const cFile& file) {
    const unsigned int bits = ReadBigEndian(file, 4);
    float value = 0.0f;
    // The bits are copied, not converted: 0x3F800000 becomes 1.0.
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

unsigned int ReadVX(const cFile& file) {
    if (file.Pos < 0 || file.Pos > file.Count - 2) return 0;
    // A first byte of 0xFF marks the long form: FF 01 00 00 gives 0x010000, or 65536, while 01 02
    // gives 258.
    if (file.Data[file.Pos] != 0xFF) return ReadBigEndian(file, 2);
    if (file.Pos > file.Count - 4) return 0;
    return ReadBigEndian(file, 4) & 0x00FFFFFFu;
}

bool ReadS0(const cFile& file, int end, std::string* out) {
    out->clear();
    const int limit = std::min(end, file.Count);
    const int start = file.Pos;
    while (file.Pos >= 0 && file.Pos < limit) {
        const char c = static_cast<char>(file.Data[file.Pos++]);
        if (c == 0) {
            // Pos - start includes the zero: "ab" takes 3 bytes and is followed by a pad, "abc"
            // takes 4 and is not.
            if (((file.Pos - start) & 1) != 0 && file.Pos < limit) ++file.Pos;
            return true;
        }
        out->push_back(c);
    }
    return false;
}

void ReadS0(const cFile& file, char* out, int capacity) {
    std::string text;
    // The whole string is read before any cut, so the position ends up behind it even when `out`
    // keeps only part or nothing.
    ReadS0(file, file.Count, &text);
    if (capacity <= 0) return;
    const size_t kept = std::min(text.size(), static_cast<size_t>(capacity - 1));
    std::memcpy(out, text.data(), kept);
    out[kept] = 0;
}

void ReadS0(cData& data, char* out, int capacity) {
    int length = 0;
    int taken = 0;
    for (;;) {
        const char c = static_cast<char>(data.ReadByte());
        // Counts every byte read, kept or not, because the pad depends on the stored length.
        ++taken;
        if (c == 0) break;
        Keep(out, capacity, length, c);
    }
    if ((taken & 1) != 0) data.ReadByte();
    if (capacity > 0) out[length] = 0;
}

const char* getid(unsigned int id) {
    // Two calls within one log statement would both show the id converted last.
    static char text[5];
    for (int i = 0; i < 4; ++i) text[i] = static_cast<char>((id >> (24 - 8 * i)) & 0xFF);
    text[4] = 0;
    return text;
}

const char* getsp(int n) {
    static char blanks[256];
    if (n < 0) n = 0;
    if (n > 255) n = 255;
    std::memset(blanks, ' ', static_cast<size_t>(n));
    blanks[n] = 0;
    return blanks;
}

void swap3(cVec<int, 3>& a, cVec<int, 3>& b) { std::swap(a, b); }

void make_ord(int count, int index, char* out) {
    // For 10 blocks the step is 8, so index 3 gives 24 - 128 = -104, stored as 0x98. An index past
    // the count can reach 0, the terminator: index 16 at step 8 does.
    const int step = count <= 8 ? 16 : count <= 16 ? 8 : count <= 32 ? 4 : count <= 64 ? 2 : 1;
    out[0] = static_cast<char>(static_cast<unsigned char>((index * step - 128) & 0xFF));
    out[1] = 0;
}

float min(float a, float b) { return a < b ? a : b; }
float max(float a, float b) { return a > b ? a : b; }

bool CheckIfExists(const char* path) {
    FILE* file = OpenFILE(path, "rb");
    if (file == nullptr) return false;
    CloseFILE(file);
    return true;
}

} // namespace comms
