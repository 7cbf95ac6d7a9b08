/// `comms::KFbxXMatrix`, the FBX layer's 4 x 4 double transform: stored with the translation in
/// row 3 (a point p maps to (p, 1) . M), composed as transforms are (A * B applies B first).
#pragma once

namespace comms {

struct KFbxVector4;

/// (x, y, z, 1) from three doubles.
KFbxVector4 KFbxMakeVector(const double* xyz);

struct KFbxXMatrix {
    /// Identity.
    KFbxXMatrix();
    /// From 16 doubles in row order (as files store them).
    static KFbxXMatrix FromRows(const double* rows);

    double Get(int r, int c) const { return m[r][c]; }
    void Set(int r, int c, double v) { m[r][c] = v; }

    /// The transform that applies `b` first, then this one.
    KFbxXMatrix operator*(const KFbxXMatrix& b) const;
    /// The inverse; the zero matrix for a singular one.
    KFbxXMatrix Inverse() const;

    /// Translation, Euler rotation in degrees (about x first, then y, then z) and scaling of an
    /// affine transform; each setter keeps the other two parts.
    void SetT(const KFbxVector4& t);
    void SetR(const KFbxVector4& degrees);
    void SetS(const KFbxVector4& s);
    KFbxVector4 GetT() const;
    KFbxVector4 GetR() const;
    KFbxVector4 GetS() const;
    /// The vector (x, y, z, w) transformed: (v . M).
    KFbxVector4 MultT(const KFbxVector4& v) const;

    double m[4][4];
};

} // namespace comms
