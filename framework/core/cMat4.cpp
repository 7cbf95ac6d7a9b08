/*
 * Builds transforms about a point, projections and camera matrices, and computes determinants,
 * inverses and normal matrices. Composite results are products read from left to right, so the
 * view matrix stands before the projection. Both camera builders derive right, up and forward
 * axes, pass them to `ViewMatrix` and multiply by `Perspective`. The determinant and the inverse
 * share one set of 2 x 2 minors, and the cube face tables are built on first use and then kept.
 */
#include "framework/core/cMat4.h"

#include "framework/core/cBounds.h"
#include "framework/core/cQuat.h"

namespace comms {

namespace {

// The 2 x 2 minors of the upper two rows (s) and the lower two rows (c), from which both the
// determinant and the adjugate are formed.
struct Minors {
    // Entry i of both arrays uses the same two columns, in the order 01, 02, 03, 12, 13, 23, so
    // entry 5 - i holds the complementary pair that `Determinant` multiplies it with.
    float s[6], c[6];
    explicit Minors(const float* a) {
        s[0] = a[0] * a[5] - a[4] * a[1];
        s[1] = a[0] * a[6] - a[4] * a[2];
        s[2] = a[0] * a[7] - a[4] * a[3];
        s[3] = a[1] * a[6] - a[5] * a[2];
        s[4] = a[1] * a[7] - a[5] * a[3];
        s[5] = a[2] * a[7] - a[6] * a[3];
        c[5] = a[10] * a[15] - a[14] * a[11];
        c[4] = a[9] * a[15] - a[13] * a[11];
        c[3] = a[9] * a[14] - a[13] * a[10];
        c[2] = a[8] * a[15] - a[12] * a[11];
        c[1] = a[8] * a[14] - a[12] * a[10];
        c[0] = a[8] * a[13] - a[12] * a[9];
    }
    float Determinant() const {
        return s[0] * c[5] - s[1] * c[4] + s[2] * c[3] + s[3] * c[2] - s[4] * c[1] + s[5] * c[0];
    }
};

// The view matrix of a camera at eye with the right, up and forward axes s, u and f.
cMat4 ViewMatrix(const cVec3& s, const cVec3& u, const cVec3& f, const cVec3& eye) {
    // The axes fill the columns, which inverts the camera's rotation only while they are
    // orthonormal. The last row takes eye to the origin, and negating f puts a point 5 units ahead
    // at z = -5.
    return cMat4(s.x, u.x, -f.x, 0, s.y, u.y, -f.y, 0, s.z, u.z, -f.z, 0, -cVec3::Dot(s, eye),
                 -cVec3::Dot(u, eye), cVec3::Dot(f, eye), 1);
}

struct CubeFace {
    cVec3 right, up, forward;
};

// The six face orientations of one face layout, built once.
struct CubeTable {
    cMat3 faces[6];
    explicit CubeTable(const CubeFace (&layout)[6]) {
        for (int i = 0; i < 6; i++) faces[i].FromVectors(layout[i].forward, layout[i].right, layout[i].up);
    }
};

const CubeTable& CubeOrientGL() {
    static const CubeFace layout[6] = {
        {{0, 0, -1}, {0, -1, 0}, {1, 0, 0}},  {{0, 0, 1}, {0, -1, 0}, {-1, 0, 0}},
        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},    {{1, 0, 0}, {0, 0, -1}, {0, -1, 0}},
        {{1, 0, 0}, {0, -1, 0}, {0, 0, 1}},   {{-1, 0, 0}, {0, -1, 0}, {0, 0, -1}},
    };
    static const CubeTable table(layout);
    return table;
}

const CubeTable& CubeOrientDX() {
    // Each face has the right and forward axes of the same face in `CubeOrientGL` negated and its
    // up axis kept, which is a half turn about up.
    static const CubeFace layout[6] = {
        {{0, 0, 1}, {0, -1, 0}, {-1, 0, 0}},  {{0, 0, -1}, {0, -1, 0}, {1, 0, 0}},
        {{-1, 0, 0}, {0, 0, 1}, {0, -1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
        {{-1, 0, 0}, {0, -1, 0}, {0, 0, -1}}, {{1, 0, 0}, {0, -1, 0}, {0, 0, 1}},
    };
    static const CubeTable table(layout);
    return table;
}

} // namespace

cMat4& cMat4::ScalingAt(const cVec3& center, const cVec3& scale) {
    cMat4 to, s, back;
    to.Translation(-center);
    s.Scaling(scale);
    back.Translation(center);
    // With center x = 10 and scale 2, a point at x = 12 goes to 2, then 4, then 14; the center
    // itself stays put.
    return *this = to * s * back;
}

cMat4& cMat4::RotationAt(const cVec3& center, const cVec3& axis, float deg) {
    cMat4 to, r, back;
    to.Translation(-center);
    r.Rotation(axis, deg);
    back.Translation(center);
    return *this = to * r * back;
}

cMat4& cMat4::Perspective(float fovY, float aspect, float zn, float zf) {
    const float t = std::tan(fovY * cMath::RadsPerDeg * 0.5f);
    *this = Zero;
    m[0] = 1.0f / (aspect * t);
    m[5] = 1.0f / t;
    m[10] = (zf + zn) / (zn - zf);
    m[11] = -1.0f;
    // The -1 in m[11] makes w equal to -z, the view depth that the later divide uses. With zn = 1
    // and zf = 3, m[10] is -2 and m[14] is -3, so z = -3 gives 3 / 3 = 1. Equal planes would
    // divide by zero.
    m[14] = 2.0f * zn * zf / (zn - zf);
    return *this;
}

cMat4& cMat4::PerspectiveInf(float fovY, float aspect, float zn) {
    const float t = std::tan(fovY * cMath::RadsPerDeg * 0.5f);
    *this = Zero;
    m[0] = 1.0f / (aspect * t);
    m[5] = 1.0f / t;
    // As zf grows without bound, `Perspective` tends to -1 here and -2 * zn in m[14]. Adding the
    // epsilon to both keeps the near plane at exactly -1 and holds far depths below 1.
    m[10] = cMath::Epsilon - 1.0f;
    m[11] = -1.0f;
    m[14] = (cMath::Epsilon - 2.0f) * zn;
    return *this;
}

cMat4& cMat4::Ortho(float l, float r, float b, float t, float zn, float zf) {
    *this = Zero;
    m[0] = 2.0f / (r - l);
    m[5] = 2.0f / (t - b);
    m[10] = 1.0f / (zn - zf);
    // Shifts the middle of the range to 0: l = 0 and r = 800 give -1 here and 0.0025 in m[0], so x
    // = 800 lands on 1.
    m[12] = (l + r) / (l - r);
    m[13] = (t + b) / (b - t);
    m[14] = zn / (zn - zf);
    m[15] = 1.0f;
    return *this;
}

cMat4& cMat4::Ortho(float w, float h, float zn, float zf) {
    *this = Zero;
    m[0] = 2.0f / w;
    m[5] = 2.0f / h;
    m[10] = 1.0f / (zn - zf);
    m[14] = zn / (zn - zf);
    m[15] = 1.0f;
    return *this;
}

cMat4& cMat4::Ortho(const cBounds& box) {
    // The largest z is nearest to the camera, hence the swap and the signs. A box from z = -5 to 2
    // gives zn = -2 and zf = 5; a negative near plane works because w stays 1.
    return Ortho(box.minimum.x, box.maximum.x, box.minimum.y, box.maximum.y, -box.maximum.z, -box.minimum.z);
}

cMat4& cMat4::LookAtViewProjection(const cVec3& eye, const cVec3& at, float fovY, float aspect, float zn,
                                   float zf) {
    cVec3 f = at - eye;
    f.Normalize();
    // A vertical f is parallel to the Y axis, so this product would be zero and leave no right
    // axis.
    cVec3 s = cVec3::Cross(f, cVec3::AxisY);
    s.Normalize();
    cVec3 u = cVec3::Cross(s, f);
    u.Normalize();
    cMat4 projection;
    projection.Perspective(fovY, aspect, zn, zf);
    return *this = ViewMatrix(s, u, f, eye) * projection;
}

cMat4& cMat4::CubeViewProjection(const cVec3& center, int face, float zf) {
    const int type = RenderTypeHook ? RenderTypeHook() : 0;
    const cMat3* orient = &cMat3::Identity;
    if (face >= 0 && face < 6) {
        if (type == 1) orient = &CubeOrientGL().faces[face];
        if (type == 2) orient = &CubeOrientDX().faces[face];
    }
    cVec3 forward, right, up;
    orient->ToVectors(&forward, &right, &up);
    cMat4 projection;
    // At 90 degrees and aspect 1 each face spans a quarter turn both ways, so six faces meet at
    // their edges. zf must differ from 0.01.
    projection.Perspective(90.0f, 1.0f, 0.01f, zf);
    return *this = ViewMatrix(right, up, forward, center) * projection;
}

float cMat4::Determinant() const { return Minors(m).Determinant(); }

bool cMat4::Invert(const cMat4& src, cMat4* dst) {
    const float* a = src.m;
    const Minors n(a);
    const float det = n.Determinant();
    if (std::fabs(det) <= cMath::MatrixInvertEpsilon) return false;
    const float* s = n.s;
    const float* c = n.c;
    // The adjugate is formed completely before dst is written, so dst may be src.
    const cMat4 adj(a[5] * c[5] - a[6] * c[4] + a[7] * c[3], -a[1] * c[5] + a[2] * c[4] - a[3] * c[3],
                    a[13] * s[5] - a[14] * s[4] + a[15] * s[3], -a[9] * s[5] + a[10] * s[4] - a[11] * s[3],
                    -a[4] * c[5] + a[6] * c[2] - a[7] * c[1], a[0] * c[5] - a[2] * c[2] + a[3] * c[1],
                    -a[12] * s[5] + a[14] * s[2] - a[15] * s[1], a[8] * s[5] - a[10] * s[2] + a[11] * s[1],
                    a[4] * c[4] - a[5] * c[2] + a[7] * c[0], -a[0] * c[4] + a[1] * c[2] - a[3] * c[0],
                    a[12] * s[4] - a[13] * s[2] + a[15] * s[0], -a[8] * s[4] + a[9] * s[2] - a[11] * s[0],
                    -a[4] * c[3] + a[5] * c[1] - a[6] * c[0], a[0] * c[3] - a[1] * c[1] + a[2] * c[0],
                    -a[12] * s[3] + a[13] * s[1] - a[14] * s[0], a[8] * s[3] - a[9] * s[1] + a[10] * s[0]);
    for (int i = 0; i < 16; i++) dst->m[i] = adj.m[i] / det;
    return true;
}

cMat3 cMat4::ToNormalMatrix() const {
    cMat3 inverse;
    if (!cMat3::Invert(ToMat3(), &inverse)) return cMat3::Identity;
    // Normals need the inverse transpose to stay perpendicular under uneven scale: Scaling(2, 1,
    // 1) gives the diagonal (0.5, 1, 1). The result can change lengths, so transformed normals may
    // need normalising.
    return inverse.ToTransposed();
}

cQuat cMat4::ToQuat() const { return ToMat3().ToQuat(); }

} // namespace comms
