// The pen's tangent frame at the step: the normal under the pen, an up axis turned by the pen
// rotation (and the pen shape's jitter and flips), mirrored on mirrored symmetry copies.
#include "paint/modificator/SurfaceModificator.h"

#include "framework/core/cMath.h"
#include "paint/brush/BasicPenShape.h"
#include "paint/brush/GeneralPen.h"
#include "paint/mesh/MeshPick.h"

#include <cmath>

using comms::cVec3;

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr int kPreviewMode = 6;

// One draw of the pen's random integers, 0 to 32768.
int RandomInt() { return int(std::lround(comms::cMath::Rand01() * 32768.0f)); }

cVec3 Normalised(cVec3 v) {
    const float l = v.Length();
    return l > 0 ? v / l : v;
}

// The up seed least aligned with n when the view's up axis lies along it.
cVec3 AxisAcross(const cVec3& n) {
    const float ax = std::fabs(n.x), ay = std::fabs(n.y), az = std::fabs(n.z);
    if (az >= ax && az >= ay) return cVec3(1, 0, 0);
    if (ay > ax && ay > az) return cVec3(0, 0, -1);
    return cVec3(0, -1, 0);
}

} // namespace

void SurfaceModificator::GetTNB(cVec3& tangent, cVec3& normal, cVec3& binormal, bool withShape) {
    cVec3 n, up;
    if (Pick != nullptr && Pick->InUV && FullUVPaintMode) {
        n = cVec3(0, 0, -1);
        up = cVec3(0, 1, 0);
    } else {
        n = LastNormal.LengthSq() == 0 ? cVec3(1, 0, 0) : LastNormal;
        n = Normalised(n);
        up = UpDir - n * cVec3::Dot(UpDir, n);
        if (up.Length() < 0.1f) up = AxisAcross(n);
    }
    const BasicPenShape* shape = dynamic_cast<BasicPenShape*>(GeneralPen::CurrentShapePtr);
    if (withShape && shape != nullptr && shape->RotateAlongMotion) up = Normalised(MovDir);
    up = Normalised(up - n * cVec3::Dot(up, n));
    cVec3 b = Normalised(cVec3::Cross(n, up));
    b *= SymmMul.x * SymmMul.y * SymmMul.z;
    float a = 3 * kPi / 2 - GeneralPen::PenRotation;
    if (InvB) {
        b = -b;
        a = -a;
    }
    if (withShape && shape != nullptr && shape->RotationAmplitude > 0 && GeneralPen::PenPressureType != kPreviewMode) {
        float amplitude = shape->RotationAmplitude;
        if (shape->RotationAmplitudeDependsOnPressure) amplitude *= RealPressure;
        const int k = RandomInt();
        a += amplitude * float(k - 16384) * kPi / 180 / 32768;
    }
    const float c = std::cos(a), s = std::sin(a);
    tangent = up * c - b * s;
    binormal = b * c + up * s;
    normal = n;
    if (withShape && shape != nullptr) {
        if (shape->RandomFlipX && RandomInt() < 16384) tangent = -tangent;
        if (shape->RandomFlipY && RandomInt() < 16384) binormal = -binormal;
    }
}
