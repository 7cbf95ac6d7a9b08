/*
 * Holds one image as tightly packed rows of 8-bit, 16-bit or float samples and moves it between
 * memory and EXR, ordinary RGBA and TIFF files. The file extension picks the codec for both
 * reading and writing. Create is the one place that allocates pixels and sets the size fields, and
 * clear undoes it; the readers fill the buffer Create made, and the EXR and RGBA writers fetch
 * samples through GetPixel, so they work for each sample depth. A read that fails leaves the image
 * empty.
 */
#include "framework/scene/tiff32.h"

#include "framework/images/EXR_io.h"
#include "framework/images/TiffLibrary.h"
#include "framework/images/cImage.h"
#include "framework/platform/cIO.h"
#include "framework/platform/cLog.h"
#include "framework/render/RgbaImages.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>

namespace {

// WriteExr takes names from the front of this table, so its length caps the channels stored in an
// EXR file at ten.
const char* const kExrNames[10] = {"R", "G", "B", "A1", "A2", "A3", "A4", "A5", "A6", "A7"};
// The largest pixel buffer made for one image.
constexpr long long kLargestImage = 1LL << 31;

enum class Kind { Exr, Rgba, Tiff };

// Compares without regard to case. Whatever is not listed, including "JPEG" or no extension at
// all, counts as TIFF.
Kind KindOf(const comms::cStr& path) {
    const comms::cStr ext = path.GetFileExtension();
    const char* e = ext.ToCharPtr();
    if (comms::cStr::CompareNoCase(e, "EXR") == 0) return Kind::Exr;
    for (const char* rgba : {"BMP", "PNG", "JPG", "TGA"})
        if (comms::cStr::CompareNoCase(e, rgba) == 0) return Kind::Rgba;
    return Kind::Tiff;
}

bool Exists(const char* path) {
    FILE* f = std::fopen(path, "rb");
    if (f == nullptr) return false;
    std::fclose(f);
    return true;
}

long long FileSize(const char* path) {
    struct stat st;
    return stat(path, &st) == 0 ? static_cast<long long>(st.st_size) : -1;
}

// Whether a picture of that size passes the caller's largest side (0: no limit); warns if so.
bool PassesSide(const char* path, long long width, long long height, int largestSide) {
    if (largestSide <= 0 || (width <= largestSide && height <= largestSide)) return false;
    comms::cLog::Warning("tiff_io::read(): \"%s\" is %lld x %lld pixels, more than %d per side.", path, width, height,
                         largestSide);
    return true;
}

// Clamps to 0..1 and rounds down, so 0.5 gives 127 and just 1.0 or more gives 255.
unsigned char Byte(float value) {
    const float v = value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value);
    return static_cast<unsigned char>(std::floor(v * 255.0f));
}

} // namespace

// Allocates zeroed pixels and sets the fields only after every check has passed, so a refusal
// leaves the image as it was. Buffers[0] is overwritten without being freed, so an image that
// already holds pixels must be cleared first, as read does.
bool tiff_io::Create(int width, int height, int channels, int bits) {
    if (width <= 0 || height <= 0 || channels <= 0 || (bits != 8 && bits != 16 && bits != 32)) return false;
    const long long row = static_cast<long long>(width) * channels * (bits / 8);
    // The row is tested first so that the product cannot overflow: a row of at most 2^31 bytes
    // times a height below 2^31 stays under 2^62. For example, 4096 x 4096 with four float
    // channels has rows of 65536 bytes and needs 268435456 bytes in total.
    if (row > kLargestImage || row * height > kLargestImage) return false;
    unsigned char* pixels = static_cast<unsigned char*>(std::calloc(static_cast<size_t>(row * height), 1));
    if (pixels == nullptr) return false;
    Width = width;
    Height = height;
    ChannelCount = channels;
    SampleBits = bits;
    SampleBytes = bits / 8;
    PixelBytes = ChannelCount * SampleBytes;
    RowBytes = Width * PixelBytes;
    Buffers[0] = pixels;
    return true;
}

// Frees the buffers and nulls the pointers, so calling it again is harmless; read and ReadTiff may
// both call it for one failure.
void tiff_io::clear() {
    for (unsigned char*& b : Buffers) {
        std::free(b);
        b = nullptr;
    }
    ChannelCount = SampleBits = Width = Height = 0;
    SampleBytes = PixelBytes = RowBytes = 0;
}

// The 16-bit counterpart of Byte, also rounding down: 0.5 gives 32767.
unsigned short tiff_io::clampw(float value) {
    const float v = value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value);
    return static_cast<unsigned short>(v * 65535.0f);
}

float tiff_io::GetPixel(int x, int y, int channel) const {
    if (Buffers[0] == nullptr) return 0.0f;
    // Positions outside the image take the nearest edge pixel, which GetPixelF needs for its
    // neighbours. A channel the image lacks falls back to channel 0, so a grey image answers with
    // its grey for red, green and blue alike.
    if (x >= Width) x = Width - 1;
    if (x < 0) x = 0;
    if (y >= Height) y = Height - 1;
    if (y < 0) y = 0;
    if (channel < 0 || channel >= ChannelCount) channel = 0;
    const unsigned char* p = Buffers[0] + static_cast<size_t>(x) * PixelBytes + static_cast<size_t>(channel) * SampleBytes +
                             static_cast<size_t>(y) * RowBytes;
    // Integer samples are scaled to 0..1, while floats are returned as stored and may lie outside
    // that range. The copies through memcpy avoid reading a wider type through a byte pointer.
    switch (SampleBits) {
        case 8: return *p / 255.0f;
        case 16: {
            unsigned short w;
            std::memcpy(&w, p, 2);
            return w / 65535.0f;
        }
        case 32: {
            float f;
            std::memcpy(&f, p, 4);
            return f;
        }
        default: return 0.0f;
    }
}

float tiff_io::GetPixelF(float u, float v, int channel) const {
    // Pixel centres lie at half steps, hence the 0.5. With Width 4, u = 0.5 gives px = 1.5, so
    // columns 1 and 2 are mixed in equal parts.
    const float px = u * Width - 0.5f, py = v * Height - 0.5f;
    // Rounding down rather than towards zero keeps the fractions in 0..1 left of the first centre.
    // At u = 0, px is -0.5, ix is -1 and fx is 0.5; GetPixel moves column -1 to 0, so the edge
    // colour results.
    const int ix = static_cast<int>(std::floor(px)), iy = static_cast<int>(std::floor(py));
    const float fx = px - ix, fy = py - iy;
    const float p00 = GetPixel(ix, iy, channel), p10 = GetPixel(ix + 1, iy, channel);
    const float p01 = GetPixel(ix, iy + 1, channel), p11 = GetPixel(ix + 1, iy + 1, channel);
    // Bilinear blend in expanded form: the two slopes from p00 plus a cross term. At fx = fy = 1
    // it reduces to p11.
    return p00 + (p10 - p00) * fx + (p01 - p00) * fy + (p11 + p00 - p10 - p01) * fx * fy;
}

void tiff_io::SetPixel(int x, int y, float value, int channel) {
    // Unlike GetPixel, which clamps, a write outside the image or to a channel it lacks is
    // dropped.
    if (Buffers[0] == nullptr || x < 0 || y < 0 || x >= Width || y >= Height || channel < 0 || channel >= ChannelCount)
        return;
    unsigned char* p = Buffers[0] + static_cast<size_t>(x) * PixelBytes + static_cast<size_t>(channel) * SampleBytes +
                       static_cast<size_t>(y) * RowBytes;
    switch (SampleBits) {
        case 8: *p = Byte(value); break;
        case 16: {
            const unsigned short w = clampw(value);
            std::memcpy(p, &w, 2);
            break;
        }
        case 32: std::memcpy(p, &value, 4); break;
        default: break;
    }
}

comms::cStr tiff_io::GetExistingFile(const char* path) {
    const comms::cStr absolute = comms::cIO::EnsureAbsolutePath(path);
    comms::cStr redirected = absolute;
    // The redirected path counts only if that file can be opened; otherwise the plain absolute
    // path is returned, whether or not a file is there.
    if (comms::cIO::ReplaceReadPath(&redirected) && Exists(redirected.ToCharPtr())) return redirected;
    return absolute;
}

bool tiff_io::write(const char* path) {
    if (path == nullptr) return false;
    comms::cStr target = comms::cIO::EnsureAbsolutePath(path);
    // The target may not exist yet, so the redirected path is used without the existence test that
    // GetExistingFile makes.
    comms::cIO::ReplaceReadPath(&target);
    const Kind kind = KindOf(target);
    bool ok = false;
    if (kind == Kind::Exr) {
        ok = WriteExr(target.ToCharPtr());
    } else if (kind == Kind::Rgba) {
        ok = WriteRgba(target.ToCharPtr());
    } else {
        // Written beside the target and moved over it only when complete.
        comms::cStr side = target;
        side.Append(".part", 0, 5);
        // The rename runs only after WriteTiff succeeded, so a failed write leaves an earlier
        // target in place. If either step fails, the partial file is removed.
        ok = WriteTiff(side.ToCharPtr()) && std::rename(side.ToCharPtr(), target.ToCharPtr()) == 0;
        if (!ok) std::remove(side.ToCharPtr());
    }
    if (!ok) {
        comms::cLog::Warning("tiff_io::write(): Can't write file \"%s\".", target.ToCharPtr());
        return false;
    }
    if (kind != Kind::Rgba) comms::cIO::SetFilePermissions(target.ToCharPtr());
    return true;
}

bool tiff_io::WriteExr(const char* path) {
    if (Buffers[0] == nullptr) return false;
    EXR_io exr;
    exr.SetSize(Width, Height);
    // A grey image is spread over R, G and B by reading channel 0 three times. Otherwise channels
    // map one to one, and those past the tenth are left out.
    const int channels = ChannelCount == 1 ? 3 : (ChannelCount < 10 ? ChannelCount : 10);
    for (int c = 0; c < channels; ++c) {
        float* data = exr.AddChannel(kExrNames[c]);
        if (data == nullptr) return false;
        const int source = ChannelCount == 1 ? 0 : c;
        for (int y = 0; y < Height; ++y)
            for (int x = 0; x < Width; ++x) *data++ = GetPixel(x, y, source);
    }
    return exr.Store(path);
}

bool tiff_io::WriteRgba(const char* path) {
    if (Buffers[0] == nullptr) return false;
    comms::cImage image;
    if (!CreateRgbaImage(image, Width, Height)) return false;
    unsigned char* out = image.GetPixels(0);
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x, out += 4) {
            // The image helpers keep pixels as 0xAARRGGBB words.
            const unsigned int word = 0xFF000000u | static_cast<unsigned int>(Byte(GetPixel(x, y, 0))) << 16 |
                                      static_cast<unsigned int>(Byte(GetPixel(x, y, 1))) << 8 | Byte(GetPixel(x, y, 2));
            std::memcpy(out, &word, 4);
        }
    return SaveRgbaImage(image, path);
}

bool tiff_io::WriteTiff(const char* path) {
    if (Buffers[0] == nullptr) return false;
    // The TIFF library is reached through a table of functions; without it the write fails before
    // any file is created.
    const TiffCalls* t = LoadTiffForUser();
    if (t == nullptr) return false;
    TIFF* tif = t->Open(path, "w");
    if (tif == nullptr) return false;
    // SetField takes variable arguments, so the compiler converts nothing to the type the library
    // expects. The casts supply that type and must stay.
    t->SetField(tif, TIFFTAG_IMAGEWIDTH, static_cast<uint32_t>(Width));
    t->SetField(tif, TIFFTAG_IMAGELENGTH, static_cast<uint32_t>(Height));
    t->SetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    t->SetField(tif, TIFFTAG_SAMPLESPERPIXEL, static_cast<uint16_t>(ChannelCount));
    t->SetField(tif, TIFFTAG_ROWSPERSTRIP, 1u);
    t->SetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_NONE);
    t->SetField(tif, TIFFTAG_PHOTOMETRIC, ChannelCount <= 2 ? PHOTOMETRIC_MINISBLACK : PHOTOMETRIC_RGB);
    t->SetField(tif, TIFFTAG_BITSPERSAMPLE, static_cast<uint16_t>(SampleBits));
    // TIFF readers take samples as unsigned integers unless told otherwise, so float images have
    // to be marked.
    if (SampleBits == 32) t->SetField(tif, TIFFTAG_SAMPLEFORMAT, SAMPLEFORMAT_IEEEFP);
    bool ok = true;
    for (int y = 0; y < Height && ok; ++y)
        ok = t->WriteScanline(tif, Buffers[0] + static_cast<size_t>(y) * RowBytes, static_cast<uint32_t>(y), 0) == 1;
    // The flush stands before `&& ok` so that it runs even after a failed row. Its result matters
    // because Close returns none, and late write errors would pass unnoticed.
    ok = t->Flush(tif) == 1 && ok;
    t->Close(tif);
    return ok;
}

bool tiff_io::read(const char* path, int largestSide) {
    clear();
    if (path == nullptr) return false;
    const comms::cStr file = GetExistingFile(path);
    bool ok = false;
    switch (KindOf(file)) {
        case Kind::Exr: ok = ReadExr(file.ToCharPtr(), largestSide); break;
        // If the ordinary image loader refuses the file, it is tried as TIFF, so a TIFF that bears
        // another image extension can still be read.
        case Kind::Rgba: ok = ReadRgba(file.ToCharPtr(), largestSide) || ReadTiff(file.ToCharPtr(), largestSide); break;
        case Kind::Tiff: ok = ReadTiff(file.ToCharPtr(), largestSide); break;
    }
    if (!ok) {
        clear();
        comms::cLog::Warning("tiff_io::read(): Can't read file \"%s\".", file.ToCharPtr());
    }
    return ok;
}

bool tiff_io::ReadExr(const char* path, int largestSide) {
    // The three channels go straight into this image's own pixels: one copy at a time.
    EXR_io exr;
    // The callback receives the picture's size before any pixels are delivered and answers with
    // the buffer to fill. A null answer refuses the picture. If decoding fails after Create, read
    // frees the buffer.
    return exr.RestoreInterleaved(path, [&](int width, int height) -> float* {
        if (PassesSide(path, width, height, largestSide) || !Create(width, height, 3, 32)) return nullptr;
        return reinterpret_cast<float*>(Buffers[0]);
    });
}

bool tiff_io::ReadRgba(const char* path, int largestSide) {
    comms::cImage image;
    if (!LoadRgbaImage(image, path) || image.GetPixels(0) == nullptr) return false;
    if (PassesSide(path, image.GetWidth(), image.GetHeight(), largestSide)) return false;
    if (!Create(image.GetWidth(), image.GetHeight(), 4, 8)) return false;
    const unsigned char* in = image.GetPixels(0);
    unsigned char* out = Buffers[0];
    for (long long i = 0; i < static_cast<long long>(Width) * Height; ++i, in += 4, out += 4) {
        unsigned int word;
        std::memcpy(&word, in, 4);  // 0xAARRGGBB
        // Shifts pick the channels out of the word, so the result is R, G, B, A in memory:
        // 0x80FF4020 becomes FF, 40, 20, 80.
        out[0] = static_cast<unsigned char>(word >> 16);
        out[1] = static_cast<unsigned char>(word >> 8);
        out[2] = static_cast<unsigned char>(word);
        out[3] = static_cast<unsigned char>(word >> 24);
    }
    return true;
}

bool tiff_io::ReadTiff(const char* path, int largestSide) {
    const long long size = FileSize(path);
    if (size <= 0) return false;
    const TiffCalls* t = LoadTiffForUser();
    if (t == nullptr) return false;
    // The handlers belong to the whole library, not to this file, so the old ones are put back
    // below. There must be no return between here and that point.
    TIFFErrorHandler oldError = t->SetErrorHandler(nullptr);
    TIFFErrorHandler oldWarning = t->SetWarningHandler(nullptr);
    TIFF* tif = t->Open(path, "r");
    bool ok = tif != nullptr;
    if (ok) {
        // Width and height have no default in TIFF and stay 0 if absent, which the checks below
        // refuse. The other tags fall back to the library's defaults; the default of 1 bit per
        // sample is then turned down by Create.
        uint32_t width = 0, height = 0;
        uint16_t bits = 0, samples = 0, planar = PLANARCONFIG_CONTIG, compression = COMPRESSION_NONE;
        t->GetField(tif, TIFFTAG_IMAGEWIDTH, &width);
        t->GetField(tif, TIFFTAG_IMAGELENGTH, &height);
        t->GetFieldDefaulted(tif, TIFFTAG_BITSPERSAMPLE, &bits);
        t->GetFieldDefaulted(tif, TIFFTAG_SAMPLESPERPIXEL, &samples);
        t->GetFieldDefaulted(tif, TIFFTAG_PLANARCONFIG, &planar);
        t->GetFieldDefaulted(tif, TIFFTAG_COMPRESSION, &compression);
        const long long bytes = static_cast<long long>(width) * height * samples * (bits / 8);
        // Uncompressed pixels must be in the file; deflate gives at most about 1032 bytes for
        // one stored byte, and the other codecs are held to a slightly looser bound.
        const bool deflate = compression == COMPRESSION_ADOBE_DEFLATE || compression == COMPRESSION_DEFLATE;
        // Limits the memory a small file can claim. A deflate file of 2000 bytes may unpack to
        // 2064000 at most, so one declaring 1000 x 1000 RGB pixels of 8 bits (3000000 bytes) is
        // refused before anything is allocated.
        const long long room = compression == COMPRESSION_NONE ? size : size * (deflate ? 1032 : 1100);
        // The order matters: the range checks come before the casts to int, and Create, which
        // allocates, follows the cheap tests. The scanline comparison comes last because Create
        // sets RowBytes; it ensures that each ReadScanline fills exactly one row and does not run
        // into the next.
        ok = !PassesSide(path, width, height, largestSide) && width > 0 && height > 0 && width <= 0x7FFFFFFF &&
             height <= 0x7FFFFFFF && planar == PLANARCONFIG_CONTIG &&
             bytes <= room && !t->IsTiled(tif) &&
             Create(static_cast<int>(width), static_cast<int>(height), samples, bits) &&
             t->ScanlineSize64(tif) == static_cast<uint64_t>(RowBytes);
        for (int y = 0; y < Height && ok; ++y)
            ok = t->ReadScanline(tif, Buffers[0] + static_cast<size_t>(y) * RowBytes, static_cast<uint32_t>(y), 0) == 1;
        t->Close(tif);
    }
    t->SetErrorHandler(oldError);
    t->SetWarningHandler(oldWarning);
    // Create may have succeeded before a row failed to decode, so the partly filled image is
    // dropped.
    if (!ok) clear();
    return ok;
}
