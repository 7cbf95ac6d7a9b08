#include "framework/core/EdgeFill.h"
#include "framework/core/PackedColors.h"
#include "tools/io/LayerMapFaces.h"

#include <vector>

void PadFloatMap(float* map, int W, int H, int passes, float unreached) {
    if (map == nullptr || W <= 0 || H <= 0) return;
    const size_t n = size_t(W) * size_t(H);
    // The padding turns what it does not reach into 0, like a real value; a map of ones padded
    // the same way tells the two apart, as the growth depends only on which texels are empty.
    std::vector<float> reach(map, map + n);
    for (float& r : reach)
        if (!badv(r)) r = 1.0f;
    FillEdgesF(map, W, H, 4 * W, passes);
    const bool remembered = AutoUseFillPrevResult;
    AutoUseFillPrevResult = true;
    FillEdgesF(reach.data(), W, H, 4 * W, passes);
    AutoUseFillPrevResult = remembered;
    for (size_t i = 0; i < n; ++i)
        if (reach[i] != 1.0f) map[i] = unreached;
}
