/*
 * Checks 4x4 transforms, projections, cube face views and inversion, along with the vector
 * functions that apply a matrix to points and normals. Points are row vectors with the translation
 * in row 3, so A * B applies A first, and a point is divided by w after the product. View space
 * looks along -Z; perspective depth runs from -1 to 1, while orthographic depth runs from 0 to 1.
 * The cube face tests depend on the static RenderTypeHook, which their fixture clears after each
 * test.
 */
#include "framework/core/cMat4.h"

#include "ClassEngine/containers/cList.h"
#include "framework/core/cBounds.h"

#include "MathTestHelpers.h"

#include <gtest/gtest.h>

using comms::cMat3;
using comms::cMat4;
using comms::cVec2;
using comms::cVec3;

namespace {

cMat4 Translate(float x, float y, float z) { return cMat4().Translation(x, y, z); }
cMat4 Scale(float s) { return cMat4().Scaling(s); }

// The normalised depth of a view-space point after the divide by w.
float Depth(const cMat4& projection, float z) { return Transformed(cVec3(0, 0, z), projection).z; }

TEST(cMat4, ProductsApplyTheLeftMatrixFirst) {
    EXPECT_EQ(Transformed(cVec3(1, 2, 3), Translate(10, 20, 30)), cVec3(11, 22, 33));
    // Scaling first gives (2, 4, 6) and then (3, 4, 6). In the reverse order below, the shift is
    // doubled too: (2, 2, 3) becomes (4, 4, 6).
    EXPECT_EQ(Transformed(cVec3(1, 2, 3), Scale(2) * Translate(1, 0, 0)), cVec3(3, 4, 6));
    EXPECT_EQ(Transformed(cVec3(1, 2, 3), Translate(1, 0, 0) * Scale(2)), cVec3(4, 4, 6));
    cMat4 m = Scale(2);
    // Mul multiplies on the right, so the new matrix takes effect after what m already does.
    m.Mul(Translate(1, 0, 0));
    EXPECT_EQ(m, Scale(2) * Translate(1, 0, 0));
    EXPECT_EQ(m.GetTranslation(), cVec3(1, 0, 0));
}

TEST(cMat4, ConstructorFormsAgree) {
    EXPECT_EQ(cMat4().Translation(cVec3(1, 2, 3)), Translate(1, 2, 3));
    EXPECT_EQ(cMat4().Translation(cVec2(1, 2)), Translate(1, 2, 0));
    EXPECT_EQ(cMat4().Translation(1, 2), Translate(1, 2, 0));
    EXPECT_EQ(cMat4().Scaling(cVec3(2, 3, 4)), cMat4().Scaling(2, 3, 4));
    EXPECT_EQ(cMat4().Scaling(cVec2(2, 3)), cMat4().Scaling(2, 3, 1));
    EXPECT_EQ(cMat4().Scaling(2, 3), cMat4().Scaling(2, 3, 1));
    // A uniform scale leaves the w element at 1; otherwise the divide by w would cancel it.
    EXPECT_EQ(cMat4().Scaling(2)(3, 3), 1);

    const cMat4 r = cMat4().RotationXYZ(10, 20, 30);
    EXPECT_EQ(r.ToMat3(), cMat3().RotationXYZ(10, 20, 30));
    EXPECT_EQ(r.GetRow(3), comms::cVec4(0, 0, 0, 1));
    EXPECT_EQ(r(0, 3), 0);
    EXPECT_EQ(r(2, 3), 0);
    EXPECT_EQ(cMat4().RotationX(40).ToMat3(), cMat3().RotationX(40));
    EXPECT_EQ(cMat4().Rotation(cVec3::AxisY, 40).ToMat3(), cMat3().Rotation(cVec3::AxisY, 40));
}

TEST(cMat4, PivotedTransformsKeepTheirCentre) {
    const cMat4 r = cMat4().RotationAt(cVec3(1, 0, 0), cVec3::AxisZ, 90);
    EXPECT_TRUE(Vec3Near(Transformed(cVec3(1, 0, 0), r), cVec3(1, 0, 0)));
    // The point is one unit along +X from the pivot, and a quarter turn about Z puts it one unit
    // along +Y from it, at (1, 1, 0).
    EXPECT_TRUE(Vec3Near(Transformed(cVec3(2, 0, 0), r), cVec3(1, 1, 0)));
    // The planar form turns about the Z axis through the given point.
    EXPECT_TRUE(MatNear(cMat4().RotationAt(cVec2(1, 0), 90), r, 0));

    const cMat4 s = cMat4().ScalingAt(cVec3(1, 2, 3), cVec3(2, 3, 4));
    EXPECT_TRUE(Vec3Near(Transformed(cVec3(1, 2, 3), s), cVec3(1, 2, 3)));
    // The offset from the centre is (1, 1, 1); scaled it is (2, 3, 4), and adding the centre gives
    // (3, 5, 7).
    EXPECT_TRUE(Vec3Near(Transformed(cVec3(2, 3, 4), s), cVec3(3, 5, 7)));
    EXPECT_EQ(cMat4().ScalingAt(cVec3(1, 2, 3), 2, 3, 4), s);
    EXPECT_EQ(cMat4().ScalingAt(cVec3(1, 2, 3), 2), cMat4().ScalingAt(cVec3(1, 2, 3), cVec3(2, 2, 2)));

    // The planar forms scale about (cx, cy, 0) and leave z alone.
    const cMat4 p = cMat4().ScalingAt(1, 2, 3, 4);
    // The offset (1, 1) becomes (3, 4), which lands at (4, 6), and z stays 5.
    EXPECT_TRUE(Vec3Near(Transformed(cVec3(2, 3, 5), p), cVec3(4, 6, 5)));
    EXPECT_EQ(cMat4().ScalingAt(cVec2(1, 2), cVec2(3, 4)), p);
    EXPECT_EQ(cMat4().ScalingAt(cVec2(1, 2), 3, 4), p);
    const cMat4 u = cMat4().ScalingAt(1, 2, 3);
    EXPECT_EQ(u, cMat4().ScalingAt(1, 2, 3, 3));
    EXPECT_EQ(cMat4().ScalingAt(cVec2(1, 2), 3), u);
}

TEST(cMat4, PerspectiveDepthRunsFromMinusOneToOne) {
    const cMat4 p = cMat4().Perspective(90, 1, 1, 100);
    EXPECT_NEAR(Depth(p, -1), -1, 1e-6f);
    EXPECT_NEAR(Depth(p, -100), 1, 1e-5f);
    // With this element at 0, the w of a point comes from its depth alone, which makes distant
    // things smaller.
    EXPECT_EQ(p(3, 3), 0);
    EXPECT_TRUE(Vec3Near(Transformed(cVec3(1, 1, -1), p), cVec3(1, 1, -1), 1e-6f)) << "90 degrees reach the corner";
    const cMat4 wide = cMat4().Perspective(60, 2, 0.5f, 50);
    // The angle is the full vertical one, so half of it gives the height. At depth 3 the upper
    // edge is at 3 * t, and the aspect of 2 puts the right edge twice as far out.
    const float t = std::tan(30 * comms::cMath::RadsPerDeg);
    EXPECT_NEAR(Transformed(cVec3(2 * t * 3, t * 3, -3), wide).x, 1, 1e-5f);
    EXPECT_NEAR(Transformed(cVec3(2 * t * 3, t * 3, -3), wide).y, 1, 1e-5f);

    const cMat4 inf = cMat4().PerspectiveInf(90, 1, 1);
    EXPECT_NEAR(Depth(inf, -1), -1, 1e-6f);
    // Without a far plane the depth levels off near 0.999 and so stays below 1 however distant the
    // point is.
    EXPECT_NEAR(Depth(inf, -1e7f), 0.999f, 1e-5f);
    EXPECT_LT(Depth(inf, -1e7f), 1);
}

TEST(cMat4, OrthographicDepthRunsFromZeroToOne) {
    const cMat4 o = cMat4().Ortho(-1, 1, -1, 1, 1, 100);
    EXPECT_NEAR(Depth(o, -1), 0, 1e-6f);
    EXPECT_NEAR(Depth(o, -100), 1, 1e-6f);
    // The arguments are left, right, bottom, top, near and far: the lower left near corner maps to
    // (-1, -1, 0) and the opposite far corner to (1, 1, 1).
    const cMat4 a = cMat4().Ortho(0, 4, 0, 2, 1, 3);
    EXPECT_TRUE(Vec3Near(Transformed(cVec3(0, 0, -1), a), cVec3(-1, -1, 0)));
    EXPECT_TRUE(Vec3Near(Transformed(cVec3(4, 2, -3), a), cVec3(1, 1, 1)));
    // With four arguments they are width, height, near and far, centred on the axis, so x reaches
    // 4 and y reaches 1 on either side.
    const cMat4 c = cMat4().Ortho(8, 2, 2, 6);
    EXPECT_TRUE(Vec3Near(Transformed(cVec3(4, 1, -2), c), cVec3(1, 1, 0)));
    EXPECT_TRUE(Vec3Near(Transformed(cVec3(-4, -1, -6), c), cVec3(-1, -1, 1)));

    // A box seen from +Z: its near face (maximum z) at depth 0.
    const comms::cBounds box(cVec3(0, 0, -10), cVec3(4, 2, -1));
    const cMat4 b = cMat4().Ortho(box);
    EXPECT_TRUE(Vec3Near(Transformed(cVec3(0, 0, -1), b), cVec3(-1, -1, 0)));
    EXPECT_TRUE(Vec3Near(Transformed(cVec3(4, 2, -10), b), cVec3(1, 1, 1)));
}

TEST(cMat4, LookAtPutsTheTargetInTheMiddle) {
    const cVec3 eye(3, 4, 5), at(1, 1, 1);
    const cMat4 vp = cMat4().LookAtViewProjection(eye, at, 60, 1.5f, 0.1f, 100);
    const cVec3 c = Transformed(at, vp);
    EXPECT_NEAR(c.x, 0, 1e-5f);
    EXPECT_NEAR(c.y, 0, 1e-5f);
    // The target lies between the near and far planes, so its depth must be strictly inside the
    // range.
    EXPECT_GT(c.z, -1);
    EXPECT_LT(c.z, 1);
    // Seen from +Z, +X is to the right and +Y up.
    const cMat4 front = cMat4().LookAtViewProjection(cVec3(0, 0, 5), cVec3::Zero, 90, 1, 1, 10);
    EXPECT_GT(Transformed(cVec3(1, 0, 0), front).x, 0);
    EXPECT_GT(Transformed(cVec3(0, 1, 0), front).y, 0);
    // The eye is at z = 5 and the near plane 1 in front of it, so z = 4 gets the nearest depth,
    // -1.
    EXPECT_NEAR(Transformed(cVec3(0, 0, 4), front).z, -1, 1e-5f);
}

// Fixture for the cube face views. Its helpers project points placed around an off-origin centre,
// so each test only has to list the direction and up vector it expects for a face.
class cMat4Cube : public ::testing::Test {
protected:
    // The hook is static, so a value left set would carry over into tests that run later.
    void TearDown() override { cMat4::RenderTypeHook = nullptr; }
    // The screen position and depth of center + offset seen by face `face`.
    static cVec3 Seen(int face, const cVec3& offset) {
        // A centre away from the origin exposes a view matrix that forgets to subtract it.
        const cVec3 center(5, -2, 3);
        return Transformed(center + offset, cMat4().CubeViewProjection(center, face, 100));
    }
    // Checks that face `face` looks along `forward` with `up` toward the top of its image.
    static void ExpectFace(int face, const cVec3& forward, const cVec3& up) {
        // A point straight ahead must fall in the middle of the image. It is 2 units away, so
        // adding an up vector of length 1 moves it to 1 / 2 = 0.5 under a 90 degree view.
        const cVec3 middle = Seen(face, forward * 2);
        EXPECT_NEAR(middle.x, 0, 1e-5f) << "face " << face;
        EXPECT_NEAR(middle.y, 0, 1e-5f) << "face " << face;
        EXPECT_GT(middle.z, -1) << "face " << face;
        EXPECT_NEAR(Seen(face, forward * 2 + up).y, 0.5f, 1e-4f) << "face " << face;
    }
};

TEST_F(cMat4Cube, OpenGLFaces) {
    // The value the hook returns selects the set of face directions; 1 gives the OpenGL set.
    cMat4::RenderTypeHook = [] { return 1; };
    const cVec3 X = cVec3::AxisX, Y = cVec3::AxisY, Z = cVec3::AxisZ;
    ExpectFace(0, X, -Y);
    ExpectFace(1, -X, -Y);
    ExpectFace(2, Y, Z);
    ExpectFace(3, -Y, -Z);
    ExpectFace(4, Z, -Y);
    ExpectFace(5, -Z, -Y);
}

TEST_F(cMat4Cube, OtherBackEndFaces) {
    // With 2, each face looks the opposite way from the OpenGL set but keeps the same up vector.
    cMat4::RenderTypeHook = [] { return 2; };
    const cVec3 X = cVec3::AxisX, Y = cVec3::AxisY, Z = cVec3::AxisZ;
    ExpectFace(0, -X, -Y);
    ExpectFace(1, X, -Y);
    ExpectFace(2, -Y, Z);
    ExpectFace(3, Y, -Z);
    ExpectFace(4, -Z, -Y);
    ExpectFace(5, Z, -Y);
}

TEST_F(cMat4Cube, WithoutABackEndEveryFaceLooksAlongMinusZ) {
    for (int face = 0; face < 6; face++) ExpectFace(face, cVec3::AxisNegZ, cVec3::AxisY);
    cMat4::RenderTypeHook = [] { return 1; };
    // Face numbers outside 0 to 5 get this default view even when a back end is set.
    ExpectFace(6, cVec3::AxisNegZ, cVec3::AxisY);
    ExpectFace(-1, cVec3::AxisNegZ, cVec3::AxisY);
}

TEST(cMat4, InvertRejectsNearlySingularMatrices) {
    const cMat4 tiny = cMat4().Scaling(1e-5f);  // determinant 1e-15
    EXPECT_NEAR(tiny.Determinant(), 1e-15f, 1e-20f);
    cMat4 dst = Translate(1, 2, 3);
    // A refused inversion returns false and leaves the destination as it was.
    EXPECT_FALSE(cMat4::Invert(tiny, &dst));
    EXPECT_EQ(dst, Translate(1, 2, 3));
    EXPECT_TRUE(cMat4::Invert(cMat4().Scaling(1e-4f), &dst));
    EXPECT_TRUE(MatNear(dst, cMat4().Scaling(1e4f), 0.01f));
}

TEST(cMat4, InvertGeneralAndInPlace) {
    // One matrix is affine, one is a projection whose last column is not (0, 0, 0, 1), and one has
    // no special structure, so an inverse that handles only affine matrices fails.
    const cMat4 cases[] = {
        cMat4().RotationXYZ(10, 20, 30) * cMat4().Scaling(2, 0.5f, 3) * Translate(4, -5, 6),
        cMat4().Perspective(70, 1.3f, 0.5f, 80),
        cMat4(1, 2, 0, 1, 0, 1, 3, 0, 2, 0, 1, 1, 1, 1, 1, 2),
    };
    for (const cMat4& m : cases) {
        // The copy is both source and destination, while m stays intact for the products below.
        cMat4 inv = m;
        ASSERT_TRUE(cMat4::Invert(inv, &inv));
        EXPECT_TRUE(MatNear(m * inv, cMat4::Identity, 1e-5f));
        EXPECT_TRUE(MatNear(inv * m, cMat4::Identity, 1e-5f));
    }
    // Translation does not change volume, so only 2 * 3 * 4 = 24 remains.
    EXPECT_FLOAT_EQ((cMat4().Scaling(2, 3, 4) * Translate(7, 8, 9)).Determinant(), 24);
    EXPECT_FLOAT_EQ(cMat4(1, 2, 0, 1, 0, 1, 3, 0, 2, 0, 1, 1, 1, 1, 1, 2).Determinant(), 17);
}

TEST(cMat4, NormalMatrix) {
    EXPECT_TRUE(MatNear(Scale(2).ToNormalMatrix(), cMat3().Scaling(0.5f), 0));
    // A matrix that cannot be inverted gives the identity as its normal matrix.
    EXPECT_EQ(Scale(0).ToNormalMatrix(), cMat3::Identity);
    const cMat4 rt = cMat4().RotationXYZ(30, 40, 50) * Translate(1, 2, 3);
    EXPECT_TRUE(MatNear(rt.ToNormalMatrix(), rt.ToMat3(), 1e-6f)) << "a rotation is its own normal matrix";
    // Normals stay perpendicular to surfaces under non-uniform scale.
    const cMat4 s = cMat4().Scaling(1, 4, 1);
    // The tangent becomes (1, 4, 0) and the normal (1, -0.25, 0), so their dot product is 1 - 1 =
    // 0. Transforming the normal like the tangent would give 1 - 16.
    const cVec3 tangent = cVec3(1, 1, 0) * s.ToMat3();
    const cVec3 normal = cVec3(1, -1, 0) * s.ToNormalMatrix();
    EXPECT_NEAR(cVec3::Dot(tangent, normal), 0, 1e-6f);
    EXPECT_TRUE(QuatNear(rt.ToQuat(), rt.ToMat3().ToQuat(), 0));
}

TEST(cMat4, TransformCoordinateDividesOnlyWhenWIsNotOne) {
    cMat4 w2 = cMat4::Identity;
    w2(3, 3) = 2;
    EXPECT_EQ(Transformed(cVec3(2, 4, 6), w2), cVec3(1, 2, 3));
    const cMat4 p = cMat4().Perspective(90, 1, 1, 100);
    // At depth 4 the divide gives 2 / 4 and 3 / 4.
    const cVec3 q = Transformed(cVec3(2, 3, -4), p);
    EXPECT_FLOAT_EQ(q.x, 0.5f);
    EXPECT_FLOAT_EQ(q.y, 0.75f);

    cVec3 points[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    // A count of zero or less leaves the array alone.
    cVec3::TransformCoordinate(points, 0, Translate(1, 1, 1));
    cVec3::TransformCoordinate(points, -2, Translate(1, 1, 1));
    EXPECT_EQ(points[0], cVec3(1, 0, 0));
    cVec3::TransformCoordinate(points, 2, Translate(1, 1, 1));
    EXPECT_EQ(points[1], cVec3(1, 2, 1));
    EXPECT_EQ(points[2], cVec3(0, 0, 1)) << "only count vectors change";
}

TEST(cMat4, TransformNormalIgnoresTranslation) {
    const cMat4 m = cMat4().RotationZ(90) * Translate(10, 20, 30);
    cVec3 n[2] = {{1, 0, 0}, {0, 0, 2}};
    // Normals go through the rotation and scale part only, and keep whatever length that gives
    // them.
    cVec3::TransformNormal(n, 2, m);
    EXPECT_TRUE(Vec3Near(n[0], cVec3(0, 1, 0), 1e-6f));
    EXPECT_TRUE(Vec3Near(n[1], cVec3(0, 0, 2), 1e-6f)) << "not normalised";
}

TEST(cMat4, TransformsOfFrameworkLists) {
    comms::cList<cVec3> list;
    list.Add(cVec3(1, 2, 3), 1);
    list.Add(cVec3(0, 0, 1), 1);
    const cMat4 m = Scale(2) * Translate(1, 0, 0);
    // The list is transformed in place: (1, 2, 3) doubles to (2, 4, 6) and shifts to (3, 4, 6).
    cVec3::TransformCoordinate(&list, m);
    EXPECT_EQ(list[0], cVec3(3, 4, 6));
    EXPECT_EQ(list[1], cVec3(1, 0, 2));
    cVec3::TransformNormal(&list, m);
    // This starts from the values already changed above, so (3, 4, 6) is doubled again but not
    // shifted.
    EXPECT_EQ(list[0], cVec3(6, 8, 12));
    comms::cList<cVec3> empty;
    // An empty list is accepted and stays empty.
    cVec3::TransformCoordinate(&empty, m);
    EXPECT_EQ(empty.Count(), 0);
}

} // namespace
