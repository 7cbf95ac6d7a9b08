/*
 * Serializes a node tree into one byte buffer and stores that buffer on disk. Writer appends the
 * header, the nested records and the footer in file order; because the buffer starts at the first
 * byte of the file, its current size serves as the file offset that records must carry. Sizes
 * unknown when a record begins are left as zeros and patched once its content is written. Nothing
 * touches the disk until the whole buffer is ready.
 */
#include "framework/scene/fbx/cFbxWriter.h"

#include "framework/platform/cLog.h"
#include "framework/scene/fbx/FbxParsers.h"

#include <zlib.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

namespace comms {

namespace {

// Arrays smaller than this are stored plain: deflate would not pay for its header.
constexpr size_t kCompressFrom = 128;
// Opens the footer; readers skip it.
const uint8_t kFooterId[16] = {0xFA, 0xBC, 0xAB, 0x09, 0xD0, 0xC8, 0xD4, 0x66,
                               0xB1, 0x76, 0xFB, 0x83, 0x1C, 0xF7, 0x26, 0x7E};

class Writer {
public:
    explicit Writer(int version) : m_Version(version), m_Wide(version >= 7500) {}

    std::vector<uint8_t> File(const cFbxNode& root) {
        Bytes(kFbxBinaryMagic, sizeof(kFbxBinaryMagic));
        Put<uint8_t>(0x1A);
        Put<uint8_t>(0);
        Put<uint32_t>(static_cast<uint32_t>(m_Version));
        // The root is just a container: its children are the top-level records, and the null
        // record after them ends the list.
        for (const cFbxNode& n : root.Children) Node(n);
        NullRecord();
        Bytes(kFooterId, sizeof(kFooterId));
        // Pads with 1 to 16 zeros, never none: 100 bytes grow by 12 to 112, and 96 bytes, already
        // aligned, grow by a full 16 to 112.
        const size_t pad = 16 - m_Out.size() % 16;
        m_Out.insert(m_Out.end(), pad, 0);
        Put<uint32_t>(static_cast<uint32_t>(m_Version));
        m_Out.insert(m_Out.end(), 120, 0);
        Bytes(kFbxFooterMagic, sizeof(kFbxFooterMagic));
        return std::move(m_Out);
    }

private:
    template <class T>
    void Put(T v) {
        // Copies the value as it lies in memory, so the little-endian order FBX requires comes
        // from the machine itself.
        Bytes(&v, sizeof(T));
    }
    void Bytes(const void* p, size_t n) {
        const uint8_t* b = static_cast<const uint8_t*>(p);
        m_Out.insert(m_Out.end(), b, b + n);
    }
    void Offset(uint64_t v) {
        if (m_Wide) Put<uint64_t>(v);
        else Put<uint32_t>(static_cast<uint32_t>(v));
    }
    // Overwrites a number that Offset reserved, with the same width. Places are kept as indices
    // rather than pointers because the buffer may move as it grows.
    void PatchOffset(size_t at, uint64_t v) {
        if (m_Wide) std::memcpy(m_Out.data() + at, &v, 8);
        else {
            const uint32_t v32 = static_cast<uint32_t>(v);
            std::memcpy(m_Out.data() + at, &v32, 4);
        }
    }
    size_t OffsetSize() const { return m_Wide ? 8 : 4; }
    // Three zero offsets and a zero name length make 13 bytes, or 25 in the wide form.
    void NullRecord() { m_Out.insert(m_Out.end(), 3 * OffsetSize() + 1, 0); }

    void Node(const cFbxNode& n) {
        const size_t start = m_Out.size();
        // The three numbers are the record's end, its property count and the byte length of its
        // properties. The first and third are not known yet.
        Offset(0);
        Offset(n.Props.size());
        Offset(0);
        Put<uint8_t>(static_cast<uint8_t>(n.Name.size()));
        // The mask keeps the bytes written equal to the one-byte length before them: a name of 300
        // bytes gives 44 for both.
        Bytes(n.Name.data(), n.Name.size() & 0xFF);
        const size_t propsStart = m_Out.size();
        for (const cFbxProperty& p : n.Props) Property(p);
        PatchOffset(start + 2 * OffsetSize(), m_Out.size() - propsStart);
        for (const cFbxNode& c : n.Children) Node(c);
        // Nodes without properties close with the null record too, as files of other writers do.
        if (!n.Children.empty() || n.Props.empty()) NullRecord();
        // The end is an absolute offset and covers the children and the closing null record, so it
        // is patched last.
        PatchOffset(start, m_Out.size());
    }

    void Property(const cFbxProperty& p) {
        Put<char>(p.Type);
        switch (p.Type) {
        case 'C': Put<uint8_t>(p.Int != 0 ? 1 : 0); break;
        case 'Y': Put<int16_t>(static_cast<int16_t>(p.Int)); break;
        case 'I': Put<int32_t>(static_cast<int32_t>(p.Int)); break;
        case 'L': Put<int64_t>(p.Int); break;
        case 'F': Put<float>(static_cast<float>(p.Real)); break;
        case 'D': Put<double>(p.Real); break;
        case 'S':
        case 'R':
            Put<uint32_t>(static_cast<uint32_t>(p.Text.size()));
            Bytes(p.Text.data(), p.Text.size());
            break;
        // Other type codes are taken as arrays, whose elements are already packed as bytes in
        // Data.
        default: Array(p); break;
        }
    }

    void Array(const cFbxProperty& p) {
        Put<uint32_t>(static_cast<uint32_t>(p.Count()));
        // The limit counts bytes, not elements: 15 doubles (120 bytes) stay plain, 16 (128 bytes)
        // are compressed.
        if (p.Data.size() >= kCompressFrom) {
            uLongf packed = compressBound(p.Data.size());
            std::vector<uint8_t> z(packed);
            // On entry `packed` is the room available, on return the size used. If compression
            // fails, control falls through to the plain form below, marked by encoding 0 instead
            // of 1.
            if (compress2(z.data(), &packed, p.Data.data(), p.Data.size(), Z_DEFAULT_COMPRESSION) == Z_OK) {
                Put<uint32_t>(1);
                Put<uint32_t>(static_cast<uint32_t>(packed));
                Bytes(z.data(), packed);
                return;
            }
        }
        Put<uint32_t>(0);
        Put<uint32_t>(static_cast<uint32_t>(p.Data.size()));
        Bytes(p.Data.data(), p.Data.size());
    }

    int m_Version;
    bool m_Wide;
    std::vector<uint8_t> m_Out;
};

} // namespace

std::vector<uint8_t> cFbxWriter::ToBytes(const cFbxTree& tree) { return Writer(tree.Version).File(tree.Root); }

bool cFbxWriter::Write(const char* path, const cFbxTree& tree) {
    const std::vector<uint8_t> bytes = ToBytes(tree);
    const std::string temp = std::string(path) + ".tmp";
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes what is still buffered, and a failure there sets the stream's state. The one
    // test below thus covers opening, writing and closing, and has to come before the rename.
    out.close();
    if (out && std::rename(temp.c_str(), path) == 0) return true;
    // Saved at once, because the removal that follows may change errno before the warning uses it.
    const int err = errno;
    std::remove(temp.c_str());
    cLog::Warning("Unable to write file \"%s\"%s%s", path, cLog::EndLn.ToCharPtr(), std::strerror(err));
    return false;
}

} // namespace comms
