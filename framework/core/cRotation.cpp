/*
 * Converts an axis and angle to other rotation forms, using a lazily built matrix for all but the
 * quaternion, and wraps the angle.
 */
#include "framework/core/cRotation.h"

#include "framework/core/cAngles.h"
#include "framework/core/cMat4.h"
#include "framework/core/cQuat.h"

namespace comms {

const cMat3& cRotation::ToMat3() const {
    // Code that changes axis or angle must clear this flag, or the old matrix is returned.
    if (!axisMatrixValid) {
        axisMatrix.Rotation(axis, angle);
        axisMatrixValid = true;
    }
    return axisMatrix;
}

cMat4 cRotation::ToMat4() const { return cMat4(ToMat3()); }

cAngles cRotation::ToAngles() const { return ToMat3().ToAngles(); }

cQuat cRotation::ToQuat() const {
    const float h = angle * cMath::RadsPerDeg * 0.5f;
    const float s = std::sin(h);
    return cQuat(axis.x * s, axis.y * s, axis.z * s, std::cos(h));
}

void cRotation::Normalize360() {
    float a = angle - 360.0f * std::floor(angle / 360.0f);
    if (a > 360.0f) {
        a -= 360.0f;
    } else if (a < 0.0f) {
        a += 360.0f;
    }
    angle = a;
}

void cRotation::Normalize180() {
    // Wraps into one turn first: 270 stays 270 and then becomes -90, while exactly 180 is kept.
    float a = angle - 360.0f * std::floor(angle / 360.0f);
    if (a > 180.0f) {
        a -= 360.0f;
    } else if (a < -180.0f) {
        a += 360.0f;
    }
    angle = a;
}

} // namespace comms
