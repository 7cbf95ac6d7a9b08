/// `CurveBuffer`: a selection outline rasterised once into a screen-aligned grid of inside
/// distances (unsigned) or signed distances (negative outside), looked up per point by `GetDist`.
/// It is a rasteriser only by type: subclasses such as the depth buffer fill the grid per pixel.
#pragma once

#include "ClassEngine/containers/DynArray.h"
#include "retopo/quad/raster/RasterOp.h"
#include "ui/tools/PenSelection.h"

#include <vector>

class CurveBuffer : public RasterOp {
public:
    CurveBuffer() = default;

    /// The outline buffers are not drawn by triangles; the pixels are dropped.
    void OnPoint(int, int, float, float, float) override {}

    /// Frees the grid and zeroes its place and size; `Outside` is kept.
    void Clear();
    /// The cell at window pixel (x, y), `Outside` beyond the grid.
    float GetIDist(int x, int y) const;
    /// Bilinear value at window point (x, y); `Outside` enters for cells beyond the grid.
    float GetDist(float x, float y) const;
    /// Inside depth of the outline: 0 outside, inside the distance in pixels to the nearest
    /// crossing in the pixel's column (and row, with `full`). Fewer than three points: no grid.
    void CreateCurveBuffer(DynArray<OneSelPoint, 15>& points, bool full);
    /// Signed distance to the outline, positive inside, with a 64-pixel margin; `Outside`
    /// becomes -100000. Fewer than three points: no grid. One build at a time (main thread).
    void CreateSignedCurveBuffer(DynArray<OneSelPoint, 15>& points, bool unused);

    /// Value of pixels beyond the grid.
    float Outside = 0;
    /// Window pixel of cell (0, 0), and the grid size in cells.
    int X0 = 0, Y0 = 0, W = 0, H = 0;
    /// W x H values, row by row.
    std::vector<float> Data;
};

/// Writes a float grid as a grey image: c = (scale * value + offset) * 255, grey |c| (white
/// above 255), opaque, the lowest byte of the pixel word 255 where c < 0. False when not written.
bool SaveFloatBuff(const float* values, int w, int h, float scale, float offset, const char* path);
