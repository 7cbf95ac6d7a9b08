// The transforms of a render-queue entry between a volume copy's voxel space and world space.
#include "MC/volume/VORenderQueue.h"
#include "framework/core/cVec3.h"

#include <gtest/gtest.h>

namespace {

using comms::cMat4;
using comms::cVec3;

// The two matrices are stored as given and never checked against each other, so a test can pass a
// pair that are not inverses. Both pointers stay null, so only the matrix part of an entry can be
// tested this way.
VORenderQueue Entry(const cMat4& m, const cMat4& inverse) { return VORenderQueue{nullptr, nullptr, m, inverse}; }

// With nothing but a diagonal and a translation, each result can be checked by hand: x becomes 2x
// + 10, y becomes 3y + 20 and z becomes 4z + 30.
cMat4 Affine() {
    cMat4 m = cMat4::Identity;
    m.m[0] = 2;   // x scaled by 2
    m.m[5] = 3;   // y by 3
    m.m[10] = 4;  // z by 4
    m.m[12] = 10;
    m.m[13] = 20;
    m.m[14] = 30;
    return m;
}

TEST(RenderQueueTransform, PointsUseTheLastRowAsTranslation) {
    cMat4 inverse;
    ASSERT_TRUE(cMat4::Invert(Affine(), &inverse));
    const VORenderQueue e = Entry(Affine(), inverse);
    cVec3 p(1, 1, 1);
    e.TransformPt(p);
    EXPECT_FLOAT_EQ(p.x, 12);
    EXPECT_FLOAT_EQ(p.y, 23);
    EXPECT_FLOAT_EQ(p.z, 34);
    // The forward result is fed straight back, so this also shows that the inverse removes the
    // translation before the scale: (12 - 10) / 2 = 1.
    e.TransformPtInv(p);
    EXPECT_FLOAT_EQ(p.x, 1);
    EXPECT_FLOAT_EQ(p.y, 1);
    EXPECT_FLOAT_EQ(p.z, 1);
}

TEST(RenderQueueTransform, PointIsDividedByWOnlyWhenWDiffersFromOne) {
    cMat4 projective = cMat4::Identity;
    projective.m[3] = 1;  // w = x + 1
    const VORenderQueue e = Entry(projective, cMat4::Identity);
    // Here w = 1 + 1 = 2, so all three coordinates are halved: (1, 4, 6) becomes (0.5, 2, 3).
    cVec3 p(1, 4, 6);
    e.TransformPt(p);
    EXPECT_FLOAT_EQ(p.x, 0.5f);
    EXPECT_FLOAT_EQ(p.y, 2);
    EXPECT_FLOAT_EQ(p.z, 3);
    cVec3 atZero(0, 4, 6);  // w is exactly 1 here: no division
    e.TransformPt(atZero);
    EXPECT_FLOAT_EQ(atZero.y, 4);
}

TEST(RenderQueueTransform, NormalsAreNormalisedAndZeroStaysZero) {
    cMat4 inverse;
    ASSERT_TRUE(cMat4::Invert(Affine(), &inverse));
    cMat4 flatten = cMat4::Identity;
    // This matrix is singular, so no inverse can be computed for it. The table passes it in both
    // places to reach the zero-length result in each direction.
    flatten.m[0] = 0;  // maps the x axis to zero
    // In the mixed case the inverse scales (2, 0, 4) by 1/2 and 1/4 to (1, 0, 1), which normalises
    // to 0.7071 on x and z. The translation must not enter a normal.
    const struct {
        const char* what;
        bool inverse;
        cMat4 m, inv;
        cVec3 in, out;
    } cases[] = {
        {"forward", false, Affine(), inverse, cVec3(0, 5, 0), cVec3(0, 1, 0)},
        {"inverse", true, Affine(), inverse, cVec3(0, 0, 8), cVec3(0, 0, 1)},
        {"inverse mixes", true, Affine(), inverse, cVec3(2, 0, 4), cVec3(0.7071068f, 0, 0.7071068f)},
        {"forward to zero", false, flatten, flatten, cVec3(3, 0, 0), cVec3(0, 0, 0)},
        {"inverse to zero", true, flatten, flatten, cVec3(3, 0, 0), cVec3(0, 0, 0)},
    };
    for (const auto& c : cases) {
        const VORenderQueue e = Entry(c.m, c.inv);
        cVec3 n = c.in;
        if (c.inverse) {
            e.TransformNrmInv(n);
        } else {
            e.TransformNrm(n);
        }
        // The tolerance is wider than float rounding, which leaves room for an approximate
        // normalisation.
        EXPECT_NEAR(n.x, c.out.x, 2e-3) << c.what;
        EXPECT_NEAR(n.y, c.out.y, 2e-3) << c.what;
        EXPECT_NEAR(n.z, c.out.z, 2e-3) << c.what;
    }
}

TEST(RenderQueueTransform, ScalarsTakeTheSumOfTheDiagonal) {
    cMat4 inverse;
    ASSERT_TRUE(cMat4::Invert(Affine(), &inverse));
    // The factor is the plain sum of the three diagonal elements, not their mean, so even the
    // identity triples a value. The affine inverse gives 12 * (1/2 + 1/3 + 1/4) = 13.
    const struct {
        const char* what;
        cMat4 m, inv;
        bool inverse;
        float in, out;
    } cases[] = {
        {"identity", cMat4::Identity, cMat4::Identity, false, 1, 3},
        {"identity inverse", cMat4::Identity, cMat4::Identity, true, 2, 6},
        {"affine", Affine(), inverse, false, 1, 9},                         // 2 + 3 + 4
        {"affine inverse", Affine(), inverse, true, 12, 12 * (0.5f + 1.0f / 3 + 0.25f)},
    };
    for (const auto& c : cases) {
        const VORenderQueue e = Entry(c.m, c.inv);
        float s = c.in;
        if (c.inverse) {
            e.TransformScalarInv(s);
        } else {
            e.TransformScalar(s);
        }
        EXPECT_FLOAT_EQ(s, c.out) << c.what;
    }
}

} // namespace
