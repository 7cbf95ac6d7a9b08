/// Sampling of a paint face at face coordinates (u, v): the four texels around the point, also
/// across the face's edges into its neighbours, blended bilinearly, read from the surface points
/// or from one layer. Exports, bakers, the UV rasterizer and the tangent frames read the surface
/// through these, so they all see the same values. Safe on worker threads.
#pragma once

#include "framework/core/cVec3.h"
#include "framework/core/cVec4.h"

class PolyMesh;
struct OneLayerPoint;

// A texel counts as missing when the walk finds no surface point there (the face has no grid).
// The members below that name their defaults return them as soon as one of the four is missing.

/// `Disp`, `Opacity`, `Color` of `out` from layer `layer`; a face the walk reaches that lacks the
/// layer gets a fresh record of it.
void GetInterpLayerPoint(PolyMesh& mesh, int face, int layer, float u, float v, OneLayerPoint* out);
/// The same from the current layer; a face without its record counts as a fresh point and is
/// left without one.
void GetInterpLayerPoint(PolyMesh& mesh, int face, float u, float v, OneLayerPoint* out);
/// The blended `Disp` of layer `layer` (the position for layer 0); faces without it count 0.
comms::cVec3 GetInterpLayerPointPos(PolyMesh& mesh, int face, float u, float v, int layer);
/// Of the current layer (records created where missing): `depth` writes `Disp`; `color` or
/// `specular` write `Opacity` and the colour bits they name (0-23, 24-31), keeping the others;
/// `freeze`, when not null, receives the blended freeze of the surface points.
void GetInterpLayerPointDCS(PolyMesh& mesh, int face, float u, float v, OneLayerPoint* p, bool depth, bool color,
                            bool specular, float* freeze);
/// Of the current layer (records created where missing): the depth (base normal . `Disp` per
/// texel), the opacity and the colour as floats 0-255.
void GetInterpLayerDC(PolyMesh& mesh, int face, float u, float v, float& depth, float& opacity, comms::cVec4& color);
/// Each non-null output from the surface points (normal not made unit, opacity x 255 as a byte);
/// defaults: (0, 0, 0), normal (0, 0, 1), colour 0xff808080, opacity 0.
void GetInterpSurfPoint(PolyMesh& mesh, int face, float u, float v, comms::cVec3* pos, comms::cVec3* n,
                        unsigned* color, unsigned char* opacity);
/// As `GetInterpSurfPoint` with unit normals, the base normal and the freeze; defaults: base
/// normal (0, 0, 1), freeze 0.
void GetInterpSurfPointAll(PolyMesh& mesh, int face, float u, float v, comms::cVec3* pos, comms::cVec3* n,
                           unsigned* color, float* opacity, comms::cVec3* baseNormal, float* freeze);
/// The blended freeze; 0 when a texel is missing.
float GetInterpFreeze(PolyMesh& mesh, int face, float u, float v);
/// The blended normal made unit; (0, 0, 0) when a texel is missing.
comms::cVec3 GetInterpPointN(PolyMesh& mesh, int face, float u, float v);
/// The blended base normal made unit; (0, 0, 0) when a texel is missing.
comms::cVec3 GetInterpPointN0(PolyMesh& mesh, int face, float u, float v);
