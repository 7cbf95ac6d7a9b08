/// The depth pass of the occlusion baking: `RastZB`, a rasteriser that keeps the largest depth
/// per pixel, the projection the per-face task `RqZB` reads, `RasterizeQuadZB`, which draws one
/// face of the paint mesh, and the depth lookup of a point against the filled buffer.
#pragma once

#include "framework/core/cVec3.h"
#include "retopo/quad/raster/RasterOp.h"

class PolyMesh;

class RastZB : public RasterOp {
public:
    RastZB(float* buffer, int width, int height) : Buffer(buffer), Width(width), Height(height) {}
    /// Keeps the larger of the stored value and `depth`; pixels outside the buffer are ignored.
    /// Several threads may draw into one buffer at once: no larger depth is ever lost.
    void OnPoint(int x, int y, float depth, float, float) override;

    float* Buffer;
    int Width, Height;
};

/// The projection of one rasterization pass, written between passes only: the depth buffer and
/// its side, the scaled screen-x, screen-y and depth axes and the centre they are taken about.
extern float* mp_Depth;
extern int mp_zLx;
extern comms::cVec3 mpoc_T, mpoc_B, mpoc_N, mp_Center;

/// The per-face task of `PolyMesh::Apply_MT_Operation`: draws the scene mesh's face into `mp_Depth`.
void RqZB(int face);
/// Draws one visible face into the depth buffer of side `side`: a point q lands at
/// (T.(q - centre) + side / 2, B.(q - centre) + side / 2) with depth N.(q - centre). Texel faces
/// are cut into about one triangle pair per texel and displaced by their painted depth; grid
/// faces are drawn from their points, one cell past the grid on every side. `unused` is not read.
void RasterizeQuadZB(PolyMesh* mesh, unsigned face, float* depth, float* unused, comms::cVec3 T, comms::cVec3 B,
                     comms::cVec3 N, int side, comms::cVec3 centre);

/// The point p (already taken about `mp_Center`) projected on `mp_Depth`: false when it falls
/// outside the buffer's inner cells; else the point's own depth and the buffer's bilinear depth there.
bool OcclusionDepthAt(const comms::cVec3& p, float& own, float& buffer);
