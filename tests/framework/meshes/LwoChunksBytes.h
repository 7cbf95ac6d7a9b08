// Builds LWO2 files byte by byte for the reader's tests: big-endian values, padded strings,
// chunks, sub-chunks and the form around them.
#pragma once

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>

namespace lwotest {

// Assembles LWO2 test data in memory by appending to one string. Each appender returns the object,
// so a body is written as one chain in file order, and its string is then wrapped by the free
// functions, which put an identifier and a byte count in front. Bodies are finished before
// wrapping because the count is taken from their size: sub-chunks go into a surface, chunks into
// the form.
class Bytes {
public:
    // Copies exactly four characters, so the argument must have at least that many.
    Bytes& id(const char* four) {
        s.append(four, 4);
        return *this;
    }
    Bytes& u2(unsigned v) {
        s += static_cast<char>((v >> 8) & 0xFF);
        s += static_cast<char>(v & 0xFF);
        return *this;
    }
    Bytes& u4(uint32_t v) { return u2(v >> 16).u2(v & 0xFFFF); }
    Bytes& f4(float f) {
        uint32_t bits;
        std::memcpy(&bits, &f, 4);
        return u4(bits);
    }
    // Values from 0xFF00 up take four bytes led by 0xFF, which marks the long form: 65279 gives FE
    // FF, 65280 gives FF 00 FF 00. The index must fit in 24 bits, or the marker overwrites its top
    // byte.
    Bytes& vx(unsigned v) { return v < 0xFF00 ? u2(v) : u4(v | 0xFF000000u); }
    Bytes& s0(const std::string& text) {
        s += text;
        s += '\0';
        // The terminator counts towards the even length: "ab" takes four bytes, "a" two, and an
        // empty string two.
        if ((text.size() + 1) % 2 != 0) s += '\0';
        return *this;
    }
    Bytes& raw(const std::string& bytes) {
        s += bytes;
        return *this;
    }
    std::string s;
};

inline std::string Chunk(const char* id, const Bytes& body) {
    Bytes b;
    b.id(id).u4(static_cast<uint32_t>(body.s.size())).raw(body.s);
    // The pad byte is left out of the stored length: a 3-byte body records 3 but occupies 4.
    if (body.s.size() % 2 != 0) b.s += '\0';
    return b.s;
}

inline std::string Sub(const char* id, const Bytes& body) {
    Bytes b;
    // The length has 16 bits here, so a body must stay below 65536 bytes.
    b.id(id).u2(static_cast<unsigned>(body.s.size())).raw(body.s);
    if (body.s.size() % 2 != 0) b.s += '\0';
    return b.s;
}

inline std::string Form(std::initializer_list<std::string> chunks, const char* type = "LWO2") {
    std::string body = type;
    for (const std::string& c : chunks) body += c;
    Bytes b;
    // The form's length covers the type identifier and the chunks with their headers and pads.
    b.id("FORM").u4(static_cast<uint32_t>(body.size())).raw(body);
    return b.s;
}

inline std::string Layer(const std::string& name, unsigned number = 0) {
    return Chunk("LAYR", Bytes().u2(number).u2(0).f4(0).f4(0).f4(0).s0(name));
}

/// Points (x, y, z) given flat.
inline std::string Points(std::initializer_list<float> xyz) {
    Bytes b;
    for (float f : xyz) b.f4(f);
    return Chunk("PNTS", b);
}

/// Polygons of type "FACE"; each list is one polygon's point indices.
inline std::string Polygons(std::initializer_list<std::initializer_list<unsigned>> polys) {
    Bytes b;
    b.id("FACE");
    for (const auto& p : polys) {
        b.u2(static_cast<unsigned>(p.size()));
        for (unsigned i : p) b.vx(i);
    }
    return Chunk("POLS", b);
}

// A name's position in the list is the index that SurfTags refers to.
inline std::string Tags(std::initializer_list<const char*> names) {
    Bytes b;
    for (const char* n : names) b.s0(n);
    return Chunk("TAGS", b);
}

/// "PTAG" "SURF": polygon i gets tags[i].
inline std::string SurfTags(std::initializer_list<unsigned> tags) {
    Bytes b;
    b.id("SURF");
    unsigned poly = 0;
    for (unsigned t : tags) b.vx(poly++).u2(t);
    return Chunk("PTAG", b);
}

inline std::string Surface(const std::string& name, const std::string& subChunks = "") {
    // The sub-chunks must already be encoded, as by Sub, since they are appended unchanged.
    return Chunk("SURF", Bytes().s0(name).s0("").raw(subChunks));
}

} // namespace lwotest
