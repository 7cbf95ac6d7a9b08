// Feeds arbitrary bytes to the float image reader under a TIFF and an EXR name: it must refuse
// them or read an image whose every sample lies inside its buffer.
#include "FuzzFolder.h"

#include "framework/scene/tiff32.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    for (const char* name : {"in.tif", "in.exr"}) {
        const std::string path = FuzzFolder() + name;
        std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), std::streamsize(size));
        tiff_io image;
        if (!image.read(path.c_str())) {
            if (image.GetPtr(0) != nullptr || image.Width != 0 || image.Height != 0) abort();
            continue;
        }
        if (image.GetPtr(0) == nullptr || image.RowBytes != image.Width * image.PixelBytes) abort();
        for (int c = 0; c < image.GetNumChannels(); c++) {
            image.GetPixel(0, 0, c);
            image.GetPixel(image.Width - 1, image.Height - 1, c);
        }
    }
    return 0;
}
