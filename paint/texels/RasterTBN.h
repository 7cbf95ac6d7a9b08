/// `RasterTBN`: the triangle rasteriser that fills the tangent frame and world normal of every
/// texel a face covers, for converting normal-map colours between tangent and world space.
#pragma once

#include "framework/core/cVec3.h"
#include "paint/texels/TexelBlocks.h"
#include "retopo/quad/raster/RasterOp.h"

class ModelPointsScope;

class RasterTBN : public RasterOp {
public:
    /// The store of the render target; its mesh gives the current layer.
    ModelPointsScope* Scope = nullptr;
    /// Tangent, binormal and normal of the triangle's three corners.
    comms::cVec3 VertTan[3], VertBin[3], VertNrm[3];
    /// Reused from texel to texel.
    MapQuadRef Ref;
    /// The mesh's current layer when the rasteriser was set up.
    int StampLayer = -1;
    /// The face being rasterised.
    int StampFace = -1;
    /// 0: frames for normal-map smoothing, world normal from the current layer's colour (records
    /// `WorldNrm`); other values: frames of the pen's normal dependence, world normal from the
    /// summed tangent-space normal, cached per `WorldNormalsInQuad::SessionID` (records `WorldNrm2`).
    int Mode = 0;

    /// (x, y) a texel of the store (wrapped), a and b the weights of the second and third corner;
    /// the depth is not read.
    void OnPoint(int x, int y, float z, float a, float b) override;

    /// The face word of a record that `OnPoint` filled in mode 0 itself: it names no face, so
    /// such a record is always filled again; only a writer that makes the record's world normal
    /// the truth may give it its face and layer.
    static constexpr unsigned kComputedFace = 0xFFFFFFFFu;
};
