/// `comms::cCodecTga`, the image codec of TGA files: reads 8-bit (grey or colour-mapped), 16-,
/// 24- and 32-bit images, raw or run-length encoded; writes R8 (grey colour map), Rgb8, Rgba8.
#pragma once

#include "framework/platform/cIO.h"

namespace comms {

class cCodecTga : public cIO::ImageCodec {
public:
    bool Decode(const cFile& file, cImage* image) override;
    bool Encode(const cImage& image, cFile* file) override;
};

} // namespace comms
