// The depth check: the weights of points against a drawn surface, the nearest-wins rule with
// its tolerance, pixels outside the rectangle, and the paint mesh drawn into the buffer (faces
// larger than the rectangle included, faces off it skipped).
#include "framework/render/IRenderSystem.h"
#include "paint/brush/ZChecker.h"
#include "paint/brush/surface/VisibleSurfaceDepth.h"
#include "paint/mesh/PolyMesh.h"
#include "tests/paint/mesh/MeshFixture.h"

#include <gtest/gtest.h>

namespace {

using comms::cVec3;

// A 100 x 100 viewport looking along +z from z = -10: a point (x, y, z) lands on pixel
// ((x / (z + 10) + 1) 50, (1 - y / (z + 10)) 50) at depth z + 10.
class DepthCheck : public ::testing::Test {
protected:
    void SetUp() override {
        savedVP = InitVP;
        savedWVP = *IRS->GetWorldViewProjTM();
        InitVP = Rct{0, 0, 100, 100};
        comms::cMat4 m = comms::cMat4::Zero;
        m(0, 0) = m(1, 1) = 1;
        m(2, 3) = 1;
        m(3, 3) = 10;
        IRS->SetWorldViewProjTM(m);
    }
    void TearDown() override {
        InitVP = savedVP;
        IRS->SetWorldViewProjTM(savedWVP);
    }
    // A square wall at z (depth z + 10) that covers the whole view.
    static void Wall(ZChecker& z, float at) {
        const float s = 2 * (at + 10);
        z.DrawTriangle(cVec3(-s, -s, at), cVec3(s, -s, at), cVec3(-s, s, at));
        z.DrawTriangle(cVec3(s, s, at), cVec3(-s, s, at), cVec3(s, -s, at));
    }
    Rct savedVP{};
    comms::cMat4 savedWVP;
};

} // namespace

TEST_F(DepthCheck, WeightFallsWithTheDepthDifference) {
    ZChecker z;
    EXPECT_EQ(z.CheckPoint(cVec3(0, 0, 50)), 1) << "no buffer: every point counts";
    z.CreateZBuffer(Rct{20, 20, 60, 60});
    EXPECT_EQ(z.GetIDist(50, 50), 1e8f) << "nothing drawn yet";
    Wall(z, 0);
    struct Case {
        cVec3 P;
        float Weight;
    };
    for (const Case& c : {Case{cVec3(0, 0, 0), 1}, Case{cVec3(0, 0, 1.5f), 0.75f}, Case{cVec3(0, 0, -1.5f), 0.75f},
                          Case{cVec3(0, 0, 3), 0}, Case{cVec3(0, 0, -3), 0}, Case{cVec3(0, 0, 10), 0},
                          Case{cVec3(-9, -9, 0), 0} /* pixel (5, 95): outside, reads 0 */,
                          Case{cVec3(0, 0, -20), 0} /* behind the camera */})
        EXPECT_NEAR(z.CheckPoint(c.P), c.Weight, 1e-5f) << c.P.x << "," << c.P.y << "," << c.P.z;
    EXPECT_EQ(z.GetIDist(5, 95), 0) << "beyond the rectangle: Outside";
}

TEST_F(DepthCheck, NearestSurfaceWinsWithinTheTolerance) {
    ZChecker z;
    z.CreateZBuffer(Rct{0, 0, 10, 10});
    z.OnPoint(3, 3, 5, 0, 0);
    z.OnPoint(3, 3, 6, 0, 0);
    EXPECT_EQ(z.GetIDist(3, 3), 5);
    z.OnPoint(3, 3, 5.000005f, 0, 0);
    EXPECT_EQ(z.GetIDist(3, 3), 5.000005f) << "a surface within 0.00001 behind replaces the kept one";
    z.OnPoint(3, 3, 4, 0, 0);
    EXPECT_EQ(z.GetIDist(3, 3), 4);
    for (int x : {-1, 10}) z.OnPoint(x, 3, 1, 0, 0);
    EXPECT_EQ(z.GetIDist(0, 3), 1e8f);
    EXPECT_EQ(z.GetIDist(9, 3), 1e8f);
    ZChecker empty;
    empty.OnPoint(0, 0, 1, 0, 0);  // no buffer: nothing to write
    EXPECT_TRUE(empty.Data.empty());
    for (const Rct& r : {Rct{0, 0, 0, 10}, Rct{0, 0, 10, -5}, Rct{0, 0, 1e6f, 1e6f}}) {
        empty.CreateZBuffer(r);
        EXPECT_TRUE(empty.Data.empty()) << r.width << " x " << r.height;
        EXPECT_EQ(empty.CheckPoint(comms::cVec3(0, 0, 0)), 1);
    }
}

TEST_F(DepthCheck, PaintMeshFacesAreDrawnWhereTheyMeetTheRectangle) {
    PolyMesh mesh;
    // Face 0 spans x, y in 0..1 and face 1 x in 100..101 (grids of 2 x 2 points at z = 0).
    meshtest::BuildGrid(mesh, 2, 1, 2);
    for (int f = 0; f < 2; ++f)
        for (int k = 0; k < 4; ++k) mesh.Faces[f].Points[k].Pos -= cVec3(0.5f, 0.5f, 0);
    // Scale 40: face 0 covers pixels -50 .. 150, far beyond a small rectangle in the middle,
    // with all four of its corners outside it.
    mesh.Scale = 40;
    ZChecker z;
    z.CreateZBuffer(Rct{40, 40, 20, 20});
    RasterizeVisibleSurface(mesh, z, Rct{40, 40, 20, 20});
    EXPECT_FLOAT_EQ(z.GetIDist(50, 50), 10);
    EXPECT_FLOAT_EQ(z.GetIDist(41, 58), 10);
    EXPECT_NEAR(z.CheckPoint(cVec3(0, 0, 0)), 1, 1e-6f);
    // A hidden face behind it changes nothing; one moved in front wins.
    mesh.Faces[0].Visible = false;
    z.CreateZBuffer(Rct{40, 40, 20, 20});
    RasterizeVisibleSurface(mesh, z, Rct{40, 40, 20, 20});
    EXPECT_EQ(z.GetIDist(50, 50), 1e8f) << "the far face 1 is off the rectangle and face 0 is hidden";
}

TEST_F(DepthCheck, FacesWithoutGridAreFanned) {
    PolyMesh mesh;
    meshtest::BuildGrid(mesh, 1, 1, 0);
    for (int k = 0; k < mesh.Verts.NValues; ++k) {
        mesh.Verts[k].x -= 0.5f;
        mesh.Verts[k].y -= 0.5f;
        mesh.Verts[k].z = 0.25f;
    }
    mesh.Scale = 40;
    ZChecker z;
    z.CreateZBuffer(Rct{40, 40, 20, 20});
    RasterizeVisibleSurface(mesh, z, Rct{40, 40, 20, 20});
    EXPECT_FLOAT_EQ(z.GetIDist(45, 55), 20);
}
