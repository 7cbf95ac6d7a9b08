/// The drawing helpers around the paint mesh's `Render`: the standard shader variables that
/// every lit drawing path sets, the freeze display, the visual guides of the 3D view, debug
/// boxes, and `WorldRender`, the rasterizer target of world positions.
#pragma once

#include "MC/volume/MCVertex.h"
#include "retopo/quad/raster/RasterOp.h"

#include <vector>

/// Sets every standard variable and sampler the shader declares; `lightScale` scales the
/// light vectors (the paint mesh passes 1).
void SetShaderDefaults(int shader, float lightScale);
/// "ScaleX", "ScaleY" and the scrolling "ShiftT" of the freeze display.
void SetFreezeParamsToShader(int shader);
/// Binds the texture of the freeze display mode to stage 2; its id.
int SetChessTexture();
/// The ground grid, axes, symmetry planes, navigation frame and the active tool's guides.
void RenderVisualGuides();
/// A box as six translucent faces / as its twelve edges in one colour.
void DrawAABB(AABoundBox& box);
void DrawAABB2(AABoundBox& box, unsigned colour);

/// A W x H grid of world positions filled by rasterizing triangles whose corners are P0..P2.
class WorldRender : public RasterOp {
public:
    int W = 0, H = 0;
    std::vector<float> x, y, z;
    comms::cVec3 P0, P1, P2;

    /// Sizes the grid, all positions zero.
    void Resize(int width, int height);
    /// Stores P0 + (P1 - P0) b + (P2 - P0) c at (col, row) when the cell is inside the grid.
    void OnPoint(int col, int row, float a, float b, float c) override;
};
