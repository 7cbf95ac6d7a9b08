/*
 * Reads and writes DDS files through a 128-byte header handled as raw bytes at fixed offsets.
 * Decode derives the format from a code or from bit count and masks, checks the promised size
 * against the file, then loads the pixels; Encode reverses this on a copy. Both flip 2D images and
 * exchange red and blue where needed, because the file's row and channel order differ from the
 * image's. A depth of 0 means a cube map throughout, 1 a 2D image and 2 or more a volume.
 */
#include "framework/images/cCodecDds.h"

#include "framework/images/FileFields.h"
#include "framework/images/cImage.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace comms {

namespace {

const int kHeaderBytes = 128;

// The first letter goes into the lowest byte, matching the little-endian header: "DXT1" becomes
// 0x31545844.
uint32_t FourCC(const char* s) {
    return static_cast<uint32_t>(s[0]) | static_cast<uint32_t>(s[1]) << 8 | static_cast<uint32_t>(s[2]) << 16 |
           static_cast<uint32_t>(s[3]) << 24;
}

// Searched by code in Decode and by format in Encode, so a new entry serves both directions.
const struct {
    uint32_t code;
    cFormat::Enum format;
} kFourCCs[] = {{34, cFormat::Rg16},    {36, cFormat::Rgba16},  {111, cFormat::R16f},         {112, cFormat::Rg16f},
                {113, cFormat::Rgba16f}, {114, cFormat::R32f},   {115, cFormat::Rg32f},        {116, cFormat::Rgba32f},
                {FourCC("DXT1"), cFormat::Dxt1}, {FourCC("DXT3"), cFormat::Dxt3}, {FourCC("DXT5"), cFormat::Dxt5}};

// Assembling the value from bytes works for any host byte order and alignment. The top byte is
// widened first, since shifting a value of 128 or more by 24 would not fit a signed int.
uint32_t Field(const unsigned char* header, int offset) {
    return header[offset] | header[offset + 1] << 8 | header[offset + 2] << 16 |
           static_cast<uint32_t>(header[offset + 3]) << 24;
}

void PutField(unsigned char* header, int offset, uint32_t value) {
    for (int i = 0; i < 4; i++) header[offset + i] = static_cast<unsigned char>(value >> (8 * i));
}

// Exchanges red and blue of every pixel of an Rgb8 or Rgba8 image.
void SwapRedBlue(cImage* image) { image->SwapChannels(0, 2); }

// Levels that a file of these sides can hold: down to 1 x 1 x 1.
int MaxLevels(int width, int height, int depth) {
    // The largest side decides: 256 x 64 halves through 256, 128, ... 1 and gives 9 levels. A
    // cube's depth of 0 has no effect on the maximum.
    int levels = 0;
    for (int size = std::max(width, std::max(height, depth)); size > 0; size >>= 1) levels++;
    return levels;
}

} // namespace

bool cCodecDds::Decode(const cFile& file, cImage* image) {
    image->Free();
    file.Pos = 0;
    unsigned char h[kHeaderBytes];
    if (!ReadExact(file, h, kHeaderBytes) || std::memcmp(h, "DDS ", 4) != 0) return false;
    const uint32_t height = Field(h, 12), width = Field(h, 16), fileDepth = Field(h, 24), fileLevels = Field(h, 28);
    const uint32_t fourCC = Field(h, 84), bitCount = Field(h, 88), blueMask = Field(h, 100), alphaMask = Field(h, 104);
    const bool cube = (Field(h, 112) & 0x200) != 0;
    // Sides are cast to int further down, so larger values are refused here.
    if (width == 0 || height == 0 || width > 0x7fffffff || height > 0x7fffffff || fileDepth > 0x7fffffff) return false;
    // A file depth of 0 is read as 1, which is how Encode stores a 2D image. The level count below
    // likewise treats 0 as 1.
    const int depth = cube ? 0 : fileDepth ? static_cast<int>(fileDepth) : 1;
    // A level count past the 1 x 1 level would describe data the image has no place for.
    const int levels = static_cast<int>(std::min<uint32_t>(std::max<uint32_t>(fileLevels, 1),
                                                          MaxLevels(static_cast<int>(width), static_cast<int>(height), depth)));

    cFormat::Enum format = cFormat::None;
    // A known code takes precedence; bit count and masks are consulted only when no entry matches.
    for (const auto& entry : kFourCCs) {
        if (entry.code == fourCC) format = entry.format;
    }
    if (format == cFormat::None) {
        switch (bitCount) {
        case 8: format = cFormat::R8; break;
        case 16:
            // Four formats share 16 bits, so the masks tell them apart, with R16 as the fallback.
            // The 0xFF00 test matches the fourth mask that Encode writes for Rg8.
            format = alphaMask == 0xF000 ? cFormat::Rgba4 : alphaMask == 0xFF00 ? cFormat::Rg8
                     : blueMask == 0x1F ? cFormat::Rgb565 : cFormat::R16;
            break;
        case 24: format = cFormat::Rgb8; break;
        case 32: format = cFormat::Rgba8; break;
        default: return false;
        }
    }
    // Every level 0 block (or pixel) takes at least a byte: the sides cannot promise more data
    // than the file has, which also keeps the size arithmetic far from overflowing.
    const long long blocks = ((static_cast<long long>(width) + 3) / 4) * ((static_cast<long long>(height) + 3) / 4);
    // Sides are rounded up to blocks of 4, so 5 x 5 counts as 4 blocks. Testing `blocks` alone
    // first bounds it by the file size, which keeps the product with depth within 64 bits.
    if (blocks > Remaining(file) || blocks * std::max(depth, 1) > Remaining(file)) return false;
    const long long size = GetImageSize(format, static_cast<int>(width), static_cast<int>(height), depth, levels);
    if (size > Remaining(file)) return false;
    if (!image->Create(format, static_cast<int>(width), static_cast<int>(height), depth, levels)) return false;
    bool read = true;
    if (cube) {
        // The file holds all levels of one face before the next face, while the image holds all
        // six faces of one level together. Level 1 of face 2 therefore goes to the start of level
        // 1 plus two slices.
        for (int face = 0; face < 6 && read; face++) {
            for (int level = 0; level < levels && read; level++) {
                const int slice = image->GetSliceSize(level);
                read = ReadExact(file, image->GetPixels(level) + static_cast<size_t>(face) * slice, slice);
            }
        }
    } else {
        // 2D images and volumes are read as one run over all levels; the check of `size` above
        // makes the cast to int lossless.
        read = ReadExact(file, image->GetPixels(0), static_cast<int>(size));
    }
    if (!read) {
        image->Free();
        return false;
    }
    // A blue mask of 0xFF puts blue in the lowest byte, that is, first in memory, whereas the
    // image wants red there.
    if ((format == cFormat::Rgb8 || format == cFormat::Rgba8) && blueMask == 0xFF) SwapRedBlue(image);
    // Compressed images whose sides are not multiples of 4 cannot be flipped and stay as stored.
    if (depth == 1 && height > 1) image->Flip();
    return true;
}

bool cCodecDds::Encode(const cImage& image, cFile* file) {
    const cFormat::Enum format = image.GetFormat();
    switch (format) {
    case cFormat::R8: case cFormat::Rg8: case cFormat::Rgb8: case cFormat::Rgba8: case cFormat::R16:
    case cFormat::Rg16: case cFormat::Rgba16: case cFormat::R16f: case cFormat::Rg16f: case cFormat::Rgba16f:
    case cFormat::R32f: case cFormat::Rg32f: case cFormat::Rgba32f: case cFormat::Dxt1: case cFormat::Dxt3:
    case cFormat::Dxt5: break;
    default: return false;
    }
    if (image.IsEmpty()) return false;
    const int depth = image.GetDepth(), levels = image.GetMipMapCount();
    const bool volume = depth >= 2, cube = depth == 0;
    unsigned char h[kHeaderBytes] = {};
    std::memcpy(h, "DDS ", 4);
    PutField(h, 4, 124);
    PutField(h, 8, 0x1007 | (levels >= 2 ? 0x20000 : 0) | (volume ? 0x800000 : 0));
    PutField(h, 12, static_cast<uint32_t>(image.GetHeight()));
    PutField(h, 16, static_cast<uint32_t>(image.GetWidth()));
    // Depth and level count stay 0 unless there is a volume or more than one level; Decode turns
    // both zeros back into 1.
    PutField(h, 24, volume ? static_cast<uint32_t>(depth) : 0);
    PutField(h, 28, levels >= 2 ? static_cast<uint32_t>(levels) : 0);
    PutField(h, 76, 32);
    const int channels = cFormatInfo::ChannelCount(format);
    uint32_t masks[4] = {};
    // This relies on the order of the enum: formats up to R16 are described by masks, the later
    // ones by a code. One sorted before R16 without a case below would get the R16 mask.
    if (format <= cFormat::R16) {
        PutField(h, 80, (channels <= 2 ? 0x20000 : 0x40) | (channels % 2 == 0 ? 0x1 : 0));
        PutField(h, 88, format == cFormat::R16 ? 16 : 8 * channels);
        switch (format) {
        case cFormat::R8: masks[0] = 0xFF; break;
        // Red and green masks are repeated as blue and alpha, since the alpha mask of 0xFF00 is
        // what lets Decode tell Rg8 from R16.
        case cFormat::Rg8: masks[0] = 0xFF; masks[1] = 0xFF00; masks[2] = 0xFF; masks[3] = 0xFF00; break;
        case cFormat::Rgb8: masks[0] = 0xFF0000; masks[1] = 0xFF00; masks[2] = 0xFF; break;
        case cFormat::Rgba8: masks[0] = 0xFF0000; masks[1] = 0xFF00; masks[2] = 0xFF; masks[3] = 0xFF000000; break;
        default: masks[0] = 0xFFFF; break;
        }
    } else {
        PutField(h, 80, 0x4);
        for (const auto& entry : kFourCCs) {
            if (entry.format == format) PutField(h, 84, entry.code);
        }
    }
    // The masks land at offsets 92, 96, 100 and 104; Decode looks at the last two, blue and alpha.
    for (int i = 0; i < 4; i++) PutField(h, 92 + 4 * i, masks[i]);
    PutField(h, 108, levels >= 2 ? 0x401008 : volume || cube ? 0x1008 : 0x1000);
    // The cube value 0xFE00 includes the 0x200 bit by which Decode recognises a cube map.
    PutField(h, 112, volume ? 0x200000 : cube ? 0xFE00 : 0);

    // Flipping and swapping work in place, so they are done on a copy and the caller's image stays
    // as it was.
    cImage copy(image);
    if (copy.IsEmpty()) return false;
    if (depth == 1 && image.GetHeight() > 1) copy.Flip();
    if (format == cFormat::Rgb8 || format == cFormat::Rgba8) SwapRedBlue(&copy);
    if (!file->WriteBytes(h, kHeaderBytes)) return false;
    if (!cube) return file->WriteBytes(copy.GetPixels(0), copy.GetMipMappedSize(0, levels));
    // Writes in the face-by-face order that Decode expects, picking each slice out of the image's
    // level-by-level layout.
    for (int face = 0; face < 6; face++) {
        for (int level = 0; level < levels; level++) {
            const int slice = copy.GetSliceSize(level);
            if (!file->WriteBytes(copy.GetPixels(level) + static_cast<size_t>(face) * slice, slice)) return false;
        }
    }
    return true;
}

} // namespace comms
