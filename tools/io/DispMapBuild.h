/// The displacement map between the low-polygon faces of a face table and the painted surface:
/// per texel of the current texture size, the painted position's height above the low-polygon
/// surface along its normal. No command builds it.
#pragma once

#include "tools/io/TangentSpace.h"

/// Makes a new[] map of `TexWidth` x `TexHeight` floats (rows x + W y) into `*out` (null when it
/// cannot be made); texels that one of the surfaces misses are padded from their neighbours. The
/// painted faces are those `SaveNormalmap` would draw with `currentOnly`; with `normalise` the
/// values are divided by their largest magnitude.
void CreateDispMap(PolyMesh& mesh, FaceCornerTable& faces, float** out, bool normalise, bool currentOnly);
