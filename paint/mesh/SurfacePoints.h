/// The micro-vertex records of paint: a face's surface point, one layer's value at it, a face's
/// entry for one layer, and the result of the grid walk `PolyMesh::GetPoint`. `OneLayerPoint`
/// arrays are copied byte for byte into undo records.
#pragma once

#include "framework/core/cVec3.h"

class OneLayerInfo;
class PolyMesh;

struct SurfPoint3D {
    /// Base layer plus the displacement of every visible layer.
    comms::cVec3 Pos;
    comms::cVec3 N;
    /// Byte 0 blue, 1 green, 2 red, 3 specular.
    unsigned int Color;
    /// 0 free to 1 fully frozen.
    float Freeze;
    float Opacity;
    /// Normal of the undisplaced surface: the direction of depth.
    comms::cVec3 BaseN;
};
static_assert(sizeof(SurfPoint3D) == 48, "surface points are 12 floats");

struct OneLayerPoint {
    /// Displacement; the base position itself in a face's first layer.
    comms::cVec3 Disp;
    unsigned int Color;
    float Opacity;
    float Emboss;

    /// A layer value as it is made when the layer first receives data on a face.
    static OneLayerPoint Fresh() { return OneLayerPoint{comms::cVec3(0, 0, 0), 0x00808080u, 0.0f, 0.0f}; }
};
static_assert(sizeof(OneLayerPoint) == 24, "layer values are stored as 24-byte records");

/// The values of one layer on one face.
struct OneFaceLayer {
    /// TexW x TexH values, owned (array allocation).
    OneLayerPoint* Points;
    int LayerID;
    /// Not owned.
    OneLayerInfo* Layer;
};

/// Where `GetPoint` arrived.
struct PointInfo {
    SurfPoint3D* Point;
    int X, Y;
    unsigned int Face;
    int W, H;

    /// The tangent frame at this texel from its face's corners (see the source for the use of
    /// `GlobalUseN0`).
    void GetTNB(PolyMesh* mesh, comms::cVec3& tangent, comms::cVec3& normal, comms::cVec3& binormal) const;
};

/// Set while a tangent-space normal map of layer 0 is exported: frames then follow `BaseN`.
extern bool GlobalUseN0;
