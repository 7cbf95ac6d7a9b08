// The pen's tangent frame: its axes from the normal and the view's up axis, the pen rotation,
// mirrored copies, the texture view, and the pen shape's motion alignment, jitter and flips.
#include "paint/modificator/SurfaceModificator.h"

#include "framework/core/cMath.h"
#include "paint/brush/BasicPenShape.h"
#include "paint/brush/GeneralPen.h"
#include "paint/mesh/MeshPick.h"

#include <gtest/gtest.h>

#include <cmath>

using comms::cVec3;
using SM = SurfaceModificator;

namespace {

// Checks the tangent, normal and binormal that GetTNB builds from static pen state. The fixture
// sets a normal along z, an up axis along y and a motion along x, so expected axes can be read off
// by hand, and the tests change one influence after another. The last argument of GetTNB decides
// whether the current pen shape takes part. Random effects are checked by seeding the generator,
// repeating the draws in the test, and seeding again before the call.
constexpr float kPi = 3.14159265358979f;

// Compares by the length of the difference, so one tolerance covers the three components together.
void ExpectNear(const cVec3& a, const cVec3& b, const char* what) {
    EXPECT_NEAR((a - b).Length(), 0, 1e-5f) << what << ": (" << a.x << ", " << a.y << ", " << a.z << ")";
}

class PenFrame : public ::testing::Test {
protected:
    void SetUp() override {
        SM::LastNormal = cVec3(0, 0, 1);
        SM::UpDir = cVec3(0, 1, 0);
        SM::MovDir = cVec3(1, 0, 0);
        SM::SymmMul = cVec3(1, 1, 1);
        SM::InvB = false;
        SM::Pick = nullptr;
        SM::FullUVPaintMode = true;
        SM::RealPressure = 1;
        GeneralPen::PenRotation = 3 * kPi / 2;  // no turn: the tangent is the up axis
        GeneralPen::PenPressureType = 0;
        GeneralPen::CurrentShapePtr = nullptr;
    }
    void TearDown() override {
        // The shape and the pick that tests install are locals of the test body, so the static
        // pointers to them must not outlive it.
        GeneralPen::CurrentShapePtr = nullptr;
        GeneralPen::PenRotation = 0;
        SM::Pick = nullptr;
        SM::SymmMul = cVec3(1, 1, 1);
        SM::InvB = false;
    }
    cVec3 t, n, b;
};

TEST_F(PenFrame, TheFrameIsTheNormalTheUpAxisAndTheirCrossTurnedByThePenRotation) {
    SM::GetTNB(t, n, b, false);
    ExpectNear(n, cVec3(0, 0, 1), "normal");
    ExpectNear(t, cVec3(0, 1, 0), "tangent");
    // The binormal is the normal crossed with the tangent: (0, 0, 1) x (0, 1, 0) = (-1, 0, 0).
    ExpectNear(b, cVec3(-1, 0, 0), "binormal");

    GeneralPen::PenRotation = kPi;  // a quarter turn
    SM::GetTNB(t, n, b, false);
    // A turn by a gives t cos a - b sin a, so at a quarter turn the new tangent is -b = (1, 0, 0)
    // and the new binormal is the old tangent.
    ExpectNear(t, cVec3(1, 0, 0), "turned tangent");
    ExpectNear(b, cVec3(0, 1, 0), "turned binormal");
    EXPECT_NEAR(cVec3::Dot(t, b), 0, 1e-6f);
    EXPECT_NEAR(cVec3::Dot(t, n), 0, 1e-6f);
}

TEST_F(PenFrame, AMirroredCopyAndAFlippedBinormalReverseTheBinormal) {
    SM::SymmMul = cVec3(-1, 1, 1);
    SM::GetTNB(t, n, b, false);
    ExpectNear(b, cVec3(1, 0, 0), "one mirrored axis");
    // The sign follows the product of the three factors, and -1 * -1 * 1 leaves the binormal as it
    // was.
    SM::SymmMul = cVec3(-1, -1, 1);
    SM::GetTNB(t, n, b, false);
    ExpectNear(b, cVec3(-1, 0, 0), "two mirrored axes cancel");
    SM::SymmMul = cVec3(1, 1, 1);
    SM::InvB = true;
    // With the binormal flipped to (1, 0, 0), an unchanged turn would give the tangent (-1, 0, 0).
    // Reversing the turn as well keeps the tangent at (1, 0, 0) and leaves just the binormal
    // opposite to the plain case.
    GeneralPen::PenRotation = kPi;  // the turn goes the other way too
    SM::GetTNB(t, n, b, false);
    ExpectNear(t, cVec3(1, 0, 0), "inverted tangent");
    ExpectNear(b, cVec3(0, -1, 0), "inverted binormal");
}

TEST_F(PenFrame, DegenerateInputsFallBackToFixedAxes) {
    struct Case {
        const char* what;
        // An up axis parallel to the normal gives no tangent, so a fixed one is picked by the
        // normal's largest component. The length 2 in the first row also shows that the normal is
        // normalised.
        cVec3 last, up, normal, tangent;
    } cases[] = {
        {"up along the normal (z largest)", cVec3(0, 0, 2), cVec3(0, 0, 1), cVec3(0, 0, 1), cVec3(1, 0, 0)},
        {"up along the normal (y largest)", cVec3(0, 1, 0), cVec3(0, 1, 0), cVec3(0, 1, 0), cVec3(0, 0, -1)},
        {"up along the normal (x largest)", cVec3(1, 0, 0), cVec3(1, 0, 0), cVec3(1, 0, 0), cVec3(0, -1, 0)},
        {"no normal", cVec3(0, 0, 0), cVec3(0, 1, 0), cVec3(1, 0, 0), cVec3(0, 1, 0)},
    };
    for (const Case& c : cases) {
        SM::LastNormal = c.last;
        SM::UpDir = c.up;
        SM::GetTNB(t, n, b, false);
        ExpectNear(n, c.normal, c.what);
        ExpectNear(t, c.tangent, c.what);
    }
}

TEST_F(PenFrame, APickInTheTextureViewPaintsFacingTheScreen) {
    MeshPick pick{};
    pick.InUV = true;
    SM::Pick = &pick;
    // A surface normal along x would show in the result if the texture view still used it.
    SM::LastNormal = cVec3(1, 0, 0);
    SM::GetTNB(t, n, b, false);
    ExpectNear(n, cVec3(0, 0, -1), "normal");
    ExpectNear(t, cVec3(0, 1, 0), "tangent");
    SM::FullUVPaintMode = false;
    SM::GetTNB(t, n, b, false);
    ExpectNear(n, cVec3(1, 0, 0), "without texture-space painting");
}

TEST_F(PenFrame, TheShapeTurnsAlongTheMotionAndJittersAndFlipsFromTheSeed) {
    RadialPenShape shape;
    GeneralPen::CurrentShapePtr = &shape;
    shape.RotateAlongMotion = true;
    SM::GetTNB(t, n, b, false);
    ExpectNear(t, cVec3(0, 1, 0), "without the shape the up axis stays");
    SM::GetTNB(t, n, b, true);
    ExpectNear(t, cVec3(1, 0, 0), "along the motion");

    shape.RotateAlongMotion = false;
    shape.RotationAmplitude = 90;
    comms::cMath::Randomize(1234);
    SM::GetTNB(t, n, b, true);
    comms::cMath::Randomize(1234);
    // This repeats the draw the jitter makes, rounded to steps of 1 / 32768. The amplitude is the
    // full width of the range: k runs from 0 to 32768, so 90 gives -45 to 45 degrees, and k =
    // 24576 gives 22.5.
    const int k = int(std::lround(comms::cMath::Rand01() * 32768));
    const float a = 90.f * float(k - 16384) * kPi / 180 / 32768;
    ExpectNear(t, cVec3(0, 1, 0) * std::cos(a) - cVec3(-1, 0, 0) * std::sin(a), "jittered tangent");
    const cVec3 jittered = t;
    comms::cMath::Randomize(1234);
    SM::GetTNB(t, n, b, true);
    ExpectNear(t, jittered, "the same seed gives the same jitter");
    GeneralPen::PenPressureType = 6;
    SM::GetTNB(t, n, b, true);
    ExpectNear(t, cVec3(0, 1, 0), "the preview mode does not jitter");

    GeneralPen::PenPressureType = 0;
    // With no amplitude the flips have to use the first two draws after seeding, x before y. An
    // extra draw for the jitter would shift them.
    shape.RotationAmplitude = 0;
    shape.RandomFlipX = shape.RandomFlipY = true;
    for (unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        comms::cMath::Randomize(seed);
        const bool flipX = int(std::lround(comms::cMath::Rand01() * 32768)) < 16384;
        const bool flipY = int(std::lround(comms::cMath::Rand01() * 32768)) < 16384;
        comms::cMath::Randomize(seed);
        SM::GetTNB(t, n, b, true);
        // A flip in x negates the tangent alone and a flip in y the binormal alone, whose
        // unflipped value is (-1, 0, 0).
        ExpectNear(t, cVec3(0, flipX ? -1.f : 1.f, 0), "flip x");
        ExpectNear(b, cVec3(flipY ? 1.f : -1.f, 0, 0), "flip y");
    }
}

} // namespace
