// Placement of handle meshes along a segment and the ray picks of handles.
#include "tools/geometry/handles/HandlePicking.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "framework/meshes/cMeshConatainer.h"

using comms::cMat4;
using comms::cSeg;
using comms::cVec3;

namespace {

// Rows are four floats apart in `m.m`. Row 3 holds the translation; the fourth column is left out,
// so a test that cares about it checks it separately.
cVec3 Row(const cMat4& m, int r) { return cVec3(m.m[4 * r], m.m[4 * r + 1], m.m[4 * r + 2]); }

void ExpectNear(const cVec3& got, const cVec3& want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-5) << what;
    EXPECT_NEAR(got.y, want.y, 1e-5) << what;
    EXPECT_NEAR(got.z, want.z, 1e-5) << what;
}

cSeg RayFrom(cVec3 origin, cVec3 dir) {
    cSeg ray;
    ray.SetFromRay(origin, dir, 0.001f);
    return ray;
}

using Rec = comms::cVec<int, 3>;

} // namespace

TEST(GetLTransform, PlacesTheUnitMeshAlongTheSegment) {
    // `cross0`, `axis`, `cross2` and `origin` are the expected matrix rows 0 to 3. The upright
    // case starts at y = 0 and goes 0.5 of the way along 10 units, so its origin is (0, 5, 0). Its
    // axis row is as long as `length`, 2, not as the segment. In each case `width` times the
    // segment's length is 1 (0.1 * 10 or 0.25 * 4), which is the length of the expected cross
    // rows.
    struct Case {
        const char* what;
        cVec3 p1, p2;
        float along, width, length;
        int mode;
        cVec3 cross0, axis, cross2, origin;
    };
    const Case cases[] = {
        {"upright segment", cVec3(0, 0, 0), cVec3(0, 10, 0), 0.5f, 0.1f, 2, 0, cVec3(-1, 0, 0), cVec3(0, 2, 0),
         cVec3(0, 0, -1), cVec3(0, 5, 0)},
        // Along x the side against world X is zero: it comes from world Y instead.
        {"segment along x", cVec3(0, 0, 0), cVec3(4, 0, 0), 1, 0.25f, 1, 0, cVec3(0, -1, 0), cVec3(1, 0, 0),
         cVec3(0, 0, 1), cVec3(4, 0, 0)},
        // A negative length flips the mesh along the segment and exchanges the cross rows.
        {"negative length", cVec3(0, 0, 0), cVec3(0, 10, 0), 0, 0.1f, -2, 0, cVec3(0, 0, -1), cVec3(0, -2, 0),
         cVec3(-1, 0, 0), cVec3(0, 0, 0)},
        // Mode 2 turns the cross section a quarter turn about the axis.
        {"quarter turn", cVec3(0, 0, 0), cVec3(0, 10, 0), 0.5f, 0.1f, 2, 2, cVec3(0, 0, 1), cVec3(0, 2, 0),
         cVec3(-1, 0, 0), cVec3(0, 5, 0)},
    };
    for (const Case& c : cases) {
        cVec3 ref = cVec3::AxisX;
        // Only mode 2 gets the reference axis; the other modes must work with a null pointer.
        const cMat4 m = GetLTransform(c.p1, c.p2, c.along, c.width, c.length, c.mode, c.mode == 2 ? &ref : nullptr);
        ExpectNear(Row(m, 0), c.cross0, c.what);
        ExpectNear(Row(m, 1), c.axis, c.what);
        ExpectNear(Row(m, 2), c.cross2, c.what);
        ExpectNear(Row(m, 3), c.origin, c.what);
        EXPECT_EQ(m.m[15], 1) << c.what;
    }
}

TEST(GetLTransform, GivenDirectionAndCoincidentEnds) {
    // Neither unit length nor parallel to the segment, so row 1 shows both that the direction
    // replaces the segment's own and that it is not normalized.
    cVec3 dir(0, 0, 3);
    const cMat4 m = GetLTransform(cVec3(0, 0, 0), cVec3(0, 2, 0), 0, 0.5f, 1, 0, nullptr, &dir);
    ExpectNear(Row(m, 1), cVec3(0, 0, 3), "the given direction is used as it stands");
    const cMat4 same = GetLTransform(cVec3(1, 2, 3), cVec3(1, 2, 3), 0.5f, 1, 1, 0);
    for (float e : same.m) EXPECT_TRUE(std::isfinite(e)) << "coincident ends keep the matrix finite";
    ExpectNear(Row(same, 3), cVec3(1, 2, 3), "origin");
}

TEST(PickSphere, HitsOnlyWithinTheRadius) {
    // The ray passes 0.5 from the centre, between the two radii tried. The hit at 0.6 reports 10,
    // the distance to the closest approach; the sphere's surface would be met earlier, at about
    // 9.67.
    cSeg ray = RayFrom(cVec3(0.5f, 0, -10), cVec3(0, 0, 1));
    EXPECT_EQ(PickSphere(ray, cVec3(0, 0, 0), 0.4f), FLT_MAX);
    EXPECT_NEAR(PickSphere(ray, cVec3(0, 0, 0), 0.6f), 10, 1e-4) << "distance to the point nearest the centre";
    cSeg away = RayFrom(cVec3(0, 0, 10), cVec3(0, 0, 1));
    EXPECT_NEAR(PickSphere(away, cVec3(0, 0, 0), 1), -10, 1e-4) << "a sphere behind the origin is negative";
}

TEST(PickObject, HandleTypeSphereUsesThePlacedUnitCorner) {
    const cMat4 m = cMat4().Scaling(2) * cMat4().Translation(cVec3(5, 0, 0));
    // The unit corner (1, 1, 1) scaled by 2 lies 2 * sqrt(3), about 3.46, from the placed centre.
    // The translation must move the centre to x = 5 without adding to the radius. The two rays
    // pass 0.05 either side of that limit.
    const float r = 2 * std::sqrt(3.0f);
    cSeg inside = RayFrom(cVec3(5 + r - 0.05f, 0, -10), cVec3(0, 0, 1));
    cSeg outside = RayFrom(cVec3(5 + r + 0.05f, 0, -10), cVec3(0, 0, 1));
    EXPECT_NEAR(PickObject(inside, m, 3), 10, 1e-4);
    EXPECT_EQ(PickObject(outside, m, 3), FLT_MAX);
    EXPECT_NEAR(PickObject(inside, m, 99), 10, 1e-4) << "an unknown type is a sphere too";
}

TEST(PickObject, MeshPolygonsArePlacedFannedAndChecked) {
    comms::cMeshConatainer mesh;
    for (const cVec3& p : {cVec3(-1, -1, 0), cVec3(1, -1, 0), cVec3(1, 1, 0), cVec3(-1, 1, 0), cVec3(0, 0, -5)})
        mesh.Positions.Add(p);
    // A two-corner polygon at depth -5 would be nearer than the quad: it is ignored.
    mesh.Raw.Add(Rec(2, 0, 0));
    // These two are corner records, whose first number is a position index: both name position 4,
    // the point at depth -5. In the head records before and after them the same field is the
    // corner count.
    mesh.Raw.Add(Rec(4, -1, -1));
    mesh.Raw.Add(Rec(4, -1, -1));
    mesh.Raw.Add(Rec(4, 0, 0));
    for (int k : {0, 1, 2, 3}) mesh.Raw.Add(Rec(k, -1, -1));
    const cMat4 m = cMat4().Translation(cVec3(0, 0, 3));
    // The quad is placed at z = 3 and the rays start at z = -10, hence 13. The first ray crosses
    // the diagonal between corners 0 and 2, the second falls on the side of corner 3, the third
    // passes beyond x = 1.
    struct Case {
        cVec3 origin;
        float want;
    } cases[] = {{cVec3(0.5f, 0.5f, -10), 13}, {cVec3(-0.5f, 0.9f, -10), 13}, {cVec3(1.5f, 0, -10), FLT_MAX}};
    for (const Case& c : cases) {
        cSeg ray = RayFrom(c.origin, cVec3(0, 0, 1));
        const float t = PickObject(ray, mesh, m);
        if (c.want == FLT_MAX)
            EXPECT_EQ(t, FLT_MAX);
        else
            EXPECT_NEAR(t, c.want, 1e-4);
    }
    // A head record that claims more corners than the list holds ends the walk safely.
    mesh.Raw.Add(Rec(40, 0, 0));
    // Only this one record follows a head that claims 40, and its index 9 is beyond the five
    // positions. The quad found earlier must still be the answer.
    mesh.Raw.Add(Rec(9, -1, -1));
    cSeg ray = RayFrom(cVec3(0.5f, 0.5f, -10), cVec3(0, 0, 1));
    EXPECT_NEAR(PickObject(ray, mesh, m), 13, 1e-4);
}
