/// Curved patches through the corners of a face that meet the normals given at the corners:
/// `BezierPatch`, a bicubic patch over a quad evaluated at (u, v) in the unit square, and
/// `NPatch`, a cubic point-normal triangle evaluated at barycentric (u, v). Plain records, so
/// threads build and evaluate their own.
#pragma once

#include "framework/core/cVec3.h"

/// The inner control point of a curved edge from A towards B, at A with normal N: a third of
/// the edge (0.334 of it) from A, projected into the tangent plane at A.
comms::cVec3 GetNPMid(const comms::cVec3& A, const comms::cVec3& B, const comms::cVec3& N);
/// The two inner control points of the curved edge A -> B.
void Create2P(const comms::cVec3& A, const comms::cVec3& NA, const comms::cVec3& B, const comms::cVec3& NB,
              comms::cVec3& outA, comms::cVec3& outB);
/// Makes N perpendicular to D and of unit length, in place (zero vectors stay as they are).
void CorrectN(comms::cVec3& N, const comms::cVec3& D);

struct BezierPatch {
    /// The first corner; every control point is relative to it.
    comms::cVec3 Origin;
    /// Row k follows v, column l follows u.
    comms::cVec3 CP[4][4];

    /// From the corners at (u, v) = (0, 0), (1, 0), (0, 1), (1, 1) and their normals.
    void create(const comms::cVec3& P1, const comms::cVec3& N1, const comms::cVec3& P2, const comms::cVec3& N2,
                const comms::cVec3& P3, const comms::cVec3& N3, const comms::cVec3& P4, const comms::cVec3& N4);
    comms::cVec3 get(float u, float v) const;
    /// Replaces each of the four inner control points by the mean of its four grid neighbours.
    void Smooth();
};

struct BezierPatch2 {
    void create() {}
    /// The cubic Bezier point at t.
    static comms::cVec3 get1D(float t, const comms::cVec3& A, const comms::cVec3& B, const comms::cVec3& C,
                              const comms::cVec3& D);
};

struct NPatch {
    comms::cVec3 B300, B030, B003, B210, B201, B120, B021, B012, B102, B111;

    /// From the corners (first at (0, 0), second at (1, 0), third at (0, 1)) and their normals.
    void create(const comms::cVec3& P1, const comms::cVec3& N1, const comms::cVec3& P2, const comms::cVec3& N2,
                const comms::cVec3& P3, const comms::cVec3& N3);
    comms::cVec3 get(float u, float v) const;
    /// The flat triangle's point.
    comms::cVec3 getL(float u, float v) const;
};

/// Called every frame by the frame step; does nothing.
void TestBezier();
