// Writing a psd_io document as a PSD file.
#include "framework/images/psd_io.h"

#include "ClassEngine/reflection/FILE_WriteBinStream.h"
#include "framework/platform/cLog.h"

using comms::cLog;

#include <vector>

namespace {

// Builds a whole PSD file in memory, high byte first, and hands it to the stream in one piece.
// Write lays down the header, a record for each layer, the layers' pixel data in the same order,
// and a flat image filled with 255. Records state plane sizes before the planes themselves are
// written, so packing has to come first, and WriteRecord and WriteChannels must derive those sizes
// alike.
class BigEndianOut {
public:
    void U8(unsigned v) { bytes.push_back(static_cast<unsigned char>(v)); }
    void U16(unsigned v) {
        U8(v >> 8);
        U8(v);
    }
    void U32(uint32_t v) {
        U16(v >> 16);
        U16(v & 0xffffu);
    }
    void Raw(const unsigned char* data, size_t n) { bytes.insert(bytes.end(), data, data + n); }
    void Fill(unsigned value, size_t n) { bytes.insert(bytes.end(), n, static_cast<unsigned char>(value)); }
    // Overwrites four bytes that an earlier U32 reserved; it never grows the buffer.
    void Patch32(size_t at, uint32_t v) {
        for (int i = 0; i < 4; i++) bytes[at + i] = static_cast<unsigned char>(v >> (24 - 8 * i));
    }
    std::vector<unsigned char> bytes;
};

constexpr uint32_t Signature = 0x38425053;  // "8BPS"
constexpr uint32_t BlendSignature = 0x3842494d;  // "8BIM"
constexpr uint32_t ProtectionKey = 0x6c737066;  // "lspf"
// The name's length is stored in one byte, so longer names are cut.
constexpr int MaxNameLength = 255;

long long PlaneBytes(const psd_Layer& layer, int depth) {
    return static_cast<long long>(layer.GetWidth()) * layer.GetHeight() * (depth / 8);
}

void WriteRecord(BigEndianOut& out, const psd_Layer& layer, int depth) {
    // Negative edges keep their two's complement bits, which ReadRecord casts back: -1 is stored
    // as 0xFFFFFFFF.
    out.U32(static_cast<uint32_t>(layer.Top));
    out.U32(static_cast<uint32_t>(layer.Left));
    out.U32(static_cast<uint32_t>(layer.Bottom));
    out.U32(static_cast<uint32_t>(layer.Right));
    out.U16(static_cast<unsigned>(layer.NumChannels));
    for (int c = 0, p = 0; c < layer.NumChannels; c++) {
        const bool present = c < layer.ChannelData.NValues && layer.ChannelData[c] != nullptr;
        out.U16(static_cast<uint16_t>(c < layer.ChannelIds.NValues ? layer.ChannelIds[c] : 0));
        // For packed layers p moves on only past planes that exist, and WriteChannels counts the
        // same way. The 2 added below is the compression word ahead of the data.
        const long long size = layer.Packed ? (present ? layer.PackedSizes[p++] : 0) : PlaneBytes(layer, depth);
        out.U32(static_cast<uint32_t>(size + 2));
    }
    const int length = layer.Name.GetLength() < MaxNameLength ? layer.Name.GetLength() : MaxNameLength;
    // Length byte, name and zero fill together make a multiple of 4: a length of 5 gives 8, with 2
    // fill bytes, and a length of 3 gives 4, with none.
    const int padded = (length + 4) & ~3;
    out.U32(BlendSignature);
    out.U32(_3D2Ps_op(layer.BlendOp));
    out.U8(layer.Opacity);
    out.U8(0);
    // 13 leaves bit 1 clear, so adding 2 cannot carry; both flags give 15. ReadRecord tests bit 0
    // for the lock and bit 1 for hidden.
    out.U8((layer.TransparencyLocked ? 13 : 0) + (layer.Hidden ? 2 : 0));
    out.U8(0);
    // Counts the bytes that follow: two zero lengths (8), the padded name and, when locked, a
    // block of four 32-bit words (16). It must change with anything added below.
    out.U32(static_cast<uint32_t>(8 + padded + (layer.TransparencyLocked ? 16 : 0)));
    out.U32(0);
    out.U32(0);
    out.U8(static_cast<unsigned>(length));
    out.Raw(reinterpret_cast<const unsigned char*>(layer.Name.GetText()), static_cast<size_t>(length));
    out.Fill(0, static_cast<size_t>(padded - 1 - length));
    if (layer.TransparencyLocked) {
        out.U32(BlendSignature);
        out.U32(ProtectionKey);
        out.U32(4);
        out.U32(7);
    }
}

void WriteChannels(BigEndianOut& out, const psd_Layer& layer, int depth) {
    for (int c = 0, p = 0; c < layer.NumChannels && c < layer.ChannelData.NValues; c++) {
        if (layer.ChannelData[c] == nullptr) continue;
        // 1 announces PackBits rows and 0 raw samples, as ReadChannels expects.
        out.U16(layer.Packed ? 1 : 0);
        const long long size = layer.Packed ? layer.PackedSizes[p++] : PlaneBytes(layer, depth);
        out.Raw(layer.ChannelData[c], static_cast<size_t>(size));
    }
}

} // namespace

bool psd_io::Write(const char* path) {
    if (Depth != 8 && Depth != 16) {
        cLog::Warning("Can't write PSD file \"%s\" with %d bits per channel", path, Depth);
        return false;
    }
    BigEndianOut out;
    out.U32(Signature);
    out.U16(1);
    out.Fill(0, 6);
    out.U16(static_cast<unsigned>(Channels));
    out.U32(static_cast<uint32_t>(Height));
    out.U32(static_cast<uint32_t>(Width));
    out.U16(static_cast<unsigned>(Depth));
    out.U16(3);
    // Zero lengths for the colour mode data and the image resources, so neither has a body.
    out.U32(0);
    out.U32(0);
    // The section lengths are known only at the end; the file is assembled in memory, so they are
    // filled in before a byte reaches the disk.
    const size_t section = out.bytes.size();
    out.U32(0);
    out.U32(0);
    out.U16(static_cast<unsigned>(Layers.NValues));
    for (int i = 0; i < Layers.NValues; i++) {
        // The record needs Packed and PackedSizes to be final. The layers stay packed after the
        // call.
        if (Depth == 8) Layers[i]->Pack();
        WriteRecord(out, *Layers[i], Depth);
    }
    for (int i = 0; i < Layers.NValues; i++) WriteChannels(out, *Layers[i], Depth);
    out.U32(0);
    if ((out.bytes.size() - section) % 2 != 0) out.U8(0);
    const size_t composite = out.bytes.size();
    // Patched after the padding byte so that it is counted; the length leaves out its own four
    // bytes.
    out.Patch32(section, static_cast<uint32_t>(composite - section - 4));
    out.Patch32(section + 4, static_cast<uint32_t>(composite - section - 8));
    out.U16(0);
    // For 100 x 50 pixels, 3 channels and 8 bits this is 15000 bytes. Read skips this image,
    // because the layer length written above is not zero.
    out.Fill(255, static_cast<size_t>(Width) * Height * Channels * (Depth / 8));
    // The stream writes beside the target and renames it over the target once complete.
    FILE_WriteBinStream stream(path, false);
    if (!stream.Valid()) return false;
    stream.Write(out.bytes.data(), static_cast<long long>(out.bytes.size()));
    stream.Clear();
    // A write or rename that failed has been reported, and the old file stays.
    return stream.Written();
}
