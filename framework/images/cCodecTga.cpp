/*
 * Reads and writes TGA files directly, without a library. Decode takes the header, skips the
 * identification text, keeps the colour map, unpacks run-length data if there is any, and then
 * converts pixel by pixel into a bottom-up image. Encode writes a header, a grey ramp for R8
 * images and the raw pixels. Sizes are checked against the remaining file data before large
 * buffers are allocated, and the pixel loop depends on those checks.
 */
#include "framework/images/cCodecTga.h"

#include "framework/images/FileFields.h"
#include "framework/images/cImage.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace comms {

namespace {

// Fields stand in file order, 18 bytes in total. ReadHeader reads them one at a time because the
// compiler may pad the struct, so it cannot be filled as one block.
struct TgaHeader {
    unsigned char idLength = 0, mapType = 0, imageType = 0;
    unsigned short mapFirst = 0, mapLength = 0;
    unsigned char mapEntryBits = 0;
    unsigned short xOrigin = 0, yOrigin = 0, width = 0, height = 0;
    unsigned char pixelBits = 0, descriptor = 0;
};

bool ReadHeader(const cFile& file, TgaHeader* h) {
    return ReadLE(file, &h->idLength) && ReadLE(file, &h->mapType) && ReadLE(file, &h->imageType) &&
           ReadLE(file, &h->mapFirst) && ReadLE(file, &h->mapLength) && ReadLE(file, &h->mapEntryBits) &&
           ReadLE(file, &h->xOrigin) && ReadLE(file, &h->yOrigin) && ReadLE(file, &h->width) &&
           ReadLE(file, &h->height) && ReadLE(file, &h->pixelBits) && ReadLE(file, &h->descriptor);
}

// Expands run-length packets into exactly `size` bytes of pixels of `pixel` bytes; a packet
// that runs past the image is cut at its end. False when the data ends first.
bool DecodeRle(const unsigned char* data, size_t count, int pixel, unsigned char* out, size_t size) {
    size_t in = 0, done = 0;
    while (done < size) {
        if (in >= count) return false;
        const unsigned char header = data[in++];
        // The low 7 bits hold the count less one: 0x83 means 4 pixels, cut to 3 if the image has
        // room for 3.
        const size_t n = std::min<size_t>((header & 0x7f) + 1, (size - done) / pixel);
        if (header & 0x80) {
            // A run stores a single pixel, which is repeated n times.
            if (count - in < static_cast<size_t>(pixel)) return false;
            for (size_t i = 0; i < n; i++) std::memcpy(out + done + i * pixel, data + in, static_cast<size_t>(pixel));
            in += pixel;
        } else {
            // Dividing instead of multiplying compares whole pixels; the check uses the cut count,
            // so data beyond the image's end is not demanded.
            if ((count - in) / pixel < n) return false;
            std::memcpy(out + done, data + in, n * pixel);
            in += n * pixel;
        }
        done += n * pixel;
        // Guards against a loop without progress. n is 0 only when less than one pixel of room is
        // left, which cannot occur while `size` is a multiple of `pixel`, as Decode passes it.
        if (n == 0) return false;
    }
    return true;
}

} // namespace

bool cCodecTga::Decode(const cFile& file, cImage* image) {
    image->Free();
    file.Pos = 0;
    TgaHeader h;
    if (!ReadHeader(file, &h)) return false;
    const int pixel = h.pixelBits / 8;
    if (h.width == 0 || h.height == 0 || h.pixelBits % 8 != 0 || pixel < 1 || pixel > 4) return false;
    const bool mapped = h.mapType != 0 && h.mapLength > 0;
    // Entry sizes round up to whole bytes, so 15 bits take 2. The map is counted even when the
    // pixels are not 8-bit, because it has to be skipped in any case.
    const int mapBytes = h.mapType != 0 ? h.mapLength * ((h.mapEntryBits + 7) / 8) : 0;
    std::vector<unsigned char> block(static_cast<size_t>(h.idLength + mapBytes));
    // One read covers the identification text and the map, and leaves the file position at the
    // first pixel byte.
    if (!ReadExact(file, block.data(), static_cast<int>(block.size()))) return false;
    const unsigned char* map = block.data() + h.idLength;
    if (mapped && mapBytes < 3) return false;

    // Bit 8 of the type marks run-length data: type 10 is the packed form of type 2.
    const bool rle = (h.imageType & 8) != 0;
    const size_t pixels = static_cast<size_t>(h.width) * h.height;
    const size_t size = pixels * pixel;
    // Raw pixels are used in place from the file's memory; `data` moves to `raw` only for
    // run-length files, so `raw` must outlive the loop below.
    const unsigned char* data = file.Data + file.Pos;
    const size_t count = static_cast<size_t>(Remaining(file));
    // A packet delivers at most 128 pixels from at least 2 bytes, raw data one pixel per pixel.
    if (rle ? pixels > count * 128 : size > count) return false;
    std::vector<unsigned char> raw;
    if (rle) {
        raw.resize(size);
        if (!DecodeRle(data, count, pixel, raw.data(), size)) return false;
        data = raw.data();
    }

    cFormat::Enum format;
    switch (pixel) {
    // Pixels with a map become colour, and those without one stay grey. 16-bit pixels are widened
    // to Rgba8 below.
    case 1: format = mapped ? cFormat::Rgb8 : cFormat::R8; break;
    case 2: format = cFormat::Rgba8; break;
    case 3: format = cFormat::Rgb8; break;
    default: format = cFormat::Rgba8; break;
    }
    if (!image->Create(format, h.width, h.height, 1, 1)) return false;
    // Bit 0x20 says the first row in the file is the top one. The image keeps its bottom row
    // first, so such files are flipped: with a height of 4, row 0 goes to row 3.
    const bool topDown = (h.descriptor & 0x20) != 0;
    const int out = cFormatInfo::BytesPerPixel(format);
    for (int y = 0; y < h.height; y++) {
        const unsigned char* src = data + static_cast<size_t>(y) * h.width * pixel;
        unsigned char* dst = image->GetPixels(0) + static_cast<size_t>(topDown ? h.height - 1 - y : y) * h.width * out;
        for (int x = 0; x < h.width; x++, src += pixel, dst += out) {
            switch (pixel) {
            case 1:
                if (!mapped) {
                    dst[0] = src[0];
                } else {
                    // Entries are taken as blue, green, red; an index past the map is damage.
                    const int entry = src[0] * ((h.mapEntryBits + 7) / 8);
                    // With 3-byte entries, index 10 starts at byte 30 and needs a map of at least
                    // 33 bytes.
                    if (entry + 3 > mapBytes) {
                        image->Free();
                        return false;
                    }
                    dst[0] = map[entry + 2];
                    dst[1] = map[entry + 1];
                    dst[2] = map[entry];
                }
                break;
            case 2: {
                // The low byte comes first, and the word holds 1 alpha, 5 red, 5 green and 5 blue
                // bits. 0x7C00 gives red 31 << 3 = 248 and alpha 0, so full intensity ends at 248,
                // not 255.
                const int w = src[0] | src[1] << 8;
                dst[0] = static_cast<unsigned char>((w >> 10 & 31) << 3);
                dst[1] = static_cast<unsigned char>((w >> 5 & 31) << 3);
                dst[2] = static_cast<unsigned char>((w & 31) << 3);
                dst[3] = w & 0x8000 ? 255 : 0;
                break;
            }
            default:
                // The file stores blue, green, red; the image wants red first.
                dst[0] = src[2];
                dst[1] = src[1];
                dst[2] = src[0];
                if (pixel == 4) dst[3] = src[3];
                break;
            }
        }
    }
    return true;
}

bool cCodecTga::Encode(const cImage& image, cFile* file) {
    const cFormat::Enum format = image.GetFormat();
    if (image.IsEmpty() || (format != cFormat::R8 && format != cFormat::Rgb8 && format != cFormat::Rgba8)) return false;
    // The header has 16 bits for each side.
    if (image.GetWidth() > 0xffff || image.GetHeight() > 0xffff) return false;
    const bool grey = format == cFormat::R8;
    const int pixel = cFormatInfo::BytesPerPixel(format);
    // Grey images are written as type 1 with a map of 256 entries of 24 bits, others as type 2.
    // The final 0, the descriptor, declares the bottom row first, which matches the image, so rows
    // need no reversing.
    bool ok = WriteLE<unsigned char>(file, 0) && WriteLE<unsigned char>(file, grey ? 1 : 0) &&
              WriteLE<unsigned char>(file, grey ? 1 : 2) && WriteLE<unsigned short>(file, 0) &&
              WriteLE<unsigned short>(file, grey ? 256 : 0) && WriteLE<unsigned char>(file, grey ? 24 : 0) &&
              WriteLE<unsigned short>(file, 0) && WriteLE<unsigned short>(file, 0) &&
              WriteLE<unsigned short>(file, static_cast<unsigned short>(image.GetWidth())) &&
              WriteLE<unsigned short>(file, static_cast<unsigned short>(image.GetHeight())) &&
              WriteLE<unsigned char>(file, static_cast<unsigned char>(pixel * 8)) && WriteLE<unsigned char>(file, 0);
    // Covers one slice of the top level; further slices and mip levels are not written.
    const size_t size = static_cast<size_t>(image.GetSliceSize(0));
    if (grey) {
        unsigned char map[768];
        // Entry k is the grey (k, k, k), so pixel values serve as indices unchanged. Because of
        // this map, Decode returns such a file as Rgb8, not R8.
        for (int k = 0; k < 256; k++) map[3 * k] = map[3 * k + 1] = map[3 * k + 2] = static_cast<unsigned char>(k);
        return ok && file->WriteBytes(map, sizeof map) && file->WriteBytes(image.GetPixels(0), static_cast<int>(size));
    }
    // Works on a copy because the source image is const.
    std::vector<unsigned char> swapped(image.GetPixels(0), image.GetPixels(0) + size);
    // Exchanges red and blue, leaving green and any alpha in place. Grey has returned above, so a
    // pixel has at least 3 bytes and i + 2 stays inside.
    for (size_t i = 0; i < size; i += pixel) std::swap(swapped[i], swapped[i + 2]);
    return ok && file->WriteBytes(swapped.data(), static_cast<int>(size));
}

} // namespace comms
