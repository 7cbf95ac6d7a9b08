// Feeds arbitrary bytes to the stored picture curve reader: it may read nothing past the bytes
// it is given and refuses with a reason; a curve it accepts holds no more points than the bytes
// could carry, and written again it reads back the same.
#include "ClassEngine/reflection/MemoryBinStream.h"
#include "paint/tools/PictCurveFile.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    MemoryBinStream in;
    if (size > 0) in.Write(data, (long long)size);
    PictCurve curve;
    std::string why;
    if (!ReadPictCurve(in, curve, why)) {
        if (why.empty()) abort();
        return 0;
    }
    if (8 + 33 * curve.Points.size() + 16 + 12 > size) abort();
    MemoryBinStream again;
    WritePictCurve(curve, again);
    PictCurve back;
    if (!ReadPictCurve(again, back, why)) abort();
    if (back.Points.size() != curve.Points.size() || back.NumRepeats != curve.NumRepeats) abort();
    for (int i = 0; i < 3; ++i)
        if (back.Names[i] != curve.Names[i]) abort();
    return 0;
}
