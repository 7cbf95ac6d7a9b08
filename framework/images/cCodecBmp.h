/// `comms::cCodecBmp`, the image codec of BMP files: reads 1-, 4-, 8-, 24- and 32-bit
/// uncompressed (or bit-field) files with a 40-, 108- or 124-byte information header, writes R8
/// (grey palette), Rgb8 and Rgba8 images. Like every image decoder here it reads the whole
/// memory file from its first byte.
#pragma once

#include "ClassEngine/containers/cList.h"
#include "framework/platform/cIO.h"

namespace comms {

class cCodecBmp : public cIO::ImageCodec {
public:
    bool Decode(const cFile& file, cImage* image) override;
    bool Encode(const cImage& image, cFile* file) override;

    // Row readers: `stride` is the padded size of a file row; the palette holds R, G, B,
    // reserved entries. False on a short read or an index outside the palette.
    static bool LoadTrueColor32(const cFile& file, cImage* image, int stride);
    static bool LoadTrueColor24(const cFile& file, cImage* image, int stride);
    static bool LoadPaletted8(const cFile& file, cImage* image, const cList<unsigned char>& palette, int stride);
    static bool LoadPaletted4(const cFile& file, cImage* image, const cList<unsigned char>& palette, int stride);
    static bool LoadPaletted1(const cFile& file, cImage* image, const cList<unsigned char>& palette, int stride);
};

} // namespace comms
