/// The UV rasterizer of paint faces: draws a face's texel grid in texture space into the maps of
/// a `RastPN` target of the mesh's current texture size (`TexWidth` x `TexHeight`), one cell of
/// samples at a time. The samples sit at the face's texel centres plus one ring half a texel
/// outside it, so that islands meet their neighbours without gaps. Main thread only: the grid
/// arrays are shared by the calls.
#pragma once

#include "framework/core/cVec3.h"

class PolyMesh;
class RastPN;
class RastPN2;

/// Positions and normals of the surface points, and with `tangentSpace` the normal-map colour of
/// the corners' frames (else of world space), the colour or the specular, whichever packed
/// output the target has. A face without surface points or without a closed quad corner list
/// draws nothing. The flag is not used.
void RasterizeQuad(PolyMesh& mesh, int face, comms::cVec3* positions, comms::cVec3* normals, RastPN& target, bool,
                   bool tangentSpace);
/// The depth of layer `layer` as the target's scalar: for layer 0 the height of the surface
/// above the base layer, for others the layer's own depth times its `DepthTransparency`.
void RasterizeLayerQuad(PolyMesh& mesh, int face, float* values, int layer, RastPN& target, bool);
/// The surface points' `Opacity` as the target's scalar, with the face's stored stamp as it is
/// and the target drawing texels even on a Ptex target.
void RasterizeOpacityQuad(PolyMesh& mesh, int face, float* values, RastPN& target);
/// The colour of layer `layer`, its opacity in the top byte; a cell with a sample on a face
/// without that layer draws nothing.
void RasterizeLayerQuadColor(PolyMesh& mesh, int face, unsigned* colours, int layer, RastPN& target, bool);
/// The face's displacement vector into the target's planes in the target's `Space`, as two
/// triangles (corners 0, 1, 3 and 2, 3, 1). The integer and flag arguments are not used.
void RasterizeLayerQuadVD2(PolyMesh& mesh, int face, int, RastPN2& target, bool, int);
