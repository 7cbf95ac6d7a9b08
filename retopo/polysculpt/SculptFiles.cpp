// Encoding and checked decoding of the sculpt tool's "vsel" and "roi" files.
#include "retopo/polysculpt/SculptFiles.h"

#include <climits>
#include <cmath>
#include <cstring>

namespace {

// The tag's characters, first in the most significant byte, stored little-endian.
unsigned Tag(const char* t) {
    // "VSEL" becomes 0x5653454C; since PutWord writes the low byte first, the file itself begins
    // with the characters LESV.
    return (unsigned(t[0]) << 24) | (unsigned(t[1]) << 16) | (unsigned(t[2]) << 8) | unsigned(t[3]);
}

void PutWord(std::vector<unsigned char>& out, unsigned w) {
    // Shifting makes the byte order the same on any host, unlike copying the word from memory.
    for (int i = 0; i < 4; ++i) out.push_back((unsigned char)(w >> (8 * i)));
}

unsigned GetWord(const unsigned char* p) {
    // The casts come before the shifts because a byte of 128 or more shifted by 24 would overflow
    // a signed int.
    return unsigned(p[0]) | (unsigned(p[1]) << 8) | (unsigned(p[2]) << 16) | (unsigned(p[3]) << 24);
}

unsigned FloatBits(float f) {
    unsigned w;
    // Copying the bytes keeps the exact bit pattern and avoids reading a float through a pointer
    // of another type.
    std::memcpy(&w, &f, 4);
    return w;
}

float BitsFloat(unsigned w) {
    float f;
    std::memcpy(&f, &w, 4);
    return f;
}

bool Fail(std::string& why, const std::string& text) {
    why = text;
    return false;
}

// Tag and vertex count common to both files.
bool CheckHead(const unsigned char* data, size_t size, const char* tag, unsigned meshVertices, std::string& why) {
    // Both parsers subtract 8 from the size afterwards, which would wrap round for a shorter
    // input.
    if (data == nullptr || size < 8) return Fail(why, "the file is too short");
    if (GetWord(data) != Tag(tag)) return Fail(why, "it is not a sculpt selection file of this kind");
    const unsigned stored = GetWord(data + 4);
    if (stored != meshVertices)
        return Fail(why, "it was stored for a mesh of " + std::to_string(stored) + " vertices, this one has " +
                             std::to_string(meshVertices));
    return true;
}

} // namespace

// The array must hold at least count floats; three vertices give 8 + 3 * 4 = 20 bytes.
std::vector<unsigned char> EncodeVertexSelection(const float* degrees, unsigned count) {
    std::vector<unsigned char> out;
    out.reserve(8 + size_t(count) * 4);
    PutWord(out, Tag("VSEL"));
    PutWord(out, count);
    for (unsigned i = 0; i < count; ++i) PutWord(out, FloatBits(degrees[i]));
    return out;
}

bool ParseVertexSelection(const unsigned char* data, size_t size, unsigned meshVertices, std::vector<float>& degrees,
                          std::string& why) {
    if (!CheckHead(data, size, "VSEL", meshVertices, why)) return false;
    // Dividing the size avoids a product of the count that could overflow. Bytes beyond the last
    // degree are ignored.
    if ((size - 8) / 4 < meshVertices) return Fail(why, "the file ends before its last degree");
    // Values go into a local first, so a bad degree halfway leaves the caller's vector as it was.
    std::vector<float> read(meshVertices);
    for (unsigned i = 0; i < meshVertices; ++i) {
        read[i] = BitsFloat(GetWord(data + 8 + size_t(i) * 4));
        if (!std::isfinite(read[i])) return Fail(why, "a degree is not a number");
    }
    degrees.swap(read);
    return true;
}

std::vector<unsigned char> EncodeHandlers(unsigned meshVertices, const std::vector<StoredHandler>& handlers) {
    std::vector<unsigned char> out;
    PutWord(out, Tag("HAND"));
    PutWord(out, meshVertices);
    PutWord(out, unsigned(handlers.size()));
    for (const StoredHandler& h : handlers) {
        PutWord(out, unsigned(h.Vertex));
        PutWord(out, FloatBits(h.WorldRadius));
    }
    return out;
}

bool ParseHandlers(const unsigned char* data, size_t size, unsigned meshVertices,
                   std::vector<StoredHandler>& handlers, std::string& why) {
    if (!CheckHead(data, size, "HAND", meshVertices, why)) return false;
    if (size < 12) return Fail(why, "the file ends before its handler count");
    const unsigned n = GetWord(data + 8);
    // The count comes from the file, so it is checked before it sizes the vector: 28 bytes leave
    // (28 - 12) / 8 = 2 handlers, and a count of 3 fails.
    if ((size - 12) / 8 < n) return Fail(why, "the file ends before its last handler");
    std::vector<StoredHandler> read(n);
    for (unsigned i = 0; i < n; ++i) {
        const unsigned char* r = data + 12 + size_t(i) * 8;
        const unsigned v = GetWord(r);
        const float radius = BitsFloat(GetWord(r + 4));
        // The INT_MAX test protects the conversion to the int field below.
        if (v >= meshVertices || v > unsigned(INT_MAX)) return Fail(why, "a handler names vertex " + std::to_string(v) + ", not on the mesh");
        // The pool divides distances by the radius, so zero is refused along with negative values.
        if (!std::isfinite(radius) || !(radius > 0)) return Fail(why, "a handler has no usable radius");
        read[i] = StoredHandler{int(v), radius};
    }
    handlers.swap(read);
    return true;
}
