// Feeds arbitrary bytes to the reader of the custom fill pattern files: a file it refuses
// leaves the pattern with its defaults, and an accepted one yields a pattern whose values can
// be evaluated without faults.
#include "FuzzFolder.h"

#include "paint/tools/CustomPattern.h"
#include "paint/tools/FillTool.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = FuzzFolder() + "pattern.xml";
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), std::streamsize(size));
    CustomPattern pattern;
    if (!FillTool::ReadCustomPattern(path.c_str(), pattern)) {
        if (pattern.MappingType != 0 || pattern.ColorTexture != -1 || pattern.BumpTexture != -1 ||
            pattern.EdgeContrast != 0.75f || pattern.Name.GetText()[0] != 0)
            abort();
        return 0;
    }
    pattern.RequireUV();
    comms::cVec3 p(0.25f, 0.5f, 0.75f);
    const comms::cVec4 v = pattern.GetValue4D(p, comms::cVec3(0.3f, 0.3f, 0.9f), comms::cVec2(3, 4));
    // No image is loaded here: a colour image that is named but absent scales by 1/128, a bump
    // image that is named but absent gives 1/255; without names the defaults hold.
    const float colour = pattern.ColorTexture > 0 ? 1.f / 128 : 1.f;
    const float height = pattern.BumpTexture > 0 ? 1.f / 255 : 128.f / 255;
    if (v.x != colour || v.y != colour || v.z != colour || v.w != height) abort();
    return 0;
}
