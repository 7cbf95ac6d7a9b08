/*
 * Holds the marching-squares tables and reads the brightness values that callers place in the
 * grid. `MarchIsoCells` builds a case number from a cell's four corners and looks up its segments
 * here.
 */
#include "tools/curves/IsoLine.h"

#include "framework/images/cImage.h"

const unsigned char mc2d_num[16] = {0, 1, 1, 1, 1, 1, 2, 1, 1, 2, 1, 1, 1, 1, 1, 0};

// Corner k lies at column k & 1, row k >> 1. Case 1 has just corner 0 inside, so its segment joins
// edge 2-0 to edge 0-1.
const unsigned char mc2d_ed[16][8] = {
    {0, 0, 0, 0, 0, 0, 0, 0}, {2, 0, 0, 1, 0, 0, 0, 0}, {0, 1, 1, 3, 0, 0, 0, 0}, {2, 0, 1, 3, 0, 0, 0, 0},
    {3, 2, 2, 0, 0, 0, 0, 0}, {3, 2, 1, 0, 0, 0, 0, 0}, {0, 1, 1, 3, 3, 2, 2, 0}, {3, 2, 1, 3, 0, 0, 0, 0},
    {1, 3, 3, 2, 0, 0, 0, 0}, {2, 0, 0, 1, 1, 3, 3, 2}, {0, 1, 3, 2, 0, 0, 0, 0}, {2, 0, 3, 2, 0, 0, 0, 0},
    {1, 3, 2, 0, 0, 0, 0, 0}, {1, 3, 0, 1, 0, 0, 0, 0}, {0, 1, 2, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0}};

bool PictureBrightness(const comms::cImage& image, std::vector<unsigned char>& brightness) {
    brightness.clear();
    const int w = image.GetWidth(), h = image.GetHeight();
    const unsigned char* pixels = image.GetPixels();
    if (w <= 0 || h <= 0 || pixels == nullptr) return false;
    const size_t count = size_t(w) * size_t(h);
    // Rows must be packed without padding, because pixel k is read at byte 4k + 1.
    if (image.GetRowSize(0) != 4 * w || size_t(image.GetSliceSize(0)) < 4 * count) return false;
    brightness.resize(count);
    for (size_t k = 0; k < count; ++k) brightness[k] = pixels[4 * k + 1];
    return true;
}
