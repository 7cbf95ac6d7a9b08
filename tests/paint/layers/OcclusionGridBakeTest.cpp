// The bake on faces that keep their paint in point grids: the light by the wall, the smoothing
// pass over the diagonals, and the undo step that takes back every entry the bake made.
#include "OcclusionFixture.h"

#include "tests/paint/mesh/MeshFixture.h"

namespace {

class OcclusionGridBake : public OcclusionScene {
protected:
    static constexpr int kN = 8;
    void SetUp() override {
        OcclusionScene::SetUp();
        if (IsSkipped()) return;
        PMS.GetLayer(1);
        PMS.CurrLayer = 1;
    }
    static unsigned GreyAt(int face, int x, int y) {
        const OneFaceLayer* l = PMS.GetSomeLayer(face, 1, false);
        return l != nullptr ? l->Points[x + y * kN].Color & 0xFF : 0xDEADu;
    }
};

TEST_F(OcclusionGridBake, PointsByTheWallAreDarkerAndEveryPointGetsAnOpaqueGrey) {
    GridL(kN);
    tool.CalcOcclusion(16, kSphere, 0);
    const OneFaceLayer* floor = PMS.GetSomeLayer(kFloor, 1, false);
    ASSERT_NE(floor, nullptr);
    ASSERT_NE(PMS.GetSomeLayer(kWall, 1, false), nullptr);
    for (int i = 0; i < kN * kN; ++i) {
        const OneLayerPoint& p = floor->Points[i];
        EXPECT_EQ(p.Color, (p.Color & 0xFF) * 0x10101u) << i << ": grey, no specular";
        EXPECT_EQ(p.Opacity, 1.0f) << i;
    }
    // Column 0 of the floor runs along the wall.
    EXPECT_LT(GreyAt(kFloor, 0, 4) + 30, GreyAt(kFloor, 6, 4));
    unsigned brightest = 0;
    for (int face : {kFloor, kWall})
        for (int i = 0; i < kN * kN; ++i) brightest = std::max(brightest, GreyAt(face, i % kN, i / kN));
    EXPECT_EQ(brightest, 255u);
}

TEST_F(OcclusionGridBake, ASmoothingPassSumsTheDiagonalsTwoPointsAway) {
    GridL(kN);
    PMS.Faces[kWall].Visible = false;  // the floor alone is lit evenly
    tool.CalcOcclusion(16, kSphere, 1);
    // Four diagonals inside, two along a border, one at a corner: the sums are not averaged.
    const struct {
        int x, y;
        unsigned grey;
    } cases[] = {{4, 4, 255}, {2, 5, 255}, {0, 4, 127}, {4, 7, 127}, {0, 0, 63}, {7, 7, 63}, {1, 6, 63}};
    for (const auto& c : cases) EXPECT_EQ(GreyAt(kFloor, c.x, c.y), c.grey) << c.x << " " << c.y;
}

TEST_F(OcclusionGridBake, UndoTakesBackTheEntriesMadeOnNeighboursToo) {
    // Two grid faces side by side; the second is hidden, so only the smoothing of the first,
    // reaching across the border, gives it an entry of the layer.
    meshtest::BuildGrid(PMS, 2, 1, kN);
    for (int i = 0; i < PMS.Verts.NValues; ++i) {
        PMS.Verts[i].x *= kN;
        PMS.Verts[i].y *= kN;
    }
    for (int face : {0, 1}) {
        PMS.Faces[face].RTIdx = -1;
        for (int i = 0; i < kN * kN; ++i)
            PMS.Faces[face].Points[i].Pos = comms::cVec3(float(face * kN + i % kN) + 0.5f, float(i / kN) + 0.5f, 0);
    }
    PMS.Faces[1].Visible = false;
    const std::vector<int> before0 = FaceIDs(0), before1 = FaceIDs(1);
    const int level = UndoMaster::UndoLevel;
    tool.CalcOcclusion(4, kSphere, 1);
    ASSERT_NE(PMS.GetSomeLayer(0, 1, false), nullptr);
    ASSERT_NE(PMS.GetSomeLayer(1, 1, false), nullptr) << "the neighbour was reached";
    EXPECT_EQ(UndoMaster::UndoLevel, level + 1) << "grid faces only: one step";
    UndoMaster::Undo();
    EXPECT_EQ(FaceIDs(0), before0);
    EXPECT_EQ(FaceIDs(1), before1);
}

} // namespace
