/// The smoothing steps the fill tool's routines and its connected fill share: a texel value
/// blended toward the average of its four edge neighbours in one layer, and a surface point
/// smoothed toward its neighbourhood.
#pragma once

struct ModPointInfo;
struct ModPointInfoPL;

namespace FillPointSteps {

/// The texel's value (`p.Layer`, at `p.TexX`, `p.TexY` of `p.Scope` in layer `p.LayerInfo`)
/// becomes w * the alpha-weighted average of its edge neighbours + (1 - w) * itself in the
/// chosen channels; its alpha stays with `lockAlpha`. A neighbour without a texel is skipped
/// and a seam copy followed to its texel; with no neighbour nothing changes.
void SmoothTexel(ModPointInfoPL& p, float w, bool colour, bool depth, bool specular, bool lockAlpha);
/// The point's current-layer value becomes e * its neighbourhood's average + (1 - e) * itself.
void SmoothVertex(ModPointInfo& p, float e, bool colour, bool depth, bool specular);

} // namespace FillPointSteps
