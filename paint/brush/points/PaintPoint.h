/// The point records of a paint stroke: `ModPointInfo` for a vertex of the paint mesh and
/// `ModPointInfoPL` for a texel of a per-texel store, and `TempBrushInfo`, a texel's entry in
/// its block's stroke-weight array. The surface modificator fills one record per point and
/// hands it to a per-point routine; the routine writes only that point's values.
#pragma once

#include "framework/core/cVec3.h"

struct SurfPoint3D;
struct OneLayerPoint;
struct OneLayerPoint2D;
struct LayersSumm;
class OneLayerInfo;
class ModelPointsScope;

/// A texel's stroke weights of the simplified stroke path (12 bytes, a layer value's size).
struct TempBrushInfo {
    float ChannelWeight;
    float ColorWeight;
    /// Red, green, blue and the specular weight x 255 in byte 3.
    unsigned int Color;
};
static_assert(sizeof(TempBrushInfo) == 12, "stroke weights share the layer values' 12-byte records");

struct ModPointInfo {
    /// `LayerInfo` is the paint mesh's current layer, `Weight` 1; the rest is the caller's.
    ModPointInfo();

    int Column, Row, Face, Tag;
    SurfPoint3D* Point;
    OneLayerPoint* Layer;
    /// The value when the stroke began (the face's history, else the same as `Layer`).
    OneLayerPoint* Start;
    OneLayerInfo* LayerInfo;
    /// Null when the simplified stroke path is off.
    TempBrushInfo* Cache;
    /// Pen space: the pen disc is x^2 + y^2 < 1.
    float X, Y;
    /// Along and across the stroke.
    float U, V;
    /// Texture coordinates in texels of the render target.
    float TexU, TexV;
    float Weight;
    comms::cVec3 Normal;
    comms::cVec3 Position;
};

struct ModPointInfoPL {
    /// The texel's summary record (its freeze amount is read).
    LayersSumm* Texel;
    OneLayerPoint2D* Layer;
    OneLayerPoint2D* Start;
    TempBrushInfo* Cache;
    comms::cVec3 Position;
    comms::cVec3 Normal;
    float X, Y;
    float U, V;
    float Unused0, Unused1;
    float Weight;
    int TexX, TexY;
    int Face;
    OneLayerInfo* LayerInfo;
    ModelPointsScope* Scope;
};
