/// `comms::cCodecJpeg`, the image codec of JPEG files through libjpeg: reads grey, colour and
/// four-component files, writes R8 and Rgb8 images at `Quality`. Damaged or truncated files fail
/// and leave the image empty.
#pragma once

#include "framework/platform/cIO.h"

namespace comms {

class cCodecJpeg : public cIO::ImageCodec {
public:
    bool Decode(const cFile& file, cImage* image) override;
    bool Encode(const cImage& image, cFile* file) override;

    /// The quality of written files, 0 to 100.
    static int Quality;
};

} // namespace comms
