// A scene file taken apart into its tagged blocks and put together again: reading, finding,
// dropping and inserting blocks, little-endian fields, and whole files read and written as bytes.
#pragma once

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace scenetest {

using Bytes = std::vector<unsigned char>;

struct Block {
    std::string Tag;
    unsigned Size = 0;
    size_t Offset = 0;  // of the header
};

inline unsigned U32(const Bytes& b, size_t at) {
    return unsigned(b[at]) | unsigned(b[at + 1]) << 8 | unsigned(b[at + 2]) << 16 | unsigned(b[at + 3]) << 24;
}

inline void PutU32(Bytes& b, size_t at, unsigned v) {
    for (int k = 0; k < 4; ++k) b[at + size_t(k)] = (unsigned char)(v >> (8 * k));
}

/// Appenders for payloads made by hand: 32-bit words, floats, 16-bit words, block headers.
inline void Put(Bytes& b, unsigned v) {
    for (int k = 0; k < 4; ++k) b.push_back((unsigned char)(v >> (8 * k)));
}
inline void PutF(Bytes& b, float f) {
    unsigned u;
    std::memcpy(&u, &f, 4);
    Put(b, u);
}
inline void Put16(Bytes& b, unsigned v) {
    b.push_back((unsigned char)v);
    b.push_back((unsigned char)(v >> 8));
}
inline void PutRaw(Bytes& b, const void* data, size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    b.insert(b.end(), p, p + n);
}
inline void PutTag(Bytes& b, const std::string& tag, unsigned size) {
    for (int k = 3; k >= 0; --k) b.push_back((unsigned char)tag[size_t(k)]);
    Put(b, size);
}

inline std::string TagAt(const Bytes& b, size_t at) {
    return std::string{char(b[at + 3]), char(b[at + 2]), char(b[at + 1]), char(b[at])};
}

/// The blocks after "MESH"; stops at a header that does not fit.
inline std::vector<Block> BlocksOf(const Bytes& b) {
    std::vector<Block> out;
    size_t at = 8;
    while (at + 8 <= b.size()) {
        Block k{TagAt(b, at), U32(b, at + 4), at};
        out.push_back(k);
        at += 8 + k.Size;
    }
    return out;
}

inline const Block* Find(const std::vector<Block>& blocks, const std::string& tag) {
    for (const Block& k : blocks) {
        if (k.Tag == tag) return &k;
    }
    return nullptr;
}

/// The file without the blocks of these tags.
inline Bytes Without(const Bytes& b, const std::vector<std::string>& tags) {
    Bytes out(b.begin(), b.begin() + 8);
    for (const Block& k : BlocksOf(b)) {
        bool drop = false;
        for (const std::string& t : tags) drop = drop || k.Tag == t;
        if (!drop) out.insert(out.end(), b.begin() + long(k.Offset), b.begin() + long(k.Offset + 8 + k.Size));
    }
    return out;
}

/// A block of this tag and payload put in front of the block of tag `before`.
inline Bytes Inserted(const Bytes& b, const std::string& before, const std::string& tag, const Bytes& payload) {
    const std::vector<Block> blocks = BlocksOf(b);
    const Block* at = Find(blocks, before);
    Bytes block(8);
    for (int k = 0; k < 4; ++k) block[size_t(3 - k)] = (unsigned char)tag[size_t(k)];
    PutU32(block, 4, unsigned(payload.size()));
    block.insert(block.end(), payload.begin(), payload.end());
    Bytes out = b;
    out.insert(out.begin() + long(at != nullptr ? at->Offset : b.size()), block.begin(), block.end());
    return out;
}

/// The first block whose bytes differ ("" when the files are equal), for the messages.
inline std::string FirstDifference(const Bytes& a, const Bytes& b) {
    const std::vector<Block> x = BlocksOf(a), y = BlocksOf(b);
    for (size_t i = 0; i < x.size() && i < y.size(); ++i) {
        const Bytes p(a.begin() + long(x[i].Offset), a.begin() + long(x[i].Offset + 8 + x[i].Size));
        const Bytes q(b.begin() + long(y[i].Offset), b.begin() + long(y[i].Offset + 8 + y[i].Size));
        if (p != q) return x[i].Tag + " / " + y[i].Tag;
    }
    return x.size() == y.size() ? "" : "block count";
}

inline Bytes ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline void WriteFile(const std::string& path, const Bytes& b) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
}

} // namespace scenetest
