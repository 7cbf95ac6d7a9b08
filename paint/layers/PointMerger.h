/// `PointMerger`: combines the layer values of one texel of a face of the scene mesh one layer
/// at a time, for the layer operations and the screen pixel storage. One merger per thread.
#pragma once

#include "ClassEngine/containers/DynArray.h"
#include "framework/core/cVec3.h"
#include "framework/core/cVec4.h"
#include "paint/layers/LayerMixing.h"

struct OneFace;
struct OneLayerPoint;
struct OneLayerPoint2D;
struct SurfPoint3D;
class OneLayerInfo;

class PointMerger {
public:
    /// Prepares the merger for a face of the scene mesh and resolves its linked layers; false
    /// (nothing prepared) for a face out of range or without surface points.
    bool PrepareForFace(int face);
    /// Starts a new combination for texel `point` (0 .. W x H - 1) of the prepared face.
    void PrepareForPoint(int point);
    /// Combines one per-face value; `entry` is the layer's index in the face's list. With
    /// `withDepth` the displacement is combined too (and the value's emboss written).
    void ApplyLayerPoint(OneLayerPoint* p, OneLayerInfo* layer, int entry, bool withDepth);
    /// Combines one per-texel value (no displacement); `weight` scales the link factor; the
    /// flag is not read. Normal-map layers are passed over.
    void ApplyLayerPointPL(OneLayerPoint2D* p, OneLayerInfo* layer, int entry, bool flag, float weight);

    OneFace* Face = nullptr;
    int W = 0, H = 0, WH = 0;
    int NumLayers = 0;
    SurfPoint3D* Points = nullptr;
    /// Per entry of the face: the linked layer's values, null when none.
    DynArray<const OneLayerPoint*, 15> Links;
    comms::cVec4 Color = comms::cVec4(0, 0, 0, 0);
    comms::cVec3 Disp = comms::cVec3(0, 0, 0);
    float Opacity = 0;
    bool First = true;
    int Point = 0;

private:
    float LinkOf(const OneLayerInfo& layer, int entry) const;
    void Accumulate(comms::cVec4& c, int colorOp, float alpha, float scale, float m);

    int FaceIndex = -1;
    layermix::DissolveRandom Rnd{0};
};
