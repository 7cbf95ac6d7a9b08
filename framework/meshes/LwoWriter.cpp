/*
 * Turns numbers, text and whole bodies into the bytes of LWO chunks. Bytes are only ever appended,
 * so the order of the calls is the order in the file. AddChunk and AddSubChunk need a finished
 * body in its own file because the length goes ahead of the data.
 */
#include "framework/meshes/LwoWriter.h"

#include "framework/images/ByteOrder.h"
#include "framework/platform/cFile.h"

#include <cstring>

namespace comms {

void WriteU2(uint32_t value, cFile& out) {
    const uint16_t swapped = invW(static_cast<uint16_t>(value));
    out.WriteBytes(&swapped, 2);
}

void WriteU4(uint32_t value, cFile& out) {
    const uint32_t swapped = invD(value);
    out.WriteBytes(&swapped, 4);
}

void WriteSubHeader(uint32_t tag, uint32_t length, cFile& out) {
    WriteU4(tag, out);
    WriteU2(length & 0xFFFFu, out);
}

void AddChunk(cFile& out, uint32_t tag, const cFile& body) {
    if (tag != 0) {
        WriteU4(tag, out);
        WriteU4(static_cast<uint32_t>(body.GetCount()), out);
    }
    if (body.GetCount() > 0) out.WriteBytes(body.GetData(), body.GetCount());
}

void AddSubChunk(cFile& parent, uint32_t tag, const cFile& body) {
    if (tag != 0) WriteSubHeader(tag, static_cast<uint32_t>(body.GetCount()), parent);
    if (body.GetCount() > 0) parent.WriteBytes(body.GetData(), body.GetCount());
}

void WriteVX(uint32_t index, cFile& out) {
    // Index 0xFEFF becomes FE FF and 0xFF00 becomes FF 00 FF 00; a first byte of 0xFF thus marks
    // the four-byte form.
    if (index < 0xFF00u)
        WriteU2(index, out);
    else
        WriteU4(index | 0xFF000000u, out);
}

void WriteS0(const char* text, cFile& out) {
    const int length = static_cast<int>(std::strlen(text));
    out.WriteBytes(text, length + 1);
    // "ab" takes 3 bytes with its terminator and gets a pad to 4, while "abc" already fills 4.
    if (length % 2 == 0) {
        const char pad = 0;
        out.WriteBytes(&pad, 1);
    }
}

void WriteFloat(float value, cFile& out) {
    uint32_t bits;
    std::memcpy(&bits, &value, 4);
    WriteU4(bits, out);
}

} // namespace comms
