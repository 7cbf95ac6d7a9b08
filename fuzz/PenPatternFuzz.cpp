// Feeds arbitrary bytes to the pen patterns made from pictures: a TIFF, a PSD and a PNG name
// through `CreateFromBitmap`, and a PSD through `ReadFromPSD`. Each must refuse the picture or
// make a pattern within the largest side, whose texels can be sampled.
#include "FuzzFolder.h"

#include "framework/images/cImages.h"
#include "paint/brush/MCLPattern.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <tiffio.h>

namespace {

// Pictures that claim a longer side are left to the tests: a sound one may still make a
// pattern of up to 1 GiB (a flat stamp is squared), past the fuzzer's memory limit.
constexpr unsigned long long LongestSide = 2048;

unsigned long long BigEndian(const uint8_t* p) {
    return (unsigned long long)(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3];
}

unsigned long long Longer(unsigned long long a, unsigned long long b) { return a > b ? a : b; }

// The longer side the picture's header claims, as each format states it; 0 when it states none.
unsigned long long Claimed(const std::string& path, const uint8_t* data, size_t size, const char* kind) {
    const std::string k = kind;
    if (k == "psd") return size >= 22 ? Longer(BigEndian(data + 14), BigEndian(data + 18)) : 0;
    if (k == "png") return size >= 24 ? Longer(BigEndian(data + 16), BigEndian(data + 20)) : 0;
    TIFFSetErrorHandler(nullptr);
    TIFFSetWarningHandler(nullptr);
    TIFF* tif = TIFFOpen(path.c_str(), "r");
    if (tif == nullptr) return 0;
    uint32_t w = 0, h = 0;
    TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &w);
    TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &h);
    TIFFClose(tif);
    return Longer(w, h);
}

void Check(const MCLPattern& p) {
    if (!p.HasTexels()) return;
    if (p.Width() <= 0 || p.Height() <= 0 || p.Width() > MCLPattern::MaxSide || p.Height() > MCLPattern::MaxSide) abort();
    comms::cVec4 colour, channels;
    p.GetPoint(0.5f, 0.5f, colour, channels);
    p.GetPoint(0.999f, 0.999f, colour, channels);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool installed = (comms::cImages::InstallCodecs(), comms::cImages::InstallImageService(), true);
    (void)installed;
    for (const char* kind : {"tif", "psd", "png"}) {
        const std::string path = FuzzFolder() + "in." + kind;
        std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), std::streamsize(size));
        if (Claimed(path, data, size, kind) > LongestSide) continue;
        MCLPattern fromBitmap;
        fromBitmap.CreateFromBitmap(path.c_str(), true);
        Check(fromBitmap);
        if (std::string(kind) != "psd") continue;
        MCLPattern fromPsd;
        fromPsd.FileName.Assign((FuzzFolder() + "own.mclp").c_str());
        fromPsd.ReadFromPSD(path.c_str());
        Check(fromPsd);
    }
    return 0;
}
