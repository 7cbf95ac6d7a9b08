// Feeds arbitrary bytes to the EXR reader, three channels and all channels: it must refuse or
// read them within the file's own bounds, and leave the object empty when it refuses.
#include "FuzzFolder.h"

#include "framework/images/EXR_io.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = FuzzFolder() + "in.exr";
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), std::streamsize(size));
    for (bool all : {false, true}) {
        EXR_io exr;
        const bool read = all ? exr.Restore2(path.c_str()) : exr.Restore(path.c_str());
        if (!read) {
            if (exr.ChannelCount != 0 || !exr.Channels.empty()) abort();
            continue;
        }
        if (exr.ChannelCount != static_cast<int>(exr.Channels.size()) || (!all && exr.ChannelCount != 3)) abort();
        const size_t pixels = static_cast<size_t>(exr.Width) * static_cast<size_t>(exr.Height);
        for (const exr_channel& c : exr.Channels) {
            if (c.data.size() != pixels) abort();
        }
    }
    return 0;
}
