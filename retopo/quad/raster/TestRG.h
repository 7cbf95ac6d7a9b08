/// `TestRG` and `RunRastTest`: the check of the lattice rasterizer's fill rule on a 256 x 256
/// grid of unit cells, whose image shows by its colours which cell set each pixel.
#pragma once

#include "framework/images/cImage.h"
#include "retopo/quad/raster/RasterOpGeo.h"

/// Paints the covered points of its triangles into a 256 x 256 RGBA image in one colour.
class TestRG : public RasterOpGeo {
public:
    TestRG();
    /// Stores `Color` into pixel (x, y) when it lies in the image; other points are dropped.
    void OnPoint(int x, int y, float, float, float) override;

    comms::cImage Image;
    unsigned int Color = 0;
};

/// Rasterizes 1000 times the two triangles of every cell of a grid of unit cells one pixel
/// beyond the image on each side, cell (l, j) in 0xFF000000 + ((l & 3) << 21) + ((j & 3) << 13),
/// and saves the image to the user folder's "Temp/img.bmp". Each pixel (x, y) is set once, by
/// the first triangle of cell (x + 1, y + 1).
void RunRastTest();
