/// `RastUvIntrs`: counts how often texture-space triangles cover each pixel of a grid, to find
/// UV islands that overlap. Pixels wrap into the grid; each pixel has an 8-bit counter.
#pragma once

#include "retopo/quad/raster/RasterOp.h"

#include <vector>

class RastUvIntrs : public RasterOp {
public:
    RastUvIntrs(int width, int height);

    int Width, Height;
    /// One counter per pixel, row by row; wraps at 256.
    std::vector<unsigned char> Counters;
    /// Pixels met again while their counter held 1 to 254.
    int Overlaps = 0;

    void OnPoint(int x, int y, float value, float w1, float w2) override;
};
