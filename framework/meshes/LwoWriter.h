/// The byte-level writes of the LWO writer: big-endian chunks, sub-chunks, variable-width
/// indices, padded strings and floats, each appended at a memory file's position.
#pragma once

#include <cstdint>

namespace comms {

class cFile;


/// Appends the tag, the body's byte count as four bytes and the whole body; a tag of 0 writes
/// the body alone.
void AddChunk(cFile& out, uint32_t tag, const cFile& body);
/// Appends the tag, the low 16 bits of the body's byte count and the whole body, even when it
/// is 64 KiB or more; a tag of 0 writes the body alone.
void AddSubChunk(cFile& parent, uint32_t tag, const cFile& body);
/// Two bytes below 0xFF00, else four bytes with the top byte 0xFF.
void WriteVX(uint32_t index, cFile& out);
/// The text and its terminator, padded with one zero byte to an even length.
void WriteS0(const char* text, cFile& out);
void WriteFloat(float value, cFile& out);
void WriteU2(uint32_t value, cFile& out);
void WriteU4(uint32_t value, cFile& out);
/// The sub-chunk header (tag, 16-bit length) of a body written right after it.
void WriteSubHeader(uint32_t tag, uint32_t length, cFile& out);

} // namespace comms
