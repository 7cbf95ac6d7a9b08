#include "framework/images/EXR_io.h"

#include "framework/images/PixelBuffers.h"
#include "framework/platform/cLog.h"

#include <ImfChannelList.h>
#include <ImfFrameBuffer.h>
#include <ImfHeader.h>
#include <ImfInputFile.h>
#include <ImfOutputFile.h>
#include <ImfThreading.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <map>
#include <string>
#include <utility>

namespace {

constexpr size_t NameSize = sizeof(exr_channel::name);
constexpr int LongestAttributeText = 255;
constexpr unsigned char TiledFlag = 0x02;      // bit 9 of the version field
constexpr unsigned char MultipartFlag = 0x10;  // bit 12

Imf::Slice FloatSlice(float* data, const Imath::Box2i& window, size_t xStride, int width) {
    return Imf::Slice::Make(Imf::FLOAT, data, window, xStride, xStride * static_cast<size_t>(width));
}

// The most bytes of pixels that one stored byte can give under each compression: raw data
// needs its bytes, RLE runs give 128 bytes for two, zlib about 1032 for one (4/3 more for the
// 24-bit floats of PXR24); the wavelet and block codecs are held to a looser bound.
double Expansion(Imf::Compression compression) {
    switch (compression) {
        case Imf::NO_COMPRESSION: return 1.0;
        case Imf::RLE_COMPRESSION: return 64.0;
        case Imf::ZIPS_COMPRESSION:
        case Imf::ZIP_COMPRESSION: return 1032.0;
        case Imf::PXR24_COMPRESSION: return 1032.0 * 4.0 / 3.0;
        default: return 4200.0;
    }
}

// Bytes a sample of the channel takes in the file; a channel the file lacks counts as float.
double StoredBytes(const Imf::Channel* channel) { return channel != nullptr && channel->type == Imf::HALF ? 2.0 : 4.0; }

// The bytes the library reads for a value of a fixed-size attribute type; -1 for the others.
int FixedSize(const std::string& type) {
    static const std::map<std::string, int> sizes = {
        {"box2i", 16}, {"box2f", 16},  {"chromaticities", 32}, {"compression", 1}, {"deepImageState", 1},
        {"double", 8}, {"envmap", 1},  {"float", 4},           {"int", 4},         {"keycode", 28},
        {"lineOrder", 1}, {"m33d", 72}, {"m33f", 36},          {"m44d", 128},      {"m44f", 64},
        {"rational", 8}, {"tiledesc", 9}, {"timecode", 8},     {"v2d", 16},        {"v2f", 8},
        {"v2i", 8},    {"v3d", 24},    {"v3f", 12},            {"v3i", 12}};
    const auto it = sizes.find(type);
    return it != sizes.end() ? it->second : -1;
}

int32_t Little32(const unsigned char* p) {
    return static_cast<int32_t>(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24);
}

// Whether the library, parsing a channel list or a string vector of `value`, reads exactly its
// bytes: a list that ends early or late would put the library's reading elsewhere than ours.
bool ListFits(const std::string& type, const std::vector<unsigned char>& value) {
    size_t at = 0;
    if (type == "chlist") {
        for (;;) {
            const size_t name = at;
            while (at < value.size() && value[at] != 0 && at - name < LongestAttributeText) at++;
            if (at >= value.size() || value[at] != 0) return false;
            if (at++ == name) return at == value.size();
            at += 16;  // type, linearity, three reserved bytes, two samplings
            if (at > value.size()) return false;
        }
    }
    while (at < value.size()) {  // string vector: a 32-bit length before each string
        if (value.size() - at < 4) return false;
        const int32_t length = Little32(value.data() + at);
        at += 4;
        if (length < 0 || static_cast<size_t>(length) > value.size() - at) return false;
        at += static_cast<size_t>(length);
    }
    return true;
}

// What the walk over the first header learnt of the pixels the file claims.
struct HeaderFacts {
    long long width = 0, height = 0;
    int compression = Imf::NO_COMPRESSION;
    double pixelBytes = 0;  // stored bytes of one pixel of every channel, samplings counted
    long long tileWidth = 0, tileHeight = 0;
};

enum class HeaderCheck { Fits, Damaged, TooLarge };

// The stored bytes of one pixel of the channels of a channel list that `ListFits` accepted.
double PixelBytes(const std::vector<unsigned char>& list) {
    double bytes = 0;
    for (size_t at = 0; at < list.size() && list[at] != 0;) {
        while (list[at] != 0) at++;
        const unsigned char* entry = list.data() + at + 1;
        const int32_t xSampling = Little32(entry + 8), ySampling = Little32(entry + 12);
        const double sample = Little32(entry) == Imf::HALF ? 2.0 : 4.0;
        bytes += xSampling > 0 && ySampling > 0 ? sample / (double(xSampling) * ySampling) : sample;
        at += 17;
    }
    return bytes;
}

// Scan lines a chunk of each compression holds.
long long LinesPerChunk(int compression) {
    switch (compression) {
        case Imf::NO_COMPRESSION:
        case Imf::RLE_COMPRESSION:
        case Imf::ZIPS_COMPRESSION: return 1;
        case Imf::ZIP_COMPRESSION:
        case Imf::PXR24_COMPRESSION: return 16;
        case Imf::DWAB_COMPRESSION: return 256;
        default: return 32;
    }
}

// The library allocates what an attribute declares while it reads a header, parses known
// types by their own layout, and sizes its line buffers and chunk table from the data window
// before any check of ours could run. So the headers are walked first: each attribute's name,
// type name, 32-bit size and value, up to the empty name (and, in a multi-part file, up to the
// empty header). Damaged: a size that is negative, passes the bytes left, or differs from what
// the library will read for its type (a preview's pixels included), or a header cut short.
// Too large: a data window whose pixels, at their stored types, or whose chunk table, or a
// tile, needs more than the file can hold.
HeaderCheck WalkHeaders(const char* path, long long fileSize) {
    FILE* file = std::fopen(path, "rb");
    if (file == nullptr) return HeaderCheck::Damaged;
    long long at = 0;
    auto text = [&](std::string* out) {
        out->clear();
        for (int length = 0; length <= LongestAttributeText; length++) {
            const int c = std::fgetc(file);
            if (c == EOF) return false;
            at++;
            if (c == 0) return true;
            out->push_back(static_cast<char>(c));
        }
        return false;
    };
    HeaderFacts facts;
    bool first = true;
    // One attribute after its name: its type, size and value.
    auto attribute = [&](const std::string& name) {
        std::string type;
        unsigned char size[4];
        if (!text(&type) || std::fread(size, 1, sizeof(size), file) != sizeof(size)) return false;
        at += sizeof(size);
        const int32_t bytes = Little32(size);
        if (bytes < 0 || bytes > fileSize - at) return false;
        at += bytes;
        const int fixed = FixedSize(type);
        if (fixed >= 0 && bytes != fixed) return false;
        if (type == "floatvector" && bytes % 4 != 0) return false;
        const bool fact = first && (type == "chlist" || (type == "box2i" && name == "dataWindow") ||
                                    type == "compression" || type == "tiledesc");
        const bool parsed = type == "chlist" || type == "stringvector" || type == "preview";
        if (!fact && !parsed) return std::fseek(file, bytes, SEEK_CUR) == 0;
        std::vector<unsigned char> value(static_cast<size_t>(bytes));
        if (std::fread(value.data(), 1, value.size(), file) != value.size()) return false;
        if (type == "preview")
            return bytes >= 8 && 8 + 4 * static_cast<long long>(static_cast<uint32_t>(Little32(value.data()))) *
                                         static_cast<uint32_t>(Little32(value.data() + 4)) == bytes;
        if (type == "chlist" || type == "stringvector") {
            if (!ListFits(type, value)) return false;
            if (fact) facts.pixelBytes = PixelBytes(value);
        } else if (type == "box2i") {
            facts.width = static_cast<long long>(Little32(value.data() + 8)) - Little32(value.data()) + 1;
            facts.height = static_cast<long long>(Little32(value.data() + 12)) - Little32(value.data() + 4) + 1;
        } else if (type == "compression") {
            facts.compression = value[0];
        } else {
            facts.tileWidth = static_cast<uint32_t>(Little32(value.data()));
            facts.tileHeight = static_cast<uint32_t>(Little32(value.data() + 4));
        }
        return true;
    };
    unsigned char start[8];
    bool ok = std::fread(start, 1, sizeof(start), file) == sizeof(start);
    at = sizeof(start);
    const bool multipart = ok && (start[5] & MultipartFlag) != 0;
    const bool tiled = ok && (start[5] & TiledFlag) != 0;
    std::string name;
    while (ok) {
        while ((ok = text(&name)) && !name.empty() && (ok = attribute(name))) {
        }
        first = false;
        if (!ok || !multipart) break;
        const int next = std::fgetc(file);
        if (next == 0) break;
        ok = next != EOF && std::ungetc(next, file) == next;
    }
    std::fclose(file);
    if (!ok) return HeaderCheck::Damaged;
    if (facts.width <= 0 || facts.height <= 0) return HeaderCheck::Fits;  // empty: the reader says so
    const double room = static_cast<double>(fileSize) * Expansion(static_cast<Imf::Compression>(facts.compression));
    const double pixels = static_cast<double>(facts.width) * static_cast<double>(facts.height);
    const double tile = static_cast<double>(facts.tileWidth) * static_cast<double>(facts.tileHeight);
    const long long chunks = (facts.height + LinesPerChunk(facts.compression) - 1) / LinesPerChunk(facts.compression);
    if (pixels * facts.pixelBytes > room || (!tiled && chunks * 8 > fileSize) || tile * facts.pixelBytes > room)
        return HeaderCheck::TooLarge;
    return HeaderCheck::Fits;
}

} // namespace

void EXR_io::SetSize(int width, int height) {
    Clear();
    Width = width > 0 ? width : 0;
    Height = height > 0 ? height : 0;
}

float* EXR_io::AddChannel(const char* name) {
    const char* text = name != nullptr ? name : "";
    if (ChannelCount >= MaxChannels || std::strlen(text) >= NameSize) return nullptr;
    exr_channel c;
    std::memcpy(c.name, text, std::strlen(text) + 1);
    if (!AllocatePixels(c.data, static_cast<size_t>(Width) * static_cast<size_t>(Height))) return nullptr;
    Channels.push_back(std::move(c));
    ChannelCount++;
    return Channels.back().data.data();
}

void EXR_io::Clear() {
    Channels.clear();
    ChannelCount = Width = Height = 0;
}

bool EXR_io::Store(const char* path) {
    if (path == nullptr || Width <= 0 || Height <= 0) return false;
    try {
        Imf::Header header(Width, Height, 1.0f, Imath::V2f(0, 0), 1.0f, Imf::INCREASING_Y, Imf::ZIP_COMPRESSION);
        for (const exr_channel& c : Channels) header.channels().insert(c.name, Imf::Channel(Imf::FLOAT, 1, 1, false));
        Imf::OutputFile file(path, header, Imf::globalThreadCount());
        Imf::FrameBuffer frame;
        for (exr_channel& c : Channels) frame.insert(c.name, FloatSlice(c.data.data(), header.dataWindow(), sizeof(float), Width));
        file.setFrameBuffer(frame);
        file.writePixels(Height);
    } catch (const std::exception&) {
        comms::cLog::Warning("Can't write EXR file \"%s\"", path);
        return false;
    }
    return true;
}

bool EXR_io::Restore(const char* path) { return Read(path, true, nullptr); }

bool EXR_io::Restore2(const char* path) { return Read(path, false, nullptr); }

bool EXR_io::RestoreInterleaved(const char* path, const std::function<float*(int, int)>& place) {
    return Read(path, true, &place);
}

bool EXR_io::Read(const char* path, bool threeChannels, const std::function<float*(int, int)>* place) {
    Clear();
    if (path == nullptr) return false;
    std::error_code error;
    const long long fileSize = static_cast<long long>(std::filesystem::file_size(path, error));
    if (error) return false;
    const HeaderCheck header = WalkHeaders(path, fileSize);
    if (header != HeaderCheck::Fits) {
        if (header == HeaderCheck::Damaged) comms::cLog::Warning("Damaged EXR file \"%s\"", path);
        else comms::cLog::Warning("EXR file \"%s\" claims more pixels than it holds", path);
        return false;
    }
    try {
        Imf::InputFile file(path, Imf::globalThreadCount());
        const Imath::Box2i window = file.header().dataWindow();
        const long long width = static_cast<long long>(window.max.x) - window.min.x + 1;
        const long long height = static_cast<long long>(window.max.y) - window.min.y + 1;
        if (width <= 0 || height <= 0) return false;
        const Imf::ChannelList& list = file.header().channels();
        std::vector<std::string> names;
        if (threeChannels) {
            const char* plain[3] = {"R", "G", "B"};
            const char* spatial[3] = {"X", "Y", "Z"};
            for (int k = 0; k < 3; k++) names.push_back(list.findChannel(spatial[k]) ? spatial[k] : plain[k]);
        } else {
            for (auto c = list.begin(); c != list.end(); ++c) {
                if (names.size() >= static_cast<size_t>(MaxChannels) || std::strlen(c.name()) >= NameSize) {
                    comms::cLog::Warning("EXR file \"%s\" has more channels or longer names than can be read", path);
                    return false;
                }
                names.push_back(c.name());
            }
        }
        // Each channel read must be stored at its own type in what the file holds.
        const double pixels = static_cast<double>(width) * static_cast<double>(height);
        double stored = 0;
        for (const std::string& name : names) stored += pixels * StoredBytes(list.findChannel(name.c_str()));
        if (pixels > 2147483647.0 || stored > static_cast<double>(fileSize) * Expansion(file.header().compression())) {
            comms::cLog::Warning("EXR file \"%s\" claims more pixels than it holds", path);
            return false;
        }
        Imf::FrameBuffer frame;
        if (place != nullptr) {
            float* pixelsOut = (*place)(static_cast<int>(width), static_cast<int>(height));
            if (pixelsOut == nullptr) return false;
            for (size_t k = 0; k < names.size(); k++)
                frame.insert(names[k].c_str(), FloatSlice(pixelsOut + k, window, sizeof(float) * names.size(), static_cast<int>(width)));
        } else {
            Width = static_cast<int>(width);
            Height = static_cast<int>(height);
            for (const std::string& name : names) {
                float* pixels = AddChannel(name.c_str());
                if (pixels == nullptr) {
                    Clear();
                    comms::cLog::Warning("Not enough memory to read EXR file \"%s\"", path);
                    return false;
                }
                frame.insert(name.c_str(), FloatSlice(pixels, window, sizeof(float), Width));
            }
        }
        file.setFrameBuffer(frame);
        file.readPixels(window.min.y, window.max.y);
    } catch (const std::exception&) {
        Clear();
        comms::cLog::Warning("Damaged EXR file \"%s\"", path);
        return false;
    }
    return true;
}
