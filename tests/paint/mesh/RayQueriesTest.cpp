// The ray-triangle test, the closest point of a triangle, and the paint mesh's ray and
// proximity queries on small grids of unit quads.
#include "tests/paint/mesh/MeshFixture.h"

#include "framework/core/TriangleQueries.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

using comms::cVec3;

namespace {

const cVec3 A(0, 0, 0), B(1, 0, 0), C(0, 1, 0);

TEST(RayTri, HitsMissesAndSignedDistance) {
    struct Case {
        const char* what;
        cVec3 origin, dir;
        bool hit;
        float t, u, v;
    };
    const Case cases[] = {
        {"inside, from above", cVec3(0.25f, 0.25f, 1), cVec3(0, 0, -1), true, 1, 0.25f, 0.25f},
        {"from below: both sides hit", cVec3(0.25f, 0.25f, -2), cVec3(0, 0, 1), true, 2, 0.25f, 0.25f},
        {"behind the origin: negative t", cVec3(0.25f, 0.25f, 3), cVec3(0, 0, 1), true, -3, 0.25f, 0.25f},
        {"exactly on the edge b-c", cVec3(0.5f, 0.5f, 1), cVec3(0, 0, -1), true, 1, 0.5f, 0.5f},
        {"within the 0.001 slack", cVec3(-0.0005f, 0.5f, 1), cVec3(0, 0, -1), true, 1, -0.0005f, 0.5f},
        {"beyond the slack", cVec3(-0.01f, 0.5f, 1), cVec3(0, 0, -1), false, 0, 0, 0},
        {"outside the diagonal", cVec3(0.8f, 0.8f, 1), cVec3(0, 0, -1), false, 0, 0, 0},
        {"parallel to the plane", cVec3(0.2f, 0.2f, 1), cVec3(1, 0, 0), false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        float u = 0, v = 0;
        const float t = RayTri(c.origin, c.dir, A, B, C, u, v);
        if (!c.hit) {
            EXPECT_EQ(t, FLT_MAX) << c.what;
            continue;
        }
        EXPECT_NEAR(t, c.t, 1e-5f) << c.what;
        EXPECT_NEAR(u, c.u, 1e-5f) << c.what;
        EXPECT_NEAR(v, c.v, 1e-5f) << c.what;
    }
    float u = 0, v = 0;
    EXPECT_EQ(RayTri(cVec3(0, 0, 1), cVec3(0, 0, -1), A, B, B, u, v), FLT_MAX) << "degenerate triangle";
}

TEST(RayTri, SharedEdgeOfAQuadHitsBothTriangles) {
    // The quad (0,0)-(1,0)-(1,1)-(0,1) as its fan; the ray runs down the diagonal they share.
    const cVec3 c0(0, 0, 0), c1(1, 0, 0), c2(1, 1, 0), c3(0, 1, 0);
    for (float k : {0.1f, 0.37f, 0.5f, 0.93f}) {
        float u = 0, v = 0;
        EXPECT_NEAR(RayTri(cVec3(k, k, 2), cVec3(0, 0, -1), c0, c1, c2, u, v), 2, 1e-5f) << k;
        EXPECT_NEAR(RayTri(cVec3(k, k, 2), cVec3(0, 0, -1), c0, c2, c3, u, v), 2, 1e-5f) << k;
    }
}

TEST(RayTri, StaysPreciseFarFromTheWorldOrigin) {
    const cVec3 shift(100000, -250000, 70000);
    float u = 0, v = 0;
    const float t = RayTri(cVec3(0.3f, 0.2f, 5) + shift, cVec3(0, 0, -1), A + shift, B + shift, C + shift, u, v);
    EXPECT_NEAR(t, 5, 0.02f);
    EXPECT_NEAR(u, 0.3f, 0.02f);
    EXPECT_NEAR(v, 0.2f, 0.02f);
}

TEST(GetNearestPointToTriangle, EveryRegionAroundTheTriangle) {
    struct Case {
        const char* what;
        cVec3 p, expected;
    };
    const Case cases[] = {
        {"above the inside", cVec3(0.2f, 0.3f, 4), cVec3(0.2f, 0.3f, 0)},
        {"beyond edge a-b", cVec3(0.5f, -2, 1), cVec3(0.5f, 0, 0)},
        {"beyond edge a-c", cVec3(-3, 0.4f, 0), cVec3(0, 0.4f, 0)},
        {"beyond the diagonal", cVec3(1, 1, 0), cVec3(0.5f, 0.5f, 0)},
        {"past corner a", cVec3(-1, -1, 2), A},
        {"past corner b", cVec3(3, -0.5f, 0), B},
        {"past corner c", cVec3(-0.5f, 3, 0), C},
    };
    for (const Case& c : cases) {
        const cVec3 q = GetNearestPointToTriangle(c.p, A, B, C);
        EXPECT_LT(cVec3::Distance(q, c.expected), 1e-5f) << c.what;
    }
    // A degenerate triangle still gives a point of it.
    const cVec3 q = GetNearestPointToTriangle(cVec3(0.5f, 1, 0), A, B, B);
    EXPECT_LT(cVec3::Distance(q, cVec3(0.5f, 0, 0)), 1e-5f);
}

// A 2 x 2 grid of unit quads at z = 0, facing +z, with its cells built.
class RayQueries : public ::testing::Test {
protected:
    void SetUp() override {
        meshtest::BuildGrid(m, 2, 2, 0);
        m.PutFacesInCells();
    }
    PolyMesh m;
};

TEST_F(RayQueries, PickPolyTellsLeavingFromEnteringHitsAndGivesFaceCoordinates) {
    cVec3 pos;
    Vector2D local{0, 0}, tex{0, 0};
    cVec3 normal;
    // Down onto the front of face 0: an entering hit, taken only when asked for.
    EXPECT_EQ(m.PickPoly(cVec3(0.75f, 0.25f, 1), cVec3(0, 0, -1), pos, 0, &local, &tex, &normal, false), 0);
    ASSERT_EQ(m.PickPoly(cVec3(0.75f, 0.25f, 1), cVec3(0, 0, -1), pos, 0, &local, &tex, &normal, true), -1);
    EXPECT_LT(cVec3::Distance(pos, cVec3(0.75f, 0.25f, 0)), 1e-5f);
    EXPECT_NEAR(local.x, 0.75f, 1e-5f) << "first triangle: s = u + v";
    EXPECT_NEAR(local.y, 0.25f, 1e-5f);
    EXPECT_NEAR(tex.x, 0.375f, 1e-5f);
    EXPECT_NEAR(tex.y, 0.125f, 1e-5f);
    EXPECT_LT(cVec3::Distance(normal, cVec3(0, 0, 1)), 1e-5f) << "corner normals blended, not normalised";
    // From below the ray leaves through the front; the later triangle gives t = u + v.
    ASSERT_EQ(m.PickPoly(cVec3(0.25f, 0.75f, -1), cVec3(0, 0, 1), pos, 0, &local, nullptr, nullptr, false), 1);
    EXPECT_NEAR(local.x, 0.25f, 1e-5f);
    EXPECT_NEAR(local.y, 0.75f, 1e-5f);
    EXPECT_EQ(m.PickPoly(cVec3(0.25f, 0.75f, -1), cVec3(0, 0, 1), pos, 99, nullptr, nullptr, nullptr, true), 0)
        << "a face past the list";
}

TEST_F(RayQueries, FarthestScanStopsAtTheFirstEnteringSurface) {
    // A second sheet at z = -1 facing +z: seen from above both are entered, from below both are
    // left. Looking up from z = -2, the sheet at -1 is left first, then z = 0.
    PolyMesh two;
    meshtest::BuildGrid(two, 1, 1, 0);
    for (int i = 0; i < 4; ++i) two.AddVertexPos(cVec3(float(i & 1), float(i >> 1), -1));
    // A reversed copy (facing -z) at z = 0.5 closes the window for the farthest search.
    for (int i = 0; i < 4; ++i) two.AddVertexPos(cVec3(float(i & 1), float(i >> 1), 0.5f));
    const auto addQuad = [&](unsigned face, const int (&v)[4]) {
        for (int k = 0; k <= 4; ++k) {
            VertexUV c{};
            c.PosIndex = v[k % 4];
            c.NormalIndex = 0;
            two.AddFaceVertex(face, two.AddVertexUV(&c));
        }
        two.Faces[int(face)].Visible = true;
        two.FinalizeFace(face);
    };
    addQuad(1, {4, 5, 7, 6});  // z = -1, counter-clockwise from +z: front +z
    addQuad(2, {8, 10, 11, 9});  // z = 0.5, front -z
    DynArray<int, 15> list;
    for (int f = 0; f < 3; ++f) list.Add(f);
    cVec3 pos;
    unsigned face = 77;
    ASSERT_TRUE(two.ScanRayInArray(cVec3(0.5f, 0.5f, -2), cVec3(0, 0, 1), pos, face, nullptr, list, true, nullptr, nullptr,
                                   100, 100, 100));
    EXPECT_EQ(face, 0u) << "z = 0 is the farthest leaving surface before z = 0.5 is entered";
    EXPECT_NEAR(pos.z, 0, 1e-5f);
    // Without the entering sheet the window stays open, but only up to f3 ahead.
    list.Del(2, 1);
    ASSERT_TRUE(two.ScanRayInArray(cVec3(0.5f, 0.5f, -2), cVec3(0, 0, 1), pos, face, nullptr, list, true, nullptr,
                                   nullptr, 100, 100, 1.5f));
    EXPECT_EQ(face, 1u) << "z = 0 lies 2 ahead, beyond f3";
    // The nearest mode measures the distance whatever the side.
    ASSERT_TRUE(two.ScanRayInArray(cVec3(0.5f, 0.5f, -2), cVec3(0, 0, 1), pos, face, nullptr, list, false, nullptr,
                                   nullptr, 100, 0, 0));
    EXPECT_EQ(face, 1u);
    EXPECT_FALSE(two.ScanRayInArray(cVec3(0.5f, 0.5f, -2), cVec3(0, 0, 1), pos, face, nullptr, list, false, nullptr,
                                    nullptr, 0.5f, 0, 0))
        << "nothing closer than f1";
}

TEST_F(RayQueries, PutPointOnSurfaceLandsOnTheFaceBelowThroughTheCells) {
    unsigned face = 1234;
    Vector2D local{0, 0};
    const cVec3 p = m.PutPointOnSurface(cVec3(1.25f, 0.5f, 1), cVec3(0, 0, -3), face, &local, false, false, false);
    EXPECT_LT(cVec3::Distance(p, cVec3(1.25f, 0.5f, 0)), 1e-5f);
    EXPECT_EQ(face, 1u);
    EXPECT_NEAR(local.x, 0.25f, 1e-5f);
    EXPECT_NEAR(local.y, 0.5f, 1e-5f);
    // The line counts both ways: a point below the surface comes up onto it.
    face = 1234;
    const cVec3 up = m.PutPointOnSurface(cVec3(0.5f, 1.5f, -2), cVec3(0, 0, -1), face, nullptr, false, false, false);
    EXPECT_LT(cVec3::Distance(up, cVec3(0.5f, 1.5f, 0)), 1e-5f);
    EXPECT_EQ(face, 2u);
    // Off the mesh: point and face unchanged.
    face = 1234;
    const cVec3 off = m.PutPointOnSurface(cVec3(5, 5, 1), cVec3(0, 0, -1), face, nullptr, false, false, false);
    EXPECT_EQ(off.x, 5);
    EXPECT_EQ(off.z, 1);
    EXPECT_EQ(face, 1234u);
}

TEST_F(RayQueries, PutPointOnSurfaceThroughTheFaceGridTakesLeavingHits) {
    m.CreateOcScan();
    ASSERT_TRUE(m.OcScanner.Valid());
    // Along the faces' normal the surface is left: found, from above and from below.
    for (float z : {1.0f, -2.0f}) {
        unsigned face = 1234;
        Vector2D local{0, 0};
        const cVec3 p = m.PutPointOnSurface(cVec3(1.25f, 0.5f, z), cVec3(0, 0, 2), face, &local, false, false, false);
        EXPECT_LT(cVec3::Distance(p, cVec3(1.25f, 0.5f, 0)), 1e-5f) << z;
        EXPECT_EQ(face, 1u) << z;
        EXPECT_NEAR(local.x, 0.25f, 1e-5f) << z;
    }
    // Against the normal the grid path sees only entering hits, which it does not take; the
    // cell walk (asked to skip the grid) takes them.
    unsigned face = 1234;
    m.PutPointOnSurface(cVec3(1.25f, 0.5f, 1), cVec3(0, 0, -1), face, nullptr, false, false, false);
    EXPECT_EQ(face, 1234u);
    m.PutPointOnSurface(cVec3(1.25f, 0.5f, 1), cVec3(0, 0, -1), face, nullptr, false, true, false);
    EXPECT_EQ(face, 1u);
    m.ClearOcScan();
    EXPECT_FALSE(m.OcScanner.Valid());
}

TEST_F(RayQueries, PutPointOnSurfaceSkipsHiddenFaces) {
    m.Faces[1].Visible = false;
    unsigned face = 1234;
    const cVec3 p = m.PutPointOnSurface(cVec3(1.25f, 0.5f, 1), cVec3(0, 0, -1), face, nullptr, false, false, false);
    EXPECT_EQ(face, 1234u);
    EXPECT_EQ(p.z, 1);
}

TEST_F(RayQueries, ScanRayWalksEveryCell) {
    unsigned face = 1234;
    Vector2D local{0, 0};
    const cVec3 p = m.ScanRay(cVec3(0.5f, 1.5f, 3), cVec3(0, 0, -1), face, &local);
    EXPECT_LT(cVec3::Distance(p, cVec3(0.5f, 1.5f, 0)), 1e-5f);
    EXPECT_EQ(face, 2u);
    face = 1234;
    EXPECT_EQ(m.ScanRay(cVec3(9, 9, 3), cVec3(0, 0, -1), face, nullptr).x, 9);
    EXPECT_EQ(face, 1234u);
}

TEST_F(RayQueries, ClosestPointOnTheVisibleFaces) {
    cVec3 p(1.5f, 2.75f, 2);
    EXPECT_NEAR(m.FindClosestPointOnMesh(p), std::sqrt(4 + 0.75f * 0.75f), 1e-5f);
    EXPECT_LT(cVec3::Distance(p, cVec3(1.5f, 2, 0)), 1e-5f) << "on the border of face 3";
    for (int f = 0; f < m.Faces.NValues; ++f) m.Faces[f].Visible = false;
    cVec3 q(1, 1, 1);
    EXPECT_EQ(m.FindClosestPointOnMesh(q), FLT_MAX);
    EXPECT_EQ(q.z, 1) << "nothing near: the point stays";
}

TEST_F(RayQueries, FaceBoundSpheres) {
    float x = 0, y = 0, z = 0, r = 0;
    m.GetFaceBoundSphere(3, x, y, z, r);
    EXPECT_NEAR(x, 1.5f, 1e-6f);
    EXPECT_NEAR(y, 1.5f, 1e-6f);
    EXPECT_NEAR(r, std::sqrt(0.5f), 1e-6f);
    m.GetFaceBoundSphereUV(3, x, y, z, r);
    EXPECT_NEAR(x, 0.75f, 1e-6f);
    EXPECT_NEAR(z, 0, 1e-6f);
    EXPECT_NEAR(r, std::sqrt(0.125f), 1e-6f);
    // A triangle's first corner counts twice.
    PolyMesh tri;
    for (const cVec3& p : {cVec3(0, 0, 0), cVec3(3, 0, 0), cVec3(0, 3, 0)}) tri.AddVertexPos(p);
    for (int k = 0; k <= 3; ++k) {
        VertexUV c{};
        c.PosIndex = k % 3;
        tri.AddFaceVertex(0, tri.AddVertexUV(&c));
    }
    tri.GetFaceBoundSphere(0, x, y, z, r);
    EXPECT_NEAR(x, 0.75f, 1e-6f);
    EXPECT_NEAR(y, 0.75f, 1e-6f);
}

} // namespace
