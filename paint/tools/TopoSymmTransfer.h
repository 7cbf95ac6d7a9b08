/// What the layer transfer and the pen copy across the topological symmetry share: the corner
/// flags of a pair's shift, the size rule of two grids, the target texel of a source texel, and
/// the texel-store writes that are gathered before any is made.
#pragma once

#include "paint/mesh/SurfacePoints.h"
#include "paint/texels/TexelRecords.h"

#include <vector>

class ModelPointsScope;
struct OneFace;

namespace topo {

struct ShiftFlags {
    bool FlipU, FlipV, Swap;
};
/// The flags of shift t (none for shifts of faces with more than four sides).
ShiftFlags FlagsOf(unsigned t);
/// Both grids exist and have the same size (even t) or exchanged sizes (odd t).
bool KeepsSizeRule(const OneFace& a, const OneFace& b, unsigned t);
/// The texel of a W x H target grid that source texel (x, y) goes to.
void TargetTexel(int& x, int& y, int W, int H, ShiftFlags f);
/// Marks the corner vertices of the face touched.
void TouchCorners(int face);
/// Face attributes and normals of the pass type (1 dirty faces, 2 faces under the pen), then
/// the touched vertices normalised and every corner normal made unit.
void FinishFaces(int passType);
/// Both faces hold values of the current layer.
bool BothLayers(int a, int b);
/// When one of the two faces has a record of the current layer, the other gets one.
void CompleteLayers(int a, int b);

/// The current layer of `source` resampled for the whole grid of its counterpart `Target`.
struct GridBuffer {
    int Target;
    std::vector<OneLayerPoint> Points;
};
/// Resamples `source` (shift t) onto its counterpart's grid; false when there is nothing to
/// sample (no match, no grid).
bool Resample(int source, unsigned t, GridBuffer& out);

/// One texel value to be written into a store.
struct TexelWrite {
    ModelPointsScope* Store;
    int X, Y;
    OneLayerPoint2D Value;
};
/// The values the texels of `dst` take from `src` (shift t), read and not yet written.
std::vector<TexelWrite> CollectTexels(int src, int dst, int t);
void ApplyTexels(const std::vector<TexelWrite>& writes);

} // namespace topo
