// Binary FBX: a 27-byte header (magic, 0x1A 0x00, version), node records up to a null record,
// then a footer. Records of version 7500 and up hold 64-bit offsets and counts, older ones 32-bit.
#include "framework/scene/fbx/FbxParsers.h"
#include "framework/scene/fbx/cFbxReader.h"

#include <zlib.h>

#include <cstring>

namespace comms {

const char kFbxBinaryMagic[21] = {'K', 'a', 'y', 'd', 'a', 'r', 'a', ' ', 'F', 'B', 'X',
                                  ' ', 'B', 'i', 'n', 'a', 'r', 'y', ' ', ' ', 0};
const uint8_t kFbxFooterMagic[16] = {0xF8, 0x5A, 0x8C, 0x6A, 0xDE, 0xF5, 0xD9, 0x7E,
                                     0xEC, 0xE9, 0x0C, 0xE3, 0x75, 0x8F, 0x29, 0x0B};

namespace {

// Deflate never shrinks data by more than about 1032 to 1: a larger declared length is a lie.
constexpr uint64_t kMaxInflateRatio = 1032;

// One parser reads one file front to back. m_Pos must stay at or below the limit in use: the
// bounds checks subtract it from that limit, and a position beyond it would wrap to a huge
// unsigned number and pass.
class Parser {
public:
    Parser(const uint8_t* data, size_t size, std::string* error) : m_Data(data), m_Size(size), m_Error(error) {}

    bool Parse(cFbxTree* tree) {
        // The length test comes first so that the compare stays in bounds. It also covers the
        // version at bytes 23 to 26, which is why the result of Get is not tested below.
        if (m_Size < 27 || std::memcmp(m_Data, kFbxBinaryMagic, 21) != 0) return Fail("not a binary FBX file");
        m_Pos = 23;
        uint32_t version = 0;
        Get(version);
        tree->Version = static_cast<int>(version);
        tree->Binary = true;
        m_Wide = version >= 7500;
        for (;;) {
            cFbxNode node;
            const int r = ReadNode(m_Size, 1, node);
            if (r < 0) return false;
            if (r == 0) break;
            tree->Root.Children.push_back(std::move(node));
        }
        // Without its closing footer the file was cut after the last record.
        if (m_Size - m_Pos < sizeof(kFbxFooterMagic) ||
            std::memcmp(m_Data + m_Size - sizeof(kFbxFooterMagic), kFbxFooterMagic, sizeof(kFbxFooterMagic)) != 0)
            return Fail("the file ends before its footer");
        return true;
    }

private:
    // Keeps the first reason, so a caller that fails in turn does not replace it. m_Error is
    // dereferenced and must not be null.
    bool Fail(const char* why) {
        if (m_Error->empty()) *m_Error = why;
        return false;
    }

    // Copies the bytes because values in a record follow each other without padding, so a cast
    // pointer could be misaligned.
    template <class T>
    bool Get(T& v) {
        if (m_Size - m_Pos < sizeof(T)) return Fail("the file ends inside a record");
        std::memcpy(&v, m_Data + m_Pos, sizeof(T));
        m_Pos += sizeof(T);
        return true;
    }

    bool GetOffset(uint64_t& v) {
        if (m_Wide) return Get(v);
        uint32_t v32 = 0;
        if (!Get(v32)) return false;
        v = v32;
        return true;
    }

    // 1 for a node, 0 for the null record that ends a list, -1 for a damaged record. The node
    // must end at or before `limit` (its parent's end or the file's).
    int ReadNode(size_t limit, int depth, cFbxNode& node) {
        uint64_t end = 0, count = 0, length = 0;
        uint8_t nameLength = 0;
        if (!GetOffset(end) || !GetOffset(count) || !GetOffset(length) || !Get(nameLength)) return -1;
        // A null record is all zeros: 13 bytes with 32-bit fields (3 x 4 + 1), 25 with 64-bit
        // ones. It is tested before the depth, so the one closing the deepest allowed list is no
        // error.
        if (end == 0 && count == 0 && length == 0 && nameLength == 0) return 0;
        if (depth > cFbxReader::MaxDepth) return Fail("nodes nested too deep"), -1;
        // Get checks against the file's size alone, so this header may have run past the parent's
        // end. Such a node fails here, as its end cannot be both at or after m_Pos and within
        // `limit`. The subtractions below rely on this test too.
        if (end < m_Pos || end > limit) return Fail("a node's end lies outside its file or parent"), -1;
        if (end - m_Pos < nameLength) return Fail("a node's name runs past its end"), -1;
        node.Name.assign(reinterpret_cast<const char*>(m_Data + m_Pos), nameLength);
        m_Pos += nameLength;
        // Each property takes at least its type byte, so five properties cannot fit in four bytes.
        // This bounds the loop below by the bytes really there.
        if (end - m_Pos < length || count > length) return Fail("a node's property list runs past its end"), -1;
        const size_t propsEnd = m_Pos + length;
        for (uint64_t i = 0; i < count; ++i) {
            cFbxProperty p;
            if (!ReadProperty(propsEnd, p)) return -1;
            node.Props.push_back(std::move(p));
        }
        if (m_Pos != propsEnd) return Fail("a node's property list has a wrong length"), -1;
        // A node whose properties reach its end has no children and needs no null record.
        // Otherwise the list's null record must finish exactly at `end`, or the test after the
        // loop fails.
        while (m_Pos < end) {
            cFbxNode child;
            const int r = ReadNode(end, depth + 1, child);
            if (r < 0) return -1;
            if (r == 0) break;
            node.Children.push_back(std::move(child));
        }
        if (m_Pos != end) return Fail("a node's children do not end at its end"), -1;
        return 1;
    }

    // Points `at` into the input without copying, so the bytes must be used while the caller's
    // buffer lives.
    bool Take(size_t limit, uint64_t bytes, const uint8_t** at) {
        if (limit - m_Pos < bytes) return Fail("a property runs past its list");
        *at = m_Data + m_Pos;
        m_Pos += bytes;
        return true;
    }

    bool ReadProperty(size_t limit, cFbxProperty& p) {
        const uint8_t* at = nullptr;
        if (!Take(limit, 1, &at)) return false;
        p.Type = static_cast<char>(*at);
        switch (p.Type) {
        // Read unsigned, so a byte of 200 gives 200 and not -56.
        case 'C': {
            uint8_t v = 0;
            if (!Scalar(limit, v)) return false;
            p.Int = v;
            return true;
        }
        // Going through the stored width keeps the sign: the two bytes FF FF give -1, not 65535.
        case 'Y': return ScalarInt<int16_t>(limit, p);
        case 'I': return ScalarInt<int32_t>(limit, p);
        case 'L': return ScalarInt<int64_t>(limit, p);
        case 'F': {
            float v = 0;
            if (!Scalar(limit, v)) return false;
            p.Real = v;
            return true;
        }
        case 'D': return Scalar(limit, p.Real);
        // The length is explicit, so the text may hold zero bytes, as names like "Scene\0\1Model"
        // do.
        case 'S':
        case 'R': {
            uint32_t n = 0;
            if (!Scalar(limit, n) || !Take(limit, n, &at)) return false;
            p.Text.assign(reinterpret_cast<const char*>(at), n);
            return true;
        }
        case 'b':
        case 'i':
        case 'l':
        case 'f':
        case 'd': return ReadArray(limit, p);
        default: return Fail("a property of unknown type");
        }
    }

    template <class T>
    bool Scalar(size_t limit, T& v) {
        const uint8_t* at = nullptr;
        if (!Take(limit, sizeof(T), &at)) return false;
        std::memcpy(&v, at, sizeof(T));
        return true;
    }

    template <class T>
    bool ScalarInt(size_t limit, cFbxProperty& p) {
        T v = 0;
        if (!Scalar(limit, v)) return false;
        p.Int = v;
        return true;
    }

    bool ReadArray(size_t limit, cFbxProperty& p) {
        uint32_t count = 0, encoding = 0, stored = 0;
        if (!Scalar(limit, count) || !Scalar(limit, encoding) || !Scalar(limit, stored)) return false;
        // Widened before multiplying: 536870912 elements of 8 bytes are 4294967296 bytes, which
        // would wrap to 0 in 32 bits.
        const uint64_t bytes = uint64_t(count) * cFbxProperty::ElementSize(p.Type);
        const uint8_t* at = nullptr;
        if (encoding == 0) {
            if (!Take(limit, bytes, &at)) return false;
            p.Data.assign(at, at + bytes);
            return true;
        }
        if (encoding != 1) return Fail("an array of unknown encoding");
        if (!Take(limit, stored, &at)) return false;
        // With 10 stored bytes the limit is 10 x 1032 + 64 = 10384, so a declared length of 10385
        // is refused before zlib starts.
        if (bytes > uint64_t(stored) * kMaxInflateRatio + 64) return Fail("a compressed array declares more than it can hold");
        return Inflate(at, stored, bytes, p.Data);
    }

    // Grows the output only as data arrives, so a false length costs nothing before it shows.
    bool Inflate(const uint8_t* in, uint32_t inSize, uint64_t bytes, std::vector<uint8_t>& out) {
        z_stream z{};
        if (inflateInit(&z) != Z_OK) return Fail("zlib failed to start");
        z.next_in = const_cast<Bytef*>(in);
        z.avail_in = inSize;
        int r = Z_OK;
        uint8_t chunk[16384];
        // Each pass yields at most one chunk. Input that stops early makes inflate return
        // Z_BUF_ERROR with nothing produced, which ends the loop instead of spinning. The loop has
        // no return, so inflateEnd below runs whichever way it ends.
        while (r == Z_OK) {
            z.next_out = chunk;
            z.avail_out = sizeof(chunk);
            r = inflate(&z, Z_NO_FLUSH);
            const size_t got = sizeof(chunk) - z.avail_out;
            if (out.size() + got > bytes) break;
            out.insert(out.end(), chunk, chunk + got);
            if (r == Z_BUF_ERROR && got != 0) r = Z_OK;
        }
        inflateEnd(&z);
        if (r != Z_STREAM_END || out.size() != bytes) return Fail("a compressed array is damaged or of the wrong length");
        return true;
    }

    // Borrowed from the caller, like m_Error, and not freed here.
    const uint8_t* m_Data;
    size_t m_Size;
    size_t m_Pos = 0;
    bool m_Wide = false;
    std::string* m_Error;
};

} // namespace

bool ParseFbxBinary(const uint8_t* data, size_t size, cFbxTree* tree, std::string* error) {
    return Parser(data, size, error).Parse(tree);
}

} // namespace comms
