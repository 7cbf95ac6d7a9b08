/*
 * Builds row-vector matrices from the translation, Euler angles and scaling that a node stores.
 * Local and Geometric pass different triples of the node to FromParts, which multiplies a scaling
 * matrix by one rotation per axis. FbxM4toM4 narrows a finished matrix to the float type.
 */
#include "framework/scene/fbx/KFbxMatrix.h"

#include <cmath>

namespace comms {

namespace {

// The rotation about one axis (0 x, 1 y, 2 z) by `degrees`, for row vectors.
KFbxMatrix Rotation(int axis, double degrees) {
    const double a = degrees * (M_PI / 180.0), c = std::cos(a), s = std::sin(a);
    // The two axes that turn, in cyclic order, which keeps the sign the same for every axis: 90
    // degrees about x takes +y to +z.
    const int i = (axis + 1) % 3, j = (axis + 2) % 3;
    KFbxMatrix r;
    r.m[i][i] = c;
    r.m[i][j] = s;
    r.m[j][i] = -s;
    r.m[j][j] = c;
    return r;
}

} // namespace

KFbxMatrix KFbxMatrix::operator*(const KFbxMatrix& b) const {
    KFbxMatrix r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            double sum = 0;
            for (int k = 0; k < 4; ++k) sum += m[i][k] * b.m[k][j];
            r.m[i][j] = sum;
        }
    return r;
}

KFbxMatrix KFbxMatrix::FromParts(const double translation[3], const double rotationDegrees[3], const double scaling[3]) {
    KFbxMatrix s;
    for (int i = 0; i < 3; ++i) s.m[i][i] = scaling[i];
    KFbxMatrix r = s * Rotation(0, rotationDegrees[0]) * Rotation(1, rotationDegrees[1]) * Rotation(2, rotationDegrees[2]);
    // Scaling and rotation leave row 3 at 0, 0, 0, 1, so writing the translation there equals
    // applying it last, unscaled and unrotated.
    for (int i = 0; i < 3; ++i) r.m[3][i] = translation[i];
    return r;
}

KFbxMatrix KFbxMatrix::Local(const KFbxNode& node) {
    return FromParts(node.LclTranslation, node.LclRotation, node.LclScaling);
}

KFbxMatrix KFbxMatrix::Geometric(const KFbxNode& node) {
    return FromParts(node.GeometricTranslation, node.GeometricRotation, node.GeometricScaling);
}

void FbxM4toM4(const KFbxMatrix& in, cMat4& out) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) out(r, c) = static_cast<float>(in.Get(r, c));
}

} // namespace comms
