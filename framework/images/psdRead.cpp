// Reading a PSD file into a psd_io document. The file is hostile: every count, length and size
// is weighed against the bytes left before anything is allocated, and a damaged file loads
// nothing.
#include "framework/images/psd_io.h"

#include "ClassEngine/reflection/FILE_ReadBinStream.h"
#include "framework/images/PsdInternal.h"
#include "framework/platform/cLog.h"

using comms::cLog;

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>
#include <zlib.h>

namespace {

constexpr uint32_t Signature = 0x38425053;  // "8BPS"
constexpr int MaxLayers = 150;
constexpr int MaxLayerChannels = 4;
constexpr unsigned TaggedBlockWord = 0x3842;  // "8B"
// Colour modes whose layers hold one plane of grey levels or palette indexes, and the palette
// (256 reds, then greens, then blues) that an indexed file keeps as its colour mode data.
constexpr int GreyMode = 1, IndexedMode = 2;
constexpr uint32_t PaletteBytes = 768;
// A PackBits packet of two bytes gives at most 128 samples, and every row needs its own packets
// and its entry in the row-count table.
constexpr long long PackBitsRun = 128;
// Deflate gives at most 1032 bytes for one of its own (258-byte matches in under two bits).
constexpr long long DeflateLargestRatio = 1032;
// A channel's compression word: raw, PackBits rows, zip, zip of row-wise differences.
enum Compression : unsigned { Raw = 0, PackBits = 1, Zip = 2, ZipPredicted = 3 };

// The fewest bytes that can hold `rows` packed rows of `width` samples, row table included.
long long PackedLeast(long long width, long long rows) { return rows * (2 + 2 * ((width + PackBitsRun - 1) / PackBitsRun)); }

class BigEndianIn {
public:
    BigEndianIn(const unsigned char* data, size_t size) : data(data), size(size) {}
    size_t Left() const { return ok ? size - pos : 0; }
    const unsigned char* Take(long long n) {
        if (!ok || n < 0 || static_cast<unsigned long long>(n) > size - pos) {
            ok = false;
            return nullptr;
        }
        const unsigned char* at = data + pos;
        pos += static_cast<size_t>(n);
        return at;
    }
    unsigned U8() {
        const unsigned char* p = Take(1);
        return p ? p[0] : 0;
    }
    unsigned U16() {
        const unsigned char* p = Take(2);
        return p ? (p[0] << 8) | p[1] : 0;
    }
    uint32_t U32() {
        const unsigned char* p = Take(4);
        return p ? (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3] : 0;
    }
    void Skip(long long n) { Take(n); }
    size_t Pos() const { return pos; }
    bool ok = true;

private:
    const unsigned char* data;
    size_t size;
    size_t pos = 0;
};

bool ReadFile(const char* path, std::vector<unsigned char>* bytes) {
    FILE_ReadBinStream stream(path);
    if (!stream.Valid()) return false;
    bytes->resize(static_cast<size_t>(stream.Size()));
    return stream.Read(bytes->data(), stream.Size()) == stream.Size();
}

// Whether a width x height plane of one byte per sample can be decoded from `available` bytes.
bool PlaneFits(long long width, long long height, long long available, bool packed) {
    if (width * height > INT_MAX) return false;
    return packed ? PackedLeast(width, height) <= available : width * height <= available;
}

// Whether `available` zip bytes can hold a plane of `bytes` bytes.
bool ZipFits(long long bytes, long long available) { return bytes <= INT_MAX && bytes <= available * DeflateLargestRatio; }

// Inflates one zip channel of width x height samples of `sampleBytes` bytes each (big-endian)
// and keeps each sample's high byte in the 8-bit plane; with `predicted` every sample after the
// first of its row was stored as its difference to the one before it. False unless the stream
// is whole and gives exactly the plane's bytes.
bool InflatePlane(const unsigned char* data, long long size, unsigned char* plane, long long width, long long height,
                  int sampleBytes, bool predicted) {
    const long long bytes = width * height * sampleBytes;
    if (bytes == 0) return true;
    std::unique_ptr<unsigned char[]> wide(sampleBytes > 1 ? psdNewPlane(bytes) : nullptr);
    if (sampleBytes > 1 && wide == nullptr) return false;
    unsigned char* out = sampleBytes > 1 ? wide.get() : plane;
    uLongf got = static_cast<uLongf>(bytes);
    if (uncompress(out, &got, data, static_cast<uLong>(size)) != Z_OK || static_cast<long long>(got) != bytes) return false;
    if (predicted) {
        for (long long y = 0; y < height; y++) {
            unsigned char* row = out + y * width * sampleBytes;
            if (sampleBytes == 1) {
                for (long long x = 1; x < width; x++) row[x] = static_cast<unsigned char>(row[x] + row[x - 1]);
                continue;
            }
            for (long long x = 1; x < width; x++) {
                const unsigned before = (row[2 * x - 2] << 8) | row[2 * x - 1];
                const unsigned sum = (((row[2 * x] << 8) | row[2 * x + 1]) + before) & 0xffffu;
                row[2 * x] = static_cast<unsigned char>(sum >> 8);
                row[2 * x + 1] = static_cast<unsigned char>(sum);
            }
        }
    }
    if (sampleBytes > 1)
        for (long long i = 0; i < width * height; i++) plane[i] = out[i * sampleBytes];
    return true;
}

bool SidesFit(long long width, long long height) { return width <= psd_io::MaxSide && height <= psd_io::MaxSide; }

bool ReadRecord(BigEndianIn& in, psd_Layer* layer, std::vector<uint32_t>* lengths) {
    layer->Top = static_cast<int32_t>(in.U32());
    layer->Left = static_cast<int32_t>(in.U32());
    layer->Bottom = static_cast<int32_t>(in.U32());
    layer->Right = static_cast<int32_t>(in.U32());
    const int channels = static_cast<int>(in.U16());
    if (static_cast<size_t>(channels) * 6 > in.Left()) return false;
    layer->NumChannels = channels < MaxLayerChannels ? channels : MaxLayerChannels;
    for (int c = 0; c < channels; c++) {
        const int16_t id = static_cast<int16_t>(in.U16());
        if (c < MaxLayerChannels) layer->ChannelIds.Add(id);
        lengths->push_back(in.U32());
    }
    in.U32();
    layer->BlendOp = Ps23D_op(in.U32());
    layer->Opacity = static_cast<uint8_t>(in.U8());
    in.Skip(1);
    const unsigned flags = in.U8();
    layer->TransparencyLocked = (flags & 1) != 0;
    layer->Hidden = (flags & 2) != 0;
    in.Skip(1);
    const uint32_t extra = in.U32();
    if (extra > in.Left()) return false;
    const size_t start = in.Pos();
    in.Skip(in.U32());
    in.Skip(in.U32());
    const unsigned length = in.U8();
    const unsigned char* name = in.Take(static_cast<long long>((length + 4) & ~3u) - 1);
    if (name) layer->Name.Assign(std::string(reinterpret_cast<const char*>(name), length).c_str());
    while (in.ok && in.Pos() - start < extra) {
        in.Skip(8);
        in.Skip(in.U32());
    }
    return in.ok;
}

bool ReadChannels(BigEndianIn& in, psd_Layer* layer, const uint32_t* lengths, int channels, int sampleBytes) {
    if (layer->Right < layer->Left || layer->Bottom < layer->Top) return false;
    const long long width = static_cast<long long>(layer->Right) - layer->Left;
    const long long height = static_cast<long long>(layer->Bottom) - layer->Top;
    if (!SidesFit(width, height)) return false;
    const long long samples = width * height;
    for (int c = 0; c < channels; c++) {
        const unsigned compression = in.U16();
        if (compression > ZipPredicted || lengths[c] < 2) return false;
        const long long size = static_cast<long long>(lengths[c]) - 2;
        const unsigned char* data = in.Take(size);
        if (!data) return false;
        if (c >= MaxLayerChannels) continue;
        const bool zip = compression >= Zip;
        if (zip ? !ZipFits(samples * sampleBytes, size) : !PlaneFits(width, height, size, compression == PackBits))
            return false;
        unsigned char* plane = psdNewPlane(samples);
        if (plane == nullptr) return false;
        layer->ChannelData.Add(plane);
        if (zip) {
            if (!InflatePlane(data, size, plane, width, height, sampleBytes, compression == ZipPredicted)) return false;
        } else if (psdDecompressTo(data, plane, layer->GetWidth(), layer->GetHeight(), static_cast<int>(size),
                                   compression == PackBits) < 0) {
            return false;
        }
    }
    // The layer accessors take the transparency plane first, where other writers may put it last.
    for (int c = 1; c < layer->ChannelIds.NValues && c < layer->ChannelData.NValues; c++) {
        if (layer->ChannelIds[c] != -1) continue;
        std::rotate(layer->ChannelIds.Values, layer->ChannelIds.Values + c, layer->ChannelIds.Values + c + 1);
        std::rotate(layer->ChannelData.Values, layer->ChannelData.Values + c, layer->ChannelData.Values + c + 1);
        break;
    }
    return true;
}

// Indexed and grey layers become red, green and blue planes (after a transparency plane), as
// the layer accessors take them: indexes through the palette, grey copied. False when memory
// for the planes cannot be had.
bool ToColourPlanes(psd_Layer* layer, int mode, const unsigned char* palette) {
    if ((mode != IndexedMode || palette == nullptr) && mode != GreyMode) return true;
    int at = -1;
    for (int c = 0; c < layer->ChannelIds.NValues && c < layer->ChannelData.NValues; c++)
        if (layer->ChannelIds[c] == 0) at = c;
    if (at < 0 || layer->ChannelData.NValues + 2 > MaxLayerChannels) return true;
    const long long samples = static_cast<long long>(layer->GetWidth()) * layer->GetHeight();
    unsigned char* planes[3] = {layer->ChannelData[at], psdNewPlane(samples), psdNewPlane(samples)};
    // Added before anything can fail, so that the document's release frees them.
    for (int k = 1; k < 3; k++) {
        if (planes[k] == nullptr) continue;
        layer->ChannelIds.Add(static_cast<int16_t>(k));
        layer->ChannelData.Add(planes[k]);
    }
    if (planes[1] == nullptr || planes[2] == nullptr) return false;
    layer->NumChannels = layer->ChannelData.NValues;
    for (long long i = 0; i < samples; i++) {
        const unsigned index = planes[0][i];
        for (int k = 2; k >= 0; k--) planes[k][i] = palette != nullptr ? palette[k * 256 + index] : static_cast<unsigned char>(index);
    }
    return true;
}

// The stream form of the decoder, for the composite image: all row counts of every plane
// first, then the planes in order; only the first `keep` planes are decoded.
bool psdDecompressTo(BigEndianIn& in, unsigned char** planes, int width, int height, int count, int keep,
                     bool compression, int bytesPerSample) {
    const long long samples = static_cast<long long>(width) * height * bytesPerSample;
    if (!compression) {
        for (int c = 0; c < keep; c++) {
            const unsigned char* data = in.Take(samples);
            if (!data) return false;
            std::copy(data, data + samples, planes[c]);
        }
        return true;
    }
    const unsigned char* table = in.Take(2LL * height * count);
    if (!table) return false;
    for (int c = 0; c < keep; c++) {
        for (int y = 0; y < height; y++) {
            const int rowCount = (table[(c * height + y) * 2] << 8) | table[(c * height + y) * 2 + 1];
            const int available = static_cast<int>(in.Left() < INT_MAX ? in.Left() : INT_MAX);
            const unsigned char* row = in.Take(0);
            const int used = psdDecodeRow(row, available, rowCount, planes[c] + static_cast<long long>(y) * width, width);
            if (used < 0) return false;
            in.Skip(used);
        }
    }
    return in.ok;
}

bool ReadComposite(BigEndianIn& in, psd_io* psd) {
    in.Skip(4);
    unsigned word = in.U16();
    while (in.ok && word == TaggedBlockWord) {
        in.Skip(6);
        in.Skip(in.U32());
        word = in.U16();
    }
    if (!in.ok || word > 1) return false;
    const bool packed = word == 1;
    const int keep = psd->Channels < MaxLayerChannels ? psd->Channels : MaxLayerChannels;
    const int bytesPerSample = psd->Depth / 8;
    const long long samples = static_cast<long long>(psd->Width) * psd->Height * bytesPerSample;
    // Raw planes are read whole; packed ones need the row table of every channel and at least
    // the packets of the planes kept.
    const long long least = packed ? 2LL * psd->Height * psd->Channels + keep * (PackedLeast(psd->Width, psd->Height) - 2LL * psd->Height)
                                   : samples * keep;
    if (samples > INT_MAX || least > static_cast<long long>(in.Left())) return false;
    // Added first, so that a failure below frees the planes with the document's other layers.
    psd_Layer* layer = new psd_Layer;
    psd->Layers.Add(layer);
    layer->Name.Assign("Preview");
    layer->Right = psd->Width;
    layer->Bottom = psd->Height;
    layer->NumChannels = keep;
    layer->SampleBytes = bytesPerSample;
    const int16_t ids[MaxLayerChannels] = {0, 1, 2, -1};
    for (int c = 0; c < keep; c++) {
        unsigned char* plane = psdNewPlane(samples);
        if (plane == nullptr) return false;
        layer->ChannelIds.Add(ids[c]);
        layer->ChannelData.Add(plane);
    }
    return psdDecompressTo(in, layer->ChannelData.Values, psd->Width, psd->Height, psd->Channels, keep, packed,
                           bytesPerSample);
}

} // namespace

void psd_io::Read(const char* path) {
    std::vector<unsigned char> bytes;
    if (!ReadFile(path, &bytes)) {
        cLog::Warning("Can't read PSD file \"%s\"", path);
        return;
    }
    BigEndianIn in(bytes.data(), bytes.size());
    if (in.U32() != Signature) {
        cLog::Warning("\"%s\" is not a PSD file", path);
        Width = Height = 0;
        return;
    }
    in.Skip(8);
    Channels = static_cast<int>(in.U16());
    Height = static_cast<int>(in.U32() & INT_MAX);
    Width = static_cast<int>(in.U32() & INT_MAX);
    Depth = static_cast<int>(in.U16());
    ColorMode = static_cast<int>(in.U16());
    const uint32_t modeData = in.U32();
    const unsigned char* palette = in.Take(modeData);
    in.Skip(in.U32());
    in.U32();
    const uint32_t info = in.U32();
    bool read = in.ok;
    const char* problem = "is damaged";
    if (read && Depth != 8 && Depth != 16) {
        read = false;
        problem = "has a depth other than 8 or 16 bits per channel";
    } else if (read && !SidesFit(Width, Height)) {
        read = false;
        problem = "is larger than 30000 pixels per side";
    } else if (read && info == 0) {
        read = ReadComposite(in, this);
    } else if (read) {
        const int count = std::abs(static_cast<int>(static_cast<int16_t>(in.U16())));
        read = count <= MaxLayers;
        if (!read) problem = "has more layers than can be read";
        std::vector<uint32_t> lengths;
        std::vector<int> firstLength;
        for (int i = 0; read && i < count; i++) {
            psd_Layer* layer = new psd_Layer;
            Layers.Add(layer);
            firstLength.push_back(static_cast<int>(lengths.size()));
            read = ReadRecord(in, layer, &lengths);
        }
        firstLength.push_back(static_cast<int>(lengths.size()));
        for (int i = 0; read && i < count; i++) {
            read = ReadChannels(in, Layers[i], lengths.data() + firstLength[i], firstLength[i + 1] - firstLength[i],
                                Depth / 8);
        }
    }
    for (int i = 0; read && info != 0 && i < Layers.NValues; i++)
        read = ToColourPlanes(Layers[i], ColorMode, modeData == PaletteBytes ? palette : nullptr);
    if (read) return;
    cLog::Warning("PSD file \"%s\" %s", path, problem);
    psdFreeLayers(this);
    Width = Height = 0;
}
