/*
 * Converts between PNG data in a memory file and bottom-up images, with libpng reading and writing
 * through callbacks on the file. Decode checks the signature and creates the library structs,
 * DecodeInto does the work that may jump out on an error, and Decode then destroys the structs and
 * empties the image on failure. Encode and EncodeFrom split the work the same way. The row pointer
 * vectors belong to the outer functions, so that an error jump leaves them intact to be released
 * normally.
 */
#include "framework/images/cCodecPng.h"

#include "framework/images/cImage.h"
#include "framework/platform/cFile.h"

#include <png.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace comms {

namespace {

// The library reports errors through these; the codec turns them into a failed call by
// jumping back to the point set up before every library call, and writes no log lines.
void OnError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
// Returning lets libpng carry on after a warning.
void OnWarning(png_structp, png_const_charp) {}

void user_read_data(png_structp png, png_bytep data, png_size_t length) {
    const cFile* file = static_cast<const cFile*>(png_get_io_ptr(png));
    // libpng expects exactly `length` bytes, so a short read counts as truncation. The limit keeps
    // the cast to int from turning negative.
    if (length > 0x7fffffff || file->ReadBytes(data, static_cast<int>(length)) != static_cast<int>(length)) {
        png_error(png, "truncated");
    }
}

void user_write_data(png_structp png, png_bytep data, png_size_t length) {
    cFile* file = static_cast<cFile*>(png_get_io_ptr(png));
    if (length > 0x7fffffff || !file->WriteBytes(data, static_cast<int>(length))) png_error(png, "write failed");
}

void user_flush_data(png_structp) {}

// A null result goes back to libpng, which raises its own error where it needs the block.
png_voidp malloc_fn(png_structp, png_alloc_size_t size) { return std::malloc(size); }
void free_fn(png_structp, png_voidp block) { std::free(block); }

// Deflate packs at most about 1032 bytes into one; an image that claims more pixels than its
// file could hold is refused before anything is allocated.
const long long kMaxInflation = 1100;

// Expects the file position just behind the 8 signature bytes that Decode has read. May leave a
// partly filled image on failure, which Decode frees.
bool DecodeInto(png_structp png, png_infop info, const cFile& file, cImage* image, std::vector<png_bytep>* rows) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_read_fn(png, const_cast<cFile*>(&file), user_read_data);
    // Without this libpng would look for the signature again in the bytes that follow it.
    png_set_sig_bytes(png, 8);
    png_read_info(png, info);
    png_uint_32 width = 0, height = 0;
    int bitDepth = 0, colourType = 0;
    png_get_IHDR(png, info, &width, &height, &bitDepth, &colourType, nullptr, nullptr, nullptr);
    const bool paletted = colourType == PNG_COLOR_TYPE_PALETTE;
    // Depths below 8 are unpacked to a byte a sample: grey is scaled to 0..255, palette
    // indices are kept as they are and looked up below.
    if (bitDepth < 8) {
        // Packing leaves a 1-bit index at 0 or 1, whereas the grey expansion scales: a 2-bit
        // sample of 2 becomes 170.
        if (paletted) png_set_packing(png);
        else png_set_expand_gray_1_2_4_to_8(png);
    }
    // PNG stores 16-bit samples high byte first; the image keeps them low byte first.
    if (bitDepth == 16) png_set_swap(png);
    // Lets png_read_image make all the passes of an interlaced file.
    png_set_interlace_handling(png);
    // Applies the transformations requested above to the info struct; the channel count, depth and
    // row size read below depend on it.
    png_read_update_info(png, info);
    const int channels = png_get_channels(png, info);
    const bool wide = png_get_bit_depth(png, info) == 16;
    if (channels < 1 || channels > 4 || width > 0x7fffffff || height > 0x7fffffff) return false;
    // The 4096 gives small files some slack. A 100-byte file may claim (100 + 4096) * 1100 =
    // 4615600 bytes, so 1000 x 1000 RGB passes and 2000 x 1000 RGB, at 6000000, is refused.
    if (static_cast<long long>(width) * height * channels * (wide ? 2 : 1) > (file.Count + 4096LL) * kMaxInflation) {
        return false;
    }
    static const cFormat::Enum kNarrow[4] = {cFormat::R8, cFormat::Rg8, cFormat::Rgb8, cFormat::Rgba8};
    static const cFormat::Enum kWide[4] = {cFormat::R16, cFormat::Rg16, cFormat::Rgb16, cFormat::Rgba16};
    const cFormat::Enum format = (wide ? kWide : kNarrow)[channels - 1];
    if (!image->Create(format, static_cast<int>(width), static_cast<int>(height), 1, 1)) return false;
    const size_t rowBytes = png_get_rowbytes(png, info);
    // libpng writes straight into the image's rows, so a differing row size would put pixels in
    // the wrong place or past the end.
    if (rowBytes != static_cast<size_t>(image->GetRowSize(0))) return false;
    rows->resize(height);
    // File row 0 is the top and goes to the last row in memory: with a height of 3, rows 0, 1, 2
    // land in 2, 1, 0.
    for (png_uint_32 k = 0; k < height; k++) (*rows)[k] = image->GetPixels(0) + (height - 1 - k) * rowBytes;
    png_read_image(png, rows->data());
    // Reads the chunks after the pixels up to the end chunk, so a file cut there fails as well.
    png_read_end(png, nullptr);
    // A palette image has come in as R8 indices at this point and still needs its colours.
    if (!paletted) return true;

    png_colorp palette = nullptr;
    int entries = 0;
    if (!png_get_PLTE(png, info, &palette, &entries)) return false;
    // Created after the last libpng call of this function, so no error jump can skip its
    // destructor.
    cImage rgb(cFormat::Rgb8, image->GetWidth(), image->GetHeight(), 1, 1);
    if (rgb.IsEmpty()) return false;
    const size_t pixels = static_cast<size_t>(width) * height;
    const unsigned char* index = image->GetPixels(0);
    unsigned char* out = rgb.GetPixels(0);
    for (size_t i = 0; i < pixels; i++) {
        // An index beyond the palette is damage: with 16 entries, 15 is the highest accepted.
        if (index[i] >= entries) return false;
        const png_color& c = palette[index[i]];
        out[3 * i] = c.red;
        out[3 * i + 1] = c.green;
        out[3 * i + 2] = c.blue;
    }
    image->Copy(rgb);
    // Copy empties the image when it cannot allocate, which shows up here as failure.
    return !image->IsEmpty();
}

bool EncodeFrom(png_structp png, png_infop info, const cImage& image, cFile* file, std::vector<png_bytep>* rows) {
    if (setjmp(png_jmpbuf(png))) return false;
    static const int kColourTypes[4] = {PNG_COLOR_TYPE_GRAY, PNG_COLOR_TYPE_GRAY_ALPHA, PNG_COLOR_TYPE_RGB,
                                        PNG_COLOR_TYPE_RGB_ALPHA};
    // Relies on Encode having limited the format to R8..Rgba16, where the four 16-bit formats
    // follow the four 8-bit ones.
    const bool wide = image.GetFormat() >= cFormat::R16;
    png_set_write_fn(png, file, user_write_data, user_flush_data);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.GetWidth()), static_cast<png_uint_32>(image.GetHeight()),
                 wide ? 16 : 8, kColourTypes[cFormatInfo::ChannelCount(image.GetFormat()) - 1], PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // The file's 16-bit samples are big-endian, the image's little-endian.
    if (wide) png_set_swap(png);
    const int height = image.GetHeight();
    const size_t rowBytes = static_cast<size_t>(image.GetRowSize(0));
    rows->resize(static_cast<size_t>(height));
    // Mirrors the row order of DecodeInto, so the file starts with the top row.
    for (int k = 0; k < height; k++) (*rows)[k] = image.GetPixels(0) + static_cast<size_t>(height - 1 - k) * rowBytes;
    png_write_image(png, rows->data());
    png_write_end(png, nullptr);
    return true;
}

} // namespace

bool cCodecPng::Decode(const cFile& file, cImage* image) {
    image->Free();
    // Reading starts at the beginning wherever the file position was; the position is changed even
    // though the file is const.
    file.Pos = 0;
    unsigned char signature[8];
    if (file.ReadBytes(signature, 8) != 8 || png_sig_cmp(signature, 0, 8) != 0) return false;
    png_structp png = png_create_read_struct_2(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning, nullptr, malloc_fn,
                                               free_fn);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    std::vector<png_bytep> rows;
    const bool ok = DecodeInto(png, info, file, image, &rows);
    // Needed after success and after an error jump alike, since DecodeInto releases neither
    // struct.
    png_destroy_read_struct(&png, &info, nullptr);
    if (!ok) image->Free();
    return ok;
}

bool cCodecPng::Encode(const cImage& image, cFile* file) {
    // A range test on the enumeration's order: the eight integer formats of one to four channels
    // pass, while float, packed, depth and compressed ones are refused.
    if (image.IsEmpty() || image.GetFormat() < cFormat::R8 || image.GetFormat() > cFormat::Rgba16) return false;
    png_structp png = png_create_write_struct_2(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning, nullptr, malloc_fn,
                                                free_fn);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    std::vector<png_bytep> rows;
    const bool ok = EncodeFrom(png, info, image, file, &rows);
    png_destroy_write_struct(&png, &info);
    return ok;
}

} // namespace comms
