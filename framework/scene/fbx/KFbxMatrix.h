/// `comms::KFbxMatrix`: the 4 x 4 double matrix of the FBX layer's node transforms. Like
/// `comms::cMat4` it transforms row vectors, (p, 1) * M, with the translation in row 3, and
/// A * B applies A first.
#pragma once

#include "framework/core/cMat4.h"
#include "framework/scene/fbx/KFbxScene.h"

namespace comms {

struct KFbxMatrix {
    double m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    double Get(int r, int c) const { return m[r][c]; }
    KFbxMatrix operator*(const KFbxMatrix& b) const;

    /// Scaling, then the Euler rotation in degrees (about x, then y, then z), then the
    /// translation, as a node stores its parts.
    static KFbxMatrix FromParts(const double translation[3], const double rotationDegrees[3], const double scaling[3]);
    /// The node's transform against its parent.
    static KFbxMatrix Local(const KFbxNode& node);
    /// The node's attribute against the node.
    static KFbxMatrix Geometric(const KFbxNode& node);
};

using KFbxXMatrix = KFbxMatrix;

/// Element (r, c) becomes element (r, c) of `out`, each double rounded to the nearest float.
void FbxM4toM4(const KFbxMatrix& in, cMat4& out);

} // namespace comms
