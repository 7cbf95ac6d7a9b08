/// `comms::cMat4`, the 4 x 4 float matrix of transforms and projections, and the transforms of
/// `comms::cVec3` by it. Stored row by row (row r, column c at 4r + c); a point p becomes
/// (p, 1) * M and a direction (p, 0) * M, the translation sits in the last row, and A * B
/// applies A first (scale * rotate * translate). Perspective projections map view depth -zn..-zf
/// to -1..1, orthographic ones to 0..1; cameras look along -Z with +Y up.
#pragma once

#include "framework/core/cMat3.h"
#include "framework/core/cVec4.h"

#include <type_traits>

namespace comms {

class cBounds;

class cMat4 {
public:
    float m[16];

    /// Leaves the elements unset, as for a plain float.
    cMat4() = default;
    constexpr cMat4(float m00, float m01, float m02, float m03, float m10, float m11, float m12,
                    float m13, float m20, float m21, float m22, float m23, float m30, float m31,
                    float m32, float m33)
        : m{m00, m01, m02, m03, m10, m11, m12, m13, m20, m21, m22, m23, m30, m31, m32, m33} {}
    /// r in the upper-left 3 x 3, last column 0, last row (0, 0, 0, 1).
    explicit constexpr cMat4(const cMat3& r)
        : m{r.m[0], r.m[1], r.m[2], 0, r.m[3], r.m[4], r.m[5], 0, r.m[6], r.m[7], r.m[8], 0, 0, 0, 0, 1} {}

    float& operator()(int r, int c) { return m[4 * r + c]; }
    float operator()(int r, int c) const { return m[4 * r + c]; }
    cVec4 GetRow(int r) const { return cVec4(m[4 * r], m[4 * r + 1], m[4 * r + 2], m[4 * r + 3]); }
    void SetRow(int r, const cVec4& v) {
        m[4 * r] = v.x;
        m[4 * r + 1] = v.y;
        m[4 * r + 2] = v.z;
        m[4 * r + 3] = v.w;
    }
    /// The upper-left 3 x 3.
    cMat3 ToMat3() const { return cMat3(m[0], m[1], m[2], m[4], m[5], m[6], m[8], m[9], m[10]); }
    /// The last row's first three elements.
    cVec3 GetTranslation() const { return cVec3(m[12], m[13], m[14]); }

    /// The product this * b: this applied first.
    cMat4 operator*(const cMat4& b) const {
        cMat4 r;
        for (int i = 0; i < 4; i++) {
            const float* a = m + 4 * i;
            for (int j = 0; j < 4; j++) {
                r.m[4 * i + j] = a[0] * b.m[j] + a[1] * b.m[4 + j] + a[2] * b.m[8 + j] + a[3] * b.m[12 + j];
            }
        }
        return r;
    }
    cMat4& operator*=(const cMat4& b) { return *this = *this * b; }
    /// This becomes this * b.
    cMat4& Mul(const cMat4& b) { return *this *= b; }
    bool operator==(const cMat4& b) const {
        for (int i = 0; i < 16; i++) {
            if (m[i] != b.m[i]) return false;
        }
        return true;
    }
    bool operator!=(const cMat4& b) const { return !(*this == b); }
    cMat4 ToTransposed() const {
        return cMat4(m[0], m[4], m[8], m[12], m[1], m[5], m[9], m[13], m[2], m[6], m[10], m[14], m[3],
                     m[7], m[11], m[15]);
    }

    // Constructors: each assigns this matrix and returns it. Angles are in degrees.
    cMat4& RotationX(float deg) { return FromRotation(cMat3().RotationX(deg)); }
    cMat4& RotationY(float deg) { return FromRotation(cMat3().RotationY(deg)); }
    cMat4& RotationZ(float deg) { return FromRotation(cMat3().RotationZ(deg)); }
    cMat4& Rotation(const cVec3& axis, float deg) { return FromRotation(cMat3().Rotation(axis, deg)); }
    cMat4& RotationXYZ(float a, float b, float c) { return FromRotation(cMat3().RotationXYZ(a, b, c)); }

    cMat4& Translation(float tx, float ty, float tz) {
        return *this = cMat4(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, tx, ty, tz, 1);
    }
    cMat4& Translation(const cVec3& t) { return Translation(t.x, t.y, t.z); }
    cMat4& Translation(float tx, float ty) { return Translation(tx, ty, 0.0f); }
    cMat4& Translation(const cVec2& t) { return Translation(t.x, t.y, 0.0f); }

    cMat4& Scaling(float sx, float sy, float sz) {
        return *this = cMat4(sx, 0, 0, 0, 0, sy, 0, 0, 0, 0, sz, 0, 0, 0, 0, 1);
    }
    cMat4& Scaling(const cVec3& s) { return Scaling(s.x, s.y, s.z); }
    cMat4& Scaling(float sx, float sy) { return Scaling(sx, sy, 1.0f); }
    cMat4& Scaling(const cVec2& s) { return Scaling(s.x, s.y, 1.0f); }
    cMat4& Scaling(float s) { return Scaling(s, s, s); }

    /// Translation(-center) * Scaling(scale) * Translation(center): scaling about a point.
    cMat4& ScalingAt(const cVec3& center, const cVec3& scale);
    cMat4& ScalingAt(const cVec3& center, float sx, float sy, float sz) { return ScalingAt(center, cVec3(sx, sy, sz)); }
    cMat4& ScalingAt(const cVec3& center, float s) { return ScalingAt(center, cVec3(s, s, s)); }
    cMat4& ScalingAt(const cVec2& center, const cVec2& scale) { return ScalingAt(center.x, center.y, scale.x, scale.y); }
    cMat4& ScalingAt(const cVec2& center, float sx, float sy) { return ScalingAt(center.x, center.y, sx, sy); }
    cMat4& ScalingAt(const cVec2& center, float s) { return ScalingAt(center.x, center.y, s, s); }
    cMat4& ScalingAt(float cx, float cy, float sx, float sy) { return ScalingAt(cVec3(cx, cy, 0), cVec3(sx, sy, 1)); }
    cMat4& ScalingAt(float cx, float cy, float s) { return ScalingAt(cx, cy, s, s); }
    /// Translation(-center) * Rotation(axis, deg) * Translation(center).
    cMat4& RotationAt(const cVec3& center, const cVec3& axis, float deg);
    /// About the Z axis through (center.x, center.y, 0).
    cMat4& RotationAt(const cVec2& center, float deg) { return RotationAt(cVec3(center.x, center.y, 0), cVec3::AxisZ, deg); }

    /// fovY is the full vertical angle; depth -1 at z = -zn and +1 at z = -zf.
    cMat4& Perspective(float fovY, float aspect, float zn, float zf);
    /// Without a far plane: depth -1 at z = -zn, approaching 0.999 at infinity.
    cMat4& PerspectiveInf(float fovY, float aspect, float zn);
    /// Depth 0 at z = -zn and 1 at z = -zf.
    cMat4& Ortho(float l, float r, float b, float t, float zn, float zf);
    cMat4& Ortho(float w, float h, float zn, float zf);
    /// The box as seen by a camera looking along -Z: x and y span the box, near = -max z,
    /// far = -min z.
    cMat4& Ortho(const cBounds& box);
    /// View from eye toward at (with +Y as the up hint) times `Perspective`. eye and at must
    /// differ and the view must not be vertical.
    cMat4& LookAtViewProjection(const cVec3& eye, const cVec3& at, float fovY, float aspect, float zn, float zf);
    /// View-projection of cube-map face 0..5 seen from center, 90 degrees wide, near plane 0.01.
    /// The face orientations follow the render back end (`RenderTypeHook`); a face outside 0..5
    /// takes the orientation used without a back end.
    cMat4& CubeViewProjection(const cVec3& center, int face, float zf);

    /// The full 4 x 4 determinant.
    float Determinant() const;
    /// Writes the inverse of src to dst (which may be src); false, with dst untouched, when the
    /// determinant's magnitude is at most `cMath::MatrixInvertEpsilon`.
    static bool Invert(const cMat4& src, cMat4* dst);
    /// The transpose of the inverse of the upper-left 3 x 3; the identity when it is singular.
    cMat3 ToNormalMatrix() const;
    /// `cMat3::ToQuat` of the upper-left 3 x 3.
    cQuat ToQuat() const;

    /// The type of the installed render back end (1 OpenGL, 2 the other face layout, 0 none),
    /// installed by the render layer; null counts as 0.
    static inline int (*RenderTypeHook)() = nullptr;

    static const cMat4 Zero, Identity;

private:
    cMat4& FromRotation(const cMat3& r) { return *this = cMat4(r); }
};

inline constexpr cMat4 cMat4::Zero(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
inline constexpr cMat4 cMat4::Identity(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);

inline void cVec3::TransformCoordinate(const cMat4& M) {
    const float* m = M.m;
    const float X = x * m[0] + y * m[4] + z * m[8] + m[12];
    const float Y = x * m[1] + y * m[5] + z * m[9] + m[13];
    const float Z = x * m[2] + y * m[6] + z * m[10] + m[14];
    const float W = x * m[3] + y * m[7] + z * m[11] + m[15];
    if (W != 1.0f) {
        x = X / W;
        y = Y / W;
        z = Z / W;
    } else {
        x = X;
        y = Y;
        z = Z;
    }
}

inline void cVec3::TransformCoordinate(cVec3* v, int count, const cMat4& m) {
    for (int i = 0; i < count; i++) v[i].TransformCoordinate(m);
}

template <class T> inline void cVec3::TransformCoordinate(cList<T>* list, const cMat4& m) {
    static_assert(std::is_same<T, cVec3>::value, "a list of cVec3 is expected");
    for (int i = 0; i < list->Count(); i++) (*list)[i].TransformCoordinate(m);
}

inline void cVec3::TransformNormal(const cMat4& M) {
    const float* m = M.m;
    const float X = x * m[0] + y * m[4] + z * m[8];
    const float Y = x * m[1] + y * m[5] + z * m[9];
    const float Z = x * m[2] + y * m[6] + z * m[10];
    x = X;
    y = Y;
    z = Z;
}

inline void cVec3::TransformNormal(cVec3* v, int count, const cMat4& m) {
    for (int i = 0; i < count; i++) v[i].TransformNormal(m);
}

template <class T> inline void cVec3::TransformNormal(cList<T>* list, const cMat4& m) {
    static_assert(std::is_same<T, cVec3>::value, "a list of cVec3 is expected");
    for (int i = 0; i < list->Count(); i++) (*list)[i].TransformNormal(m);
}

} // namespace comms
