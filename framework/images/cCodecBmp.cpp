/*
 * Decodes BMP files into Rgb8 or Rgba8 images and writes R8, Rgb8 and Rgba8 images as uncompressed
 * BMP. Decode checks the headers, loads any palette, finds the pixels and picks a row loader by
 * bit depth; the loaders share ReadRows, which does the file reading while a lambda converts one
 * row. Image row 0 is the bottom row, as in a BMP of positive height, so only files with a
 * negative height are flipped. Palettes are expanded on reading, so an image written as R8 comes
 * back as Rgb8.
 */
#include "framework/images/cCodecBmp.h"

#include "framework/images/FileFields.h"
#include "framework/images/cImage.h"

#include <climits>
#include <cstdlib>
#include <vector>

namespace comms {

namespace {

// Decode reads these 14 + 40 = 54 bytes field by field, and Encode writes the same 54 before the
// palette or the pixels.
const int kFileHeader = 14;
const int kInfoHeader = 40;
// The later information headers that most programs write: the same first 40 bytes, then colour
// masks and colour-space fields, which are not used here.
const unsigned int kInfoHeaderV4 = 108;
const unsigned int kInfoHeaderV5 = 124;

bool IsKnownInfoHeader(unsigned int size) { return size == kInfoHeader || size == kInfoHeaderV4 || size == kInfoHeaderV5; }

// Reads one padded file row after another into image rows 0, 1, ... and hands each to `put`
// with the row's bytes and the image row.
template <class Put>
bool ReadRows(const cFile& file, cImage* image, int stride, Put put) {
    // One buffer serves all rows and takes the padding as well, which leaves the file position at
    // the start of the next row. The image side advances by its own row size, which can be smaller
    // than `stride`.
    std::vector<unsigned char> row(static_cast<size_t>(stride));
    const int rowBytes = image->GetRowSize(0);
    for (int y = 0; y < image->GetHeight(); y++) {
        if (!ReadExact(file, row.data(), stride)) return false;
        if (!put(row.data(), image->GetPixels(0) + static_cast<size_t>(y) * rowBytes)) return false;
    }
    return true;
}

// Expands indices of 1, 4 or 8 bits to three bytes a pixel; the leftmost pixel of a byte sits in
// its highest bits.
bool LoadPaletted(const cFile& file, cImage* image, const cList<unsigned char>& palette, int stride, int bits) {
    const int width = image->GetWidth();
    const int mask = (1 << bits) - 1;
    return ReadRows(file, image, stride, [&](const unsigned char* row, unsigned char* out) {
        for (int x = 0; x < width; x++) {
            const int bit = x * bits;
            // With 4 bits, pixel 2 starts at bit 8 and is byte 1 shifted right by 4, the high
            // half; pixel 3 starts at bit 12 and is the same byte shifted by 0, the low half. The
            // mask drops the pixels further left.
            const int index = row[bit / 8] >> (8 - bits - bit % 8) & mask;
            // A palette may have fewer than 1 << bits entries. With 10 colours it holds 40 bytes,
            // so index 10 gives 40 and fails the load instead of reading past the end.
            if (4 * index >= palette.Count()) return false;
            for (int c = 0; c < 3; c++) out[3 * x + c] = palette[4 * index + c];
        }
        return true;
    });
}

} // namespace

bool cCodecBmp::LoadTrueColor32(const cFile& file, cImage* image, int stride) {
    const int width = image->GetWidth();
    return ReadRows(file, image, stride, [width](const unsigned char* row, unsigned char* out) {
        for (int x = 0; x < width; x++) {
            // The file keeps blue first and the image red first; the fourth byte is carried over
            // unchanged.
            out[4 * x] = row[4 * x + 2];
            out[4 * x + 1] = row[4 * x + 1];
            out[4 * x + 2] = row[4 * x];
            out[4 * x + 3] = row[4 * x + 3];
        }
        return true;
    });
}

bool cCodecBmp::LoadTrueColor24(const cFile& file, cImage* image, int stride) {
    const int width = image->GetWidth();
    return ReadRows(file, image, stride, [width](const unsigned char* row, unsigned char* out) {
        for (int x = 0; x < width; x++) {
            out[3 * x] = row[3 * x + 2];
            out[3 * x + 1] = row[3 * x + 1];
            out[3 * x + 2] = row[3 * x];
        }
        return true;
    });
}

bool cCodecBmp::LoadPaletted8(const cFile& file, cImage* image, const cList<unsigned char>& palette, int stride) {
    return LoadPaletted(file, image, palette, stride, 8);
}

bool cCodecBmp::LoadPaletted4(const cFile& file, cImage* image, const cList<unsigned char>& palette, int stride) {
    return LoadPaletted(file, image, palette, stride, 4);
}

bool cCodecBmp::LoadPaletted1(const cFile& file, cImage* image, const cList<unsigned char>& palette, int stride) {
    return LoadPaletted(file, image, palette, stride, 1);
}

bool cCodecBmp::Decode(const cFile& file, cImage* image) {
    image->Free();
    // Reads move the position even though the file is const, so decoding rewinds it first.
    file.Pos = 0;
    unsigned short type = 0, planes = 0, bits = 0, reserved = 0;
    unsigned int fileSize = 0, offset = 0, headerSize = 0, compression = 0, dataSize = 0, coloursUsed = 0,
                 important = 0;
    int width = 0, height = 0, xppm = 0, yppm = 0;
    // The order is that of the file and must stay so. Both reserved words land in one variable
    // because neither is used.
    if (!ReadLE(file, &type) || !ReadLE(file, &fileSize) || !ReadLE(file, &reserved) || !ReadLE(file, &reserved) ||
        !ReadLE(file, &offset) || !ReadLE(file, &headerSize) || !ReadLE(file, &width) || !ReadLE(file, &height) ||
        !ReadLE(file, &planes) || !ReadLE(file, &bits) || !ReadLE(file, &compression) || !ReadLE(file, &dataSize) ||
        !ReadLE(file, &xppm) || !ReadLE(file, &yppm) || !ReadLE(file, &coloursUsed) || !ReadLE(file, &important)) {
        return false;
    }
    // Read as a little-endian short, the letters B and M give 0x4D42.
    if (type != ('B' | 'M' << 8) || !IsKnownInfoHeader(headerSize) || planes != 1) return false;
    // The longer headers leave 108 - 40 = 68 or 124 - 40 = 84 bytes to skip before the palette.
    const int extraHeader = static_cast<int>(headerSize) - kInfoHeader;
    if (extraHeader > Remaining(file)) return false;
    file.Pos += extraHeader;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) return false;
    if (compression != 0 && compression != 3) return false;
    // INT_MIN has no positive counterpart in an int, so std::abs(height) below could not represent
    // it.
    if (width <= 0 || height == 0 || height == INT_MIN) return false;

    cList<unsigned char> palette;
    if (bits <= 8) {
        // Zero colours used stands for the full table, 16 entries at 4 bits. Refusing larger
        // counts keeps the palette at 1024 bytes or less, so the cast and the multiplication
        // cannot overflow.
        const unsigned int count = coloursUsed ? coloursUsed : 1u << bits;
        if (count > 1u << bits || !palette.SetCount(static_cast<int>(count) * 4)) return false;
        for (unsigned int i = 0; i < count; i++) {
            unsigned char bgra[4];
            if (!ReadExact(file, bgra, 4)) return false;
            palette[4 * i] = bgra[2];
            palette[4 * i + 1] = bgra[1];
            palette[4 * i + 2] = bgra[0];
            palette[4 * i + 3] = bgra[3];
        }
    }
    // The pixels start where the file header says, after any colour masks or gap; an offset
    // inside the headers or the palette, or past the end, is a damaged file.
    if (offset < static_cast<unsigned int>(file.Pos) || offset > static_cast<unsigned int>(file.Count)) return false;
    file.Pos = static_cast<int>(offset);
    const int rows = std::abs(height);
    // File rows are padded to a multiple of 4 bytes: 10 pixels of 24 bits are 240 bits, (240 + 31)
    // / 32 = 8 words, hence 32 bytes. The sum is done in 64 bits because width comes straight from
    // the file.
    const long long stride = (static_cast<long long>(width) * bits + 31) / 32 * 4;
    // Dividing instead of multiplying avoids overflow, and the test comes before Create so that a
    // false size takes no memory. It also makes the cast of stride to int lossless.
    if (stride > Remaining(file) || rows > Remaining(file) / stride) return false;
    if (!image->Create(bits == 32 ? cFormat::Rgba8 : cFormat::Rgb8, width, rows, 1, 1)) return false;
    const int s = static_cast<int>(stride);
    bool read = false;
    switch (bits) {
    case 32: read = LoadTrueColor32(file, image, s); break;
    case 24: read = LoadTrueColor24(file, image, s); break;
    case 8: read = LoadPaletted8(file, image, palette, s); break;
    case 4: read = LoadPaletted4(file, image, palette, s); break;
    default: read = LoadPaletted1(file, image, palette, s); break;
    }
    // A negative height marks rows stored from the top down. A failed flip counts as a failed
    // load, so the caller gets either a complete image or an empty one.
    if (!read || (height < 0 && !image->Flip())) {
        image->Free();
        return false;
    }
    return true;
}

bool cCodecBmp::Encode(const cImage& image, cFile* file) {
    const cFormat::Enum format = image.GetFormat();
    if (image.IsEmpty() || (format != cFormat::R8 && format != cFormat::Rgb8 && format != cFormat::Rgba8)) return false;
    const int channels = cFormatInfo::BytesPerPixel(format);
    const int width = image.GetWidth(), height = image.GetHeight();
    // Rows of 1 or 3 channels are rounded up to 4 bytes, so 5 Rgb8 pixels take 15 bytes and are
    // stored in 16; Rgba8 rows are multiples of 4 already.
    const int stride = format == cFormat::Rgba8 ? width * 4 : (width * channels + 3) / 4 * 4;
    const long long dataSize = static_cast<long long>(stride) * height;
    // Pixels start at byte 54, or at 54 + 1024 = 1078 when the 256 grey entries of an R8 image
    // come first.
    const int offset = format == cFormat::R8 ? kFileHeader + kInfoHeader + 1024 : kFileHeader + kInfoHeader;
    if (dataSize + offset > INT_MAX) return false;
    bool ok = WriteLE<unsigned short>(file, 'B' | 'M' << 8) &&
              WriteLE<unsigned int>(file, static_cast<unsigned int>(offset + dataSize)) &&
              WriteLE<unsigned short>(file, 0) && WriteLE<unsigned short>(file, 0) &&
              WriteLE<unsigned int>(file, static_cast<unsigned int>(offset)) && WriteLE<unsigned int>(file, kInfoHeader) &&
              WriteLE<int>(file, width) && WriteLE<int>(file, height) && WriteLE<unsigned short>(file, 1) &&
              WriteLE<unsigned short>(file, static_cast<unsigned short>(channels * 8)) && WriteLE<unsigned int>(file, 0) &&
              WriteLE<unsigned int>(file, static_cast<unsigned int>(dataSize)) && WriteLE<int>(file, 0) &&
              WriteLE<int>(file, 0) && WriteLE<unsigned int>(file, format == cFormat::R8 ? 256 : 0) &&
              WriteLE<unsigned int>(file, 0);
    // Entry k is the grey (k, k, k), so R8 values can be written unchanged as indices.
    for (int k = 0; ok && format == cFormat::R8 && k < 256; k++) {
        const unsigned char entry[4] = {static_cast<unsigned char>(k), static_cast<unsigned char>(k),
                                        static_cast<unsigned char>(k), 0};
        ok = file->WriteBytes(entry, 4);
    }
    // Filled with zeros once; the loop below never touches the padding at the end, so it is
    // written as zeros for each row.
    std::vector<unsigned char> row(static_cast<size_t>(stride), 0);
    for (int y = 0; ok && y < height; y++) {
        const unsigned char* src = image.GetPixels(0) + static_cast<size_t>(y) * width * channels;
        for (int x = 0; x < width; x++) {
            const unsigned char* p = src + x * channels;
            unsigned char* q = row.data() + x * channels;
            if (channels == 1) {
                q[0] = p[0];
                continue;
            }
            q[0] = p[2];
            q[1] = p[1];
            q[2] = p[0];
            if (channels == 4) q[3] = p[3];
        }
        ok = file->WriteBytes(row.data(), stride);
    }
    return ok;
}

} // namespace comms
