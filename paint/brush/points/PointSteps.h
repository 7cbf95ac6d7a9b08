/// The steps the per-point paint routines share: the pen disc, the facing fade, the material
/// and mask coordinates and samples, the pen shape's weights and the packing of colours. All
/// only read the pen state, so they may run on many worker threads at once.
#pragma once

#include "paint/brush/points/PaintPointHooks.h"

#include "framework/core/cVec3.h"
#include "framework/core/cVec4.h"

class TexturePattern;
struct TempBrushInfo;

namespace PointSteps {

/// The material's and the mask's pattern coordinates of a point: `A` the projection, `B` the
/// second projection across a cube edge with its blend weight in `B.z`.
struct Coords {
    comms::cVec3 A = comms::cVec3::Zero;
    comms::cVec3 B = comms::cVec3::Zero;
};

/// Where a point lies: its position (normalised units) and normal, and the texture position
/// that stands for it in the UV view.
struct Place {
    comms::cVec3 Position;
    comms::cVec3 Normal;
    float TexU, TexV;
};

/// The paint mesh's pick lies in the UV view.
bool InUVView();
/// Inside the pen disc (false for a point that is not a number).
inline bool InDisc(float x, float y) { return x * x + y * y < 1; }
/// The fade toward surfaces seen edge-on: t^2 (2 - t)^2 with t = |n.v| x (1.5 or 6), 1 above 1.
float FacingFade(float nv);
/// pressureRadius / radius, 1 for a zero radius.
float PressureRatio(float radius, float pressureRadius);

/// Material coordinates (when a material is chosen).
Coords MaterialCoords(const Place& at, float scale);
/// The material's channel pattern k when the material is chosen, the channel enabled and its
/// image loaded; null otherwise.
const TexturePattern* MaterialChannel(int k);
/// The mask factor m (1 without a mask), inverted with `InvertMask`.
float MaskFactor(const Place& at, float scale);
/// The sample of a channel pattern at the material coordinates (components 0..255).
comms::cVec4 Sample(const TexturePattern* p, const Coords& c);
/// The depth amount a times (green - zero level) / 256 of the material's depth image, the zero
/// level being the green of the image's mean colour; a without a depth image.
float MaterialDepth(float a, const Coords& mc);

/// The pen colour: `CurrColor1` with `EnableColor`, else white.
comms::cVec4 PenColour();
/// The colour weights C and channel weights D of the current shape at (x, y); (1, 1, 1, 1)
/// and (1, 1, 0, 0) without a shape. `spots` tells whether the shape draws by spots (true
/// without one).
void ShapeWeights(float x, float y, comms::cVec4& c, comms::cVec4& d, bool& spots);
/// The strip's weights across (v) and along (u) the stroke; false without a strip.
bool StripWeights(float u, float v, comms::cVec4& across, comms::cVec4& along);
/// The stroke trajectory's weights of a point at the scene position: the colour weights C and
/// channel weights D start from the point's cache, the trajectory updates them, and they go back
/// into the cache.
void TrajectoryWeights(TempBrushInfo& cache, const comms::cVec3& scenePos, comms::cVec4& c, comms::cVec4& d);
/// max(0, 1 - r^2)^(16 Falloff^2), in double precision.
float FalloffFactor(float r2);

/// Four floats 0..255 packed into a colour word, each limited to 0..255 first.
unsigned Pack(comms::cVec4 c);
/// Blends the pen colour P with opacity J onto `base` of opacity `alpha`; returns false (and
/// leaves `out`) when the blend has no weight.
bool Blend(const comms::cVec4& base, float alpha, const comms::cVec4& pen, float j, comms::cVec4& out);
/// The sum over red, green and blue of |a - b|.
float ColourDistance(const comms::cVec4& a, const comms::cVec4& b);
/// The specular the pen asks for: `SpecularDegree` x 255 x weight, times the green of the
/// material's specular image / 255.
float SpecularTarget(float weight, const Coords& mc);

} // namespace PointSteps
