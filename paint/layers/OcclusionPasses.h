/// The working storage of one occlusion bake and the passes over it: per texel value of the
/// target layer in the texel stores an occlusion sum and a sample count (`OcclusionTexels`), per
/// grid point of the faces an occlusion sum and a smoothing scratch value (`OcclusionGrids`).
/// Both back up what they will change before the bake changes anything.
#pragma once

#include "framework/core/cVec3.h"
#include "paint/texels/TexelBlocks.h"

#include <unordered_map>
#include <vector>

class PolyMesh;
class ModelPointsScope;
class OneLayerInfo;

class OcclusionTexels {
public:
    OcclusionTexels(PolyMesh& mesh, int layer);
    /// Makes the layer current in every store and gives every block a block of the layer (a
    /// missing one added empty), backed up for undo, with zero sums and counts.
    void Prepare();
    /// Direction D's light on the texels of a visible editable texel face: a sample for every
    /// texel that projects onto the buffer, lit when it is within 5 buffer units of the front.
    void Accumulate(int face, const comms::cVec3& D);
    /// Means of the samples; when the largest is above 0, every value of the layer becomes the
    /// grey of its mean against the largest, opaque, and the texels of locked faces transparent.
    void Normalize();

private:
    struct Sums {
        float Sum[kQuadTexels] = {};
        int Count[kQuadTexels] = {};
    };
    /// The sums of a block of the layer, the block backed up first when it is new to the bake.
    Sums& SumsOf(ModelPointsScope& store, unsigned qx, unsigned qy, MapQuad& quad, LayerQuad& block);

    PolyMesh& Mesh;
    int Layer;
    OneLayerInfo* Info;
    std::unordered_map<LayerQuad*, Sums> Blocks;
};

class OcclusionGrids {
public:
    OcclusionGrids(PolyMesh& mesh, int layer);
    /// Backs up every face with a grid for undo and zeroes the sums.
    void Prepare();
    /// Direction D's light on the points of a visible editable grid face (its entry of the layer
    /// made when missing): lit within 3 buffer units of the front.
    void Accumulate(int face, const comms::cVec3& D);
    /// One smoothing step of a face: each point's scratch value is the sum of the sums two points
    /// away on both diagonals, across face borders.
    void Smooth(int face);
    /// The end of a smoothing pass: the sums of the smoothed faces become their scratch values.
    void EndPass();
    /// Grey levels of the sums against the largest one over the visible editable grid faces,
    /// opaque, with no specular; the faces recomposed.
    void Normalize();

private:
    float* SumAt(unsigned face, int x, int y);

    PolyMesh& Mesh;
    int Layer;
    std::vector<std::vector<float>> Sum, Scratch;
    std::vector<int> Smoothed;
};

/// A face whose paint the bake writes: visible and editable.
bool OcclusionReceives(const PolyMesh& mesh, int face);
