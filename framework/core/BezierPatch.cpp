/*
 * Builds curved patches from corner positions and normals, and evaluates them as
 * Bernstein-weighted sums of control points. GetNPMid gives the tangent rule for an edge's inner
 * points, Create2P applies it from both ends, and both patch types rest on it when they are
 * created. Creation has to come before evaluation, which only reads the stored points. The quad
 * patch stores points relative to its first corner, the triangle absolute ones.
 */
#include "framework/core/BezierPatch.h"

using comms::cVec3;

namespace {

cVec3 UnitIfPositive(const cVec3& v) {
    const float len = v.Length();
    return len > 0 ? v / len : v;
}

void Bernstein(float x, float w[4]) {
    // The four weights sum to 1; x = 0.5 gives 0.125, 0.375, 0.375, 0.125.
    const float s = 1 - x;
    w[0] = s * s * s;
    w[1] = 3 * x * s * s;
    w[2] = 3 * x * x * s;
    w[3] = x * x * x;
}

// The normal at an inner boundary point: blended two to one from the corner normals of its
// boundary curve, then made perpendicular to that curve's direction.
cVec3 BlendedNormal(const cVec3& nearN, const cVec3& farN, const cVec3& direction) {
    cVec3 n = UnitIfPositive((nearN * 2 + farN) / 3);
    CorrectN(n, direction);
    return n;
}

} // namespace

cVec3 GetNPMid(const cVec3& A, const cVec3& B, const cVec3& N) {
    const cVec3 n = UnitIfPositive(N);
    const cVec3 d = B - A;
    // With A = (0, 0, 0), B = (3, 0, 3) and N = (0, 0, 1), the part along N is removed, leaving
    // (3, 0, 0), and the result is (1.002, 0, 0).
    return A + (d - n * cVec3::Dot(d, n)) * 0.334f;
}

void Create2P(const cVec3& A, const cVec3& NA, const cVec3& B, const cVec3& NB, cVec3& outA, cVec3& outB) {
    outA = GetNPMid(A, B, NA);
    outB = GetNPMid(B, A, NB);
}

void CorrectN(cVec3& N, const cVec3& D) {
    const cVec3 d = UnitIfPositive(D);
    N = UnitIfPositive(N - d * cVec3::Dot(N, d));
}

void BezierPatch::create(const cVec3& P1, const cVec3& N1, const cVec3& P2, const cVec3& N2, const cVec3& P3,
                         const cVec3& N3, const cVec3& P4, const cVec3& N4) {
    Origin = P1;
    for (auto& row : CP)
        for (cVec3& p : row) p = cVec3::Zero;
    CP[0][3] = P2 - P1;
    CP[3][0] = P3 - P1;
    CP[3][3] = P4 - P1;
    Create2P(CP[0][0], N1, CP[0][3], N2, CP[0][1], CP[0][2]);
    Create2P(CP[0][0], N1, CP[3][0], N3, CP[1][0], CP[2][0]);
    Create2P(CP[3][0], N3, CP[3][3], N4, CP[3][1], CP[3][2]);
    Create2P(CP[0][3], N2, CP[3][3], N4, CP[1][3], CP[2][3]);
    // The inner points read CP[1][0], CP[2][0], CP[1][3] and CP[2][3], so the boundary calls above
    // must run first. Each inner row is treated as another curved edge between two of those
    // points.
    Create2P(CP[1][0], BlendedNormal(N1, N3, CP[0][0] - CP[2][0]), CP[1][3],
             BlendedNormal(N2, N4, CP[0][3] - CP[2][3]), CP[1][1], CP[1][2]);
    Create2P(CP[2][0], BlendedNormal(N3, N1, CP[1][0] - CP[3][0]), CP[2][3],
             BlendedNormal(N4, N2, CP[1][3] - CP[3][3]), CP[2][1], CP[2][2]);
}

cVec3 BezierPatch::get(float u, float v) const {
    float wu[4], wv[4];
    Bernstein(u, wu);
    Bernstein(v, wv);
    cVec3 sum = cVec3::Zero;
    for (int k = 0; k < 4; ++k)
        for (int l = 0; l < 4; ++l) sum += CP[k][l] * (wv[k] * wu[l]);
    return Origin + sum;
}

void BezierPatch::Smooth() {
    cVec3 old[4][4];
    for (int k = 0; k < 4; ++k)
        for (int l = 0; l < 4; ++l) old[k][l] = CP[k][l];
    // Inner points neighbour one another, so the means read the copy; the boundary points, and
    // with them the patch's edges, stay put.
    for (int k = 1; k <= 2; ++k)
        for (int l = 1; l <= 2; ++l)
            CP[k][l] = (old[k - 1][l] + old[k + 1][l] + old[k][l - 1] + old[k][l + 1]) * 0.25f;
}

cVec3 BezierPatch2::get1D(float t, const cVec3& A, const cVec3& B, const cVec3& C, const cVec3& D) {
    float w[4];
    Bernstein(t, w);
    return A * w[0] + B * w[1] + C * w[2] + D * w[3];
}

void NPatch::create(const cVec3& P1, const cVec3& N1, const cVec3& P2, const cVec3& N2, const cVec3& P3,
                    const cVec3& N3) {
    B003 = P1;
    B300 = P2;
    B030 = P3;
    B102 = GetNPMid(P1, P2, N1);
    B201 = GetNPMid(P2, P1, N2);
    B012 = GetNPMid(P1, P3, N1);
    B021 = GetNPMid(P3, P1, N3);
    B120 = GetNPMid(P3, P2, N3);
    B210 = GetNPMid(P2, P3, N2);
    // This equals E + (E - V) / 2, with E the mean of the six edge points and V the mean of the
    // corners; the weights 6/4 - 3/6 add up to 1.
    B111 = (B102 + B201 + B012 + B021 + B120 + B210) / 4 - (P1 + P2 + P3) / 6;
}

cVec3 NPatch::get(float u, float v) const {
    const float w = 1 - u - v;
    return B300 * (u * u * u) + B030 * (v * v * v) + B003 * (w * w * w) + B210 * (3 * u * u * v) +
           B201 * (3 * u * u * w) + B120 * (3 * u * v * v) + B021 * (3 * v * v * w) + B012 * (3 * v * w * w) +
           B102 * (3 * u * w * w) + B111 * (6 * u * v * w);
}

cVec3 NPatch::getL(float u, float v) const { return B300 * u + B030 * v + B003 * (1 - u - v); }

void TestBezier() {}
