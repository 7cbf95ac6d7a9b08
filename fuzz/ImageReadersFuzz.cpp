// Feeds arbitrary bytes to every image reader and the camera reader: none may crash, hang or
// touch memory outside its buffers, and a reader that succeeds must leave a consistent image.
#include "framework/images/cCodecBmp.h"
#include "framework/images/cCodecCamera.h"
#include "framework/images/cCodecDds.h"
#include "framework/images/cCodecJpeg.h"
#include "framework/images/cCodecPng.h"
#include "framework/images/cCodecTga.h"
#include "framework/images/cImage.h"
#include "framework/platform/cFile.h"
#include "framework/render/cCamera.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1 << 22)) return 0;
    comms::cFile file;
    file.Copy(data, static_cast<int>(size), "fuzz");
    comms::cCodecBmp bmp;
    comms::cCodecTga tga;
    comms::cCodecDds dds;
    comms::cCodecPng png;
    comms::cCodecJpeg jpeg;
    comms::cIO::ImageCodec* codecs[] = {&bmp, &tga, &dds, &png, &jpeg};
    for (comms::cIO::ImageCodec* codec : codecs) {
        comms::cImage image;
        if (!codec->Decode(file, &image)) {
            if (!image.IsEmpty()) abort();
            continue;
        }
        // Touch the first and last byte of the buffer the image claims to hold, then exercise
        // the operations that walk it (flip and decompression of odd sizes included).
        const int bytes = image.GetMipMappedSize(0, image.GetMipMapCount());
        volatile unsigned char sink = image.GetPixels(0)[0];
        sink = image.GetPixels(0)[bytes - 1];
        (void)sink;
        if (static_cast<long long>(image.GetWidth()) * image.GetHeight() <= (1 << 20)) {
            image.Flip();
            image.Uncompress();
        }
    }
    comms::cCamera camera;
    file.Pos = 0;
    comms::cCodecCamera().Decode(file, &camera);
    return 0;
}
