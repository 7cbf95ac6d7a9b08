/// The primitive reads and small helpers of the LWO2 file layout (IFF, every value big-endian),
/// shared by the LWO reader, writer and node graph.
#pragma once

#include "framework/core/cVec.h"

#include <string>

namespace comms {

class cData;
class cFile;

/// A four-character id packed big-endian: the first character in the high byte.
constexpr unsigned int LwoId(const char (&id)[5]) {
    return (static_cast<unsigned int>(static_cast<unsigned char>(id[0])) << 24) |
           (static_cast<unsigned int>(static_cast<unsigned char>(id[1])) << 16) |
           (static_cast<unsigned int>(static_cast<unsigned char>(id[2])) << 8) |
           static_cast<unsigned int>(static_cast<unsigned char>(id[3]));
}

// Reads at the memory file's position. A value that would pass the end of the data yields 0
// and leaves the position where it was.
unsigned int ReadU2(const cFile& file);
unsigned int ReadU4(const cFile& file);
unsigned int ReadID4(const cFile& file);
float ReadF4(const cFile& file);
/// A U2 index, or a 4-byte one (low 24 bits kept) when the first U2 is 0xFF00 or more.
unsigned int ReadVX(const cFile& file);
/// A zero-terminated string read no further than `end` (nor the end of the data), then its pad
/// byte when the count with the zero is odd and the pad lies before `end`. False when no zero
/// came before `end`: `out` then holds the bytes read.
bool ReadS0(const cFile& file, int end, std::string* out);
/// A zero-terminated string and its pad byte (when the count with the zero is odd). The read
/// stops at the end of the data; at most `capacity` - 1 characters are kept in `out` (always
/// terminated), the rest of a longer string is passed over.
void ReadS0(const cFile& file, char* out, int capacity);
/// The same from a codec data stream, byte by byte (the end of the data reads as a zero).
void ReadS0(cData& data, char* out, int capacity);

/// The four characters of a packed id and a zero, in one static buffer every call overwrites.
const char* getid(unsigned int id);
/// A static buffer of `n` blanks (at most 255) and a zero.
const char* getsp(int n);
void swap3(cVec<int, 3>& a, cVec<int, 3>& b);
/// The one-character ordinal string of texture block `index` among `count` blocks, with its
/// terminator: out[0] = index * step - 128 as an 8-bit value, the step shrinking from 16 (up to
/// 8 blocks) to 1 (above 64 blocks).
void make_ord(int count, int index, char* out);
/// The smaller and the larger value; on a tie, the second argument.
float min(float a, float b);
float max(float a, float b);
/// Whether the file opens for reading ("rb").
bool CheckIfExists(const char* path);

} // namespace comms
