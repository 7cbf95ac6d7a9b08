/// `comms::cCodecDds`, the image codec of DirectDraw Surface files: 2D images, volumes and cube
/// maps with their mip levels, plain or DXT-compressed.
#pragma once

#include "framework/platform/cIO.h"

namespace comms {

class cCodecDds : public cIO::ImageCodec {
public:
    bool Decode(const cFile& file, cImage* image) override;
    /// False, with nothing written, for the formats the file cannot hold (three-channel 16-bit
    /// and float, shared-exponent, packed and depth formats) and when a write fails.
    bool Encode(const cImage& image, cFile* file) override;
};

} // namespace comms
