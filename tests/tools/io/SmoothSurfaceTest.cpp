#include "tools/io/SmoothSurface.h"

#include "tests/tools/io/SamplingFixture.h"

#include <gtest/gtest.h>

#include <vector>

using comms::cVec3;
using iotest::ExpectVec;

namespace {

// The scene mesh as a 2 x 2 grid of unit quads with 4 x 4 texels; emptied afterwards.
struct SceneGrid : ::testing::Test {
    void SetUp() override { meshtest::BuildGrid(PMS, 2, 2, 4); }
    void TearDown() override { PMS.Clear(true); }
    std::vector<cVec3> Positions() {
        std::vector<cVec3> p;
        for (int i = 0; i < PMS.Verts.NValues; ++i) p.emplace_back(PMS.Verts[i].x, PMS.Verts[i].y, PMS.Verts[i].z);
        return p;
    }
};

TEST_F(SceneGrid, SmoothedNormalsReplaceTheVertexByTheMeanOfItsNeighbours) {
    std::vector<cVec3> pos = Positions();
    pos[4].z = 1;  // the centre vertex raised: its own height does not tilt its normal
    std::vector<cVec3> n(size_t(PMS.Normals.NValues), cVec3::Zero);
    CalcNormals(pos.data(), n.data());
    ExpectVec(n[4], cVec3(0, 0, 1));
    // The edge vertex (1, 0) sees the raised centre among its neighbours: it tilts away from it.
    EXPECT_LT(n[1].y, 0);
    EXPECT_NEAR(n[1].Length(), 1, 1e-5f);
}

TEST_F(SceneGrid, TexelsReceiveTheirHeightAboveThePatchThroughThePositions) {
    for (int f = 0; f < 4; ++f) iotest::PlaceOnQuad(PMS, f, f % 2, f / 2, 0.25f);
    // Face 3 becomes a triangle: it is left alone.
    PMS.FaceVerts.del(3u, -1);
    for (unsigned c : {4u, 5u, 8u, 4u}) PMS.FaceVerts.add(3u, c);
    iotest::EditPoints(PMS, 3, [](SurfPoint3D& p, int, int) { p.Opacity = 7; });
    std::vector<cVec3> pos = Positions();
    CreateInterpolatedPositions(pos.data());
    for (int f = 0; f < 3; ++f)
        iotest::EditPoints(PMS, f, [](SurfPoint3D& p, int, int) { EXPECT_NEAR(p.Opacity, 0.25f, 1e-4f); });
    iotest::EditPoints(PMS, 3, [](SurfPoint3D& p, int, int) { EXPECT_EQ(p.Opacity, 7); });
}

} // namespace
