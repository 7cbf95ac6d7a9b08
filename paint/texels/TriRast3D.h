/// `TriRast3D`: the triangle rasteriser that records a surface frame per pixel into a grid of
/// thirteen-word records (position, unit normal, tangent, binormal, tag).
#pragma once

#include "framework/core/cVec3.h"
#include "retopo/quad/raster/RasterOp.h"

/// One grid cell; `Tag` -1 means not covered.
struct FrameCell {
    comms::cVec3 Pos, N, T, B;
    int Tag;
};
static_assert(sizeof(FrameCell) == 52, "frame cells are thirteen words");

class TriRast3D : public RasterOp {
public:
    /// One attribute as constant + s * `S` + t * `T` over the triangle's corner weights.
    struct Attribute {
        comms::cVec3 C, S, T;
        comms::cVec3 At(float s, float t) const { return C + S * s + T * t; }
    };
    Attribute Pos, Normal, Tangent, Binormal;
    int Tag = -1;
    FrameCell* Out = nullptr;
    int W = 0, H = 0;

    /// Writes the cell at (x, y); outside the buffer is ignored.
    void OnPoint(int x, int y, float, float s, float t) override;
};
