/*
 * Implements the double matrix that node transforms are composed with, and reads translation,
 * rotation and scaling back out of it. Points are row vectors: row 3 holds the translation and the
 * upper three rows hold the rotated axes, each as long as its scaling. SetR and SetS therefore
 * change one part while keeping the other, by way of the row lengths. The getters recover parts
 * from the same layout, so shear is not represented in them.
 */
#include "framework/scene/fbx/KFbxXMatrix.h"

#include "framework/scene/fbx/KFbxScene.h"

#include <algorithm>
#include <cmath>

namespace comms {

namespace {

constexpr double kDegrees = 180.0 / 3.14159265358979323846;

// The length of the image of axis r. It is never negative, so a mirrored axis measures the same as
// an unmirrored one.
double RowLength(const KFbxXMatrix& a, int r) {
    return std::sqrt(a.m[r][0] * a.m[r][0] + a.m[r][1] * a.m[r][1] + a.m[r][2] * a.m[r][2]);
}

// Rotation rows of x-then-y-then-z Euler angles, in the row-vector layout.
void RotationRows(const KFbxVector4& degrees, double out[3][3]) {
    const double x = degrees.Data[0] / kDegrees, y = degrees.Data[1] / kDegrees, z = degrees.Data[2] / kDegrees;
    const double cx = std::cos(x), sx = std::sin(x), cy = std::cos(y), sy = std::sin(y), cz = std::cos(z),
                 sz = std::sin(z);
    // Column form Rz * Ry * Rx, transposed.
    const double c[3][3] = {{cy * cz, sx * sy * cz - cx * sz, cx * sy * cz + sx * sz},
                            {cy * sz, sx * sy * sz + cx * cz, cx * sy * sz - sx * cz},
                            {-sy, sx * cy, cx * cy}};
    // Swapping the indices turns the column-vector matrix into the row-vector layout of m.
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 3; ++k) out[r][k] = c[k][r];
}

} // namespace

// Reads three doubles; the fourth component stays at its default of 1.
KFbxVector4 KFbxMakeVector(const double* xyz) {
    KFbxVector4 out;
    for (int i = 0; i < 3; ++i) out.Data[i] = xyz[i];
    return out;
}

KFbxXMatrix::KFbxXMatrix() {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) m[r][c] = r == c ? 1 : 0;
}

KFbxXMatrix KFbxXMatrix::FromRows(const double* rows) {
    KFbxXMatrix a;
    for (int i = 0; i < 16; ++i) a.m[i / 4][i % 4] = rows[i];
    return a;
}

// a * b applies b first, the opposite of KFbxMatrix's product, so a parent goes on the left of its
// child.
KFbxXMatrix KFbxXMatrix::operator*(const KFbxXMatrix& b) const {
    // Row vectors: p . b . this applies b first.
    KFbxXMatrix out;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            double s = 0;
            for (int k = 0; k < 4; ++k) s += b.m[r][k] * m[k][c];
            out.m[r][c] = s;
        }
    return out;
}

// A matrix with no usable pivot yields all zeros instead of an inverse, so callers can detect the
// failure by that.
KFbxXMatrix KFbxXMatrix::Inverse() const {
    // Gauss-Jordan with partial pivoting.
    double a[4][8];
    // The left half starts as this matrix and the right half as identity; reducing the left to
    // identity leaves the inverse on the right.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 8; ++c) a[r][c] = c < 4 ? m[r][c] : (c - 4 == r ? 1 : 0);
    for (int c = 0; c < 4; ++c) {
        int pivot = c;
        for (int r = c + 1; r < 4; ++r)
            if (std::fabs(a[r][c]) > std::fabs(a[pivot][c])) pivot = r;
        if (std::fabs(a[pivot][c]) < 1e-300) {
            KFbxXMatrix zero;
            for (auto& row : zero.m) std::fill(row, row + 4, 0.0);
            return zero;
        }
        std::swap(a[c], a[pivot]);
        // Copied first, because the loop overwrites a[c][c] while dividing; `f` below is a copy
        // for the same reason.
        const double d = a[c][c];
        for (double& v : a[c]) v /= d;
        for (int r = 0; r < 4; ++r) {
            if (r == c) continue;
            const double f = a[r][c];
            for (int k = 0; k < 8; ++k) a[r][k] -= f * a[c][k];
        }
    }
    KFbxXMatrix out;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) out.m[r][c] = a[r][c + 4];
    return out;
}

void KFbxXMatrix::SetT(const KFbxVector4& t) {
    for (int c = 0; c < 3; ++c) m[3][c] = t.Data[c];
}

void KFbxXMatrix::SetR(const KFbxVector4& degrees) {
    // Taken before the rows are overwritten, so the new rotation keeps the old scaling, though
    // without its sign.
    const KFbxVector4 s = GetS();
    double rows[3][3];
    RotationRows(degrees, rows);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) m[r][c] = rows[r][c] * s.Data[r];
}

void KFbxXMatrix::SetS(const KFbxVector4& s) {
    for (int r = 0; r < 3; ++r) {
        const double length = RowLength(*this, r);
        // A row of zero length has no direction left to keep, so it restarts along its own axis.
        // Scaling to 0 and back to 1 thus loses that row's rotation.
        for (int c = 0; c < 3; ++c) m[r][c] = length > 0 ? m[r][c] / length * s.Data[r] : (r == c ? s.Data[r] : 0);
    }
}

KFbxVector4 KFbxXMatrix::GetT() const {
    KFbxVector4 t;
    for (int c = 0; c < 3; ++c) t.Data[c] = m[3][c];
    t.Data[3] = 1;
    return t;
}

KFbxVector4 KFbxXMatrix::GetS() const {
    KFbxVector4 s;
    for (int r = 0; r < 3; ++r) s.Data[r] = RowLength(*this, r);
    s.Data[3] = 1;
    return s;
}

KFbxVector4 KFbxXMatrix::GetR() const {
    // Column form entries c[i][j] = m[j][i] of the rows scaled to unit length.
    double c[3][3];
    for (int r = 0; r < 3; ++r) {
        const double length = RowLength(*this, r);
        for (int k = 0; k < 3; ++k) c[k][r] = length > 0 ? m[r][k] / length : 0;
    }
    KFbxVector4 out;
    // Rounding can push the entry slightly past 1, where asin would give NaN.
    const double sy = std::clamp(-c[2][0], -1.0, 1.0);
    const double y = std::asin(sy);
    double x, z;
    // With y at 90 or -90 degrees, x and z turn about the same axis and only their combination is
    // defined. The other branch puts it all in x: angles 30, 90, 10 read back as 20, 90, 0, the
    // same rotation.
    if (std::fabs(std::cos(y)) > 1e-9) {
        x = std::atan2(c[2][1], c[2][2]);
        z = std::atan2(c[1][0], c[0][0]);
    } else {
        x = std::atan2(-c[1][2], c[1][1]);
        z = 0;
    }
    out.Data[0] = x * kDegrees;
    out.Data[1] = y * kDegrees;
    out.Data[2] = z * kDegrees;
    out.Data[3] = 0;
    return out;
}

// The fourth component weights the translation: 1 moves a point, 0 leaves a direction unmoved. The
// result is not divided by its fourth component.
KFbxVector4 KFbxXMatrix::MultT(const KFbxVector4& v) const {
    KFbxVector4 out;
    for (int c = 0; c < 4; ++c) {
        double s = 0;
        for (int k = 0; k < 4; ++k) s += v.Data[k] * m[k][c];
        out.Data[c] = s;
    }
    return out;
}

} // namespace comms
