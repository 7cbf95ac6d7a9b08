/// The four texels around face coordinates (u, v) of a paint face, which every bilinear sample
/// of the face's surface or layers blends: the walk crosses the face's edges into its
/// neighbours, and each texel names the face that owns it. Safe on worker threads.
#pragma once

#include "paint/mesh/Bilinear.h"
#include "paint/mesh/SurfacePoints.h"

#include "framework/core/cVec4.h"

struct FourTexels {
    /// In ring order: (i, j), (i + 1, j), (i + 1, j + 1), (i, j + 1) with i = floor(u W - 0.5),
    /// j = floor(v H - 0.5).
    PointInfo P[4];
    /// Where the point lies between them.
    float fx = 0, fy = 0;
    /// All four have a surface point.
    bool All = false;

    /// The bilinear blend of four values given in ring order.
    template <class T>
    T Blend(const T (&x)[4]) const {
        return Bilinear(x[0], x[1], x[2], x[3], fx, fy);
    }
    /// Packed colours blended per byte (0-255 floats), packed again by truncation.
    unsigned BlendColor(const unsigned (&c)[4]) const {
        const comms::cVec4 q[4] = {DW2V4D(c[0]), DW2V4D(c[1]), DW2V4D(c[2]), DW2V4D(c[3])};
        return V4D2DW(Blend(q));
    }
};

/// The texels of (u, v) on `face`; `strict` fetches no texel beyond an open edge. None is found
/// on a face out of range or without surface points, or far outside the face.
FourTexels FetchFourTexels(PolyMesh& mesh, int face, float u, float v, bool strict);
