/// `comms::cRotation`, a rotation by an angle in degrees about a unit axis, with a point carried
/// along and a lazily built matrix. Code that changes `axis` or `angle` directly clears
/// `axisMatrixValid`; one object is not read from several threads before its cache is filled.
#pragma once

#include "framework/core/cMat3.h"

namespace comms {

class cMat4;
class cAngles;
class cQuat;

class cRotation {
public:
    /// A point carried with the rotation; no operation here applies it.
    cVec3 origin = cVec3::Zero;
    /// Expected to be of unit length.
    cVec3 axis = cVec3::AxisZ;
    float angle = 0;
    /// Cache of cMat3::Rotation(axis, angle), filled by `ToMat3`.
    mutable cMat3 axisMatrix = cMat3::Identity;
    mutable bool axisMatrixValid = false;

    cRotation() = default;
    cRotation(const cVec3& Origin, const cVec3& Axis, float Angle) : origin(Origin), axis(Axis), angle(Angle) {}

    /// The cached matrix, built first when the cache is not valid.
    const cMat3& ToMat3() const;
    /// `ToMat3` in the upper-left 3 x 3, last row (0, 0, 0, 1); the origin is not applied.
    cMat4 ToMat4() const;
    cAngles ToAngles() const;
    /// (axis sin h, cos h) with h half the angle; the axis is not normalised.
    cQuat ToQuat() const;
    /// The axis times the angle in radians.
    cVec3 ToAngularVelocity() const { return axis * (angle * cMath::RadsPerDeg); }

    /// The angle into [0, 360]; whole turns leave the cache valid.
    void Normalize360();
    /// The angle into (-180, 180].
    void Normalize180();
};

} // namespace comms
