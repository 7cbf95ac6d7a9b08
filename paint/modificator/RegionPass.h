/// What the region passes (rectangle, whole-mesh, UV-space and smoothing) share: the stroke
/// backup with the averaged normal of the listed vertices, the corner map of a face into
/// texture space, the screen-to-texel map of the UV view and the per-face workers of the UV
/// stroke and of smoothing.
#pragma once

#include "framework/core/cVec2.h"
#include "framework/core/cVec3.h"

class PolyMesh;

/// Adds every listed vertex not yet backed up to the stroke's vertex backup and returns the
/// normalised sum of the listed vertices' normals (backed-up normals where there are), only
/// those facing the viewer while `UseViewDir` is set; `AxisX` when that sum is zero.
comms::cVec3 BackupNearVertsAndAverageNormal();

/// The bilinear map of a face's first four ring corners (a triangle's ring repeats its first
/// corner, which then serves as the fourth): the point at cell (x + 0.5, y + 0.5) of a W x H
/// grid is C0 + s E1 + t E3 + s t E2.
struct FaceCornerMap {
    comms::cVec2 C0, E1, E2, E3;
    /// False for a face with no ring; the corners' UVs are multiplied by (sx, sy).
    bool Read(PolyMesh& m, int face, float sx, float sy);
    comms::cVec2 At(int x, int y, int W, int H) const {
        const float s = (float(x) + 0.5f) / float(W), t = (float(y) + 0.5f) / float(H);
        return C0 + E1 * s + E3 * t + E2 * (s * t);
    }
};

/// The UV view's screen point in texels of the render target shown there; false without a UV
/// view or a target of that index with a texture size.
bool ScreenToViewTexels(float x, float y, comms::cVec2& out);
/// Width and height of the render target shown in the UV view; false without one.
bool ViewTextureSize(int& w, int& h);

/// The workers of the UV stroke pass: every surface point at its place in texel space, every
/// texel of a face's texel list at its own coordinates.
void ApplyMFNUV(int face);
void ApplyMFNUVPL(int face);

/// The smoothing workers of the 3D view and of the UV view, and the in-place colour blur of a
/// face's texels used after occlusion baking.
void SmoothFace(int face);
void SmoothFaceUV(int face);
void SmoothFaceColorPL(int face);
/// The surface-point part of the two workers: every point of a face without texels moves
/// towards its neighbourhood's average in the face's points (the layer values stay as they are
/// until the step copies the results back).
void SmoothPointFace(int face, bool uv);

/// The smoothing step's channel switches (colour, specular, either).
extern bool mp_clr, mp_spec, mp_ch;
/// Neighbour offsets of the texel filter.
extern const int _ddx[8], _ddy[8];
