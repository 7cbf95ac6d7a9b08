// Feeds arbitrary bytes to the clip record reader ("CLIP"): a refused record leaves the held
// clip as it was and says why; an accepted one holds exactly side x side pixels that the bytes
// could carry.
#include "paint/aux/ClipRecord.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ClipRecord clip;
    clip.Radius = 3;
    clip.Side = 1;
    clip.Points = {OneSavedPoint{5, 1, 2}};
    const char* why = nullptr;
    if (!ReadClipRecord(data, size, 1, clip, why)) {
        if (why == nullptr || clip.Radius != 3 || clip.Side != 1 || clip.Points.size() != 1 || clip.Points[0].Color != 5)
            abort();
        return 0;
    }
    const size_t n = size_t(clip.Side) * size_t(clip.Side);
    if (clip.Points.size() != n || 16 + 12 * n > size || !(clip.Radius > 0)) abort();
    return 0;
}
