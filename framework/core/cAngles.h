/// `comms::cAngles`, Euler angles in degrees about X, then Y, then Z (the matrix is
/// cMat3::RotationXYZ(x, y, z)): for something looking along its forward vector, x is the pitch
/// (up positive) and y the yaw. The editable rotation of transforms.
#pragma once

#include "framework/core/cVec3.h"

namespace comms {

class cMat3;
class cMat4;
class cQuat;
class cStr;

class cAngles {
public:
    float x, y, z;

    /// Leaves the angles unset, as for a plain float.
    cAngles() = default;
    constexpr cAngles(float X, float Y, float Z) : x(X), y(Y), z(Z) {}

    // By name: indexing past `x` through its address is undefined, and optimisers act on that.
    float& operator[](int i) { return i == 0 ? x : i == 1 ? y : z; }
    float operator[](int i) const { return i == 0 ? x : i == 1 ? y : z; }
    bool operator==(const cAngles& a) const { return x == a.x && y == a.y && z == a.z; }
    bool operator!=(const cAngles& a) const { return !(*this == a); }

    cMat3 ToMat3() const;
    /// `ToMat3` in the upper-left 3 x 3 of an otherwise identity matrix.
    cMat4 ToMat4() const;
    cQuat ToQuat() const;
    cVec3 ToForward() const;
    /// Forward, right and up of `ToMat3`; null pointers are skipped.
    void ToVectors(cVec3* forward, cVec3* right, cVec3* up) const;

    /// Each angle into [0, 360).
    void Normalize360();
    /// Each angle into (-180, 180].
    void Normalize180();
    /// Normalises both to (-180, 180] and moves `to` (by up to 180 outside that range) so that
    /// to - from lies in (-180, 180] per angle: interpolating then turns the short way.
    static void EnsureShortestPath(cAngles* from, cAngles* to);

    /// The three angles printed with `precision` decimals, separated by " ".
    cStr ToString(int precision) const;

    static const cAngles Zero;
};

inline constexpr cAngles cAngles::Zero(0, 0, 0);

} // namespace comms
