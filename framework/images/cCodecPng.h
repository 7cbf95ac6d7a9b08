/// `comms::cCodecPng`, the image codec of PNG files through libpng: reads grey, grey-alpha,
/// RGB, RGBA and palette images of any bit depth (low depths expanded to 8 bits), writes R8 to
/// Rgba16. Damaged or truncated files fail and leave the image empty.
#pragma once

#include "framework/platform/cIO.h"

namespace comms {

class cCodecPng : public cIO::ImageCodec {
public:
    bool Decode(const cFile& file, cImage* image) override;
    bool Encode(const cImage& image, cFile* file) override;
};

} // namespace comms
