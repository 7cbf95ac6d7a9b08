// The carve mode's point correction: the stroke point is scanned onto the volume's surface
// along the last pen normal and put on the deepest plane of the footprint (the shallowest with
// the inverted action); a miss keeps the point, other modes leave it, the previous normal stays.
#include "SelectionFixture.h"

#include "MC/tool/VoxelSculptTool.h"

using comms::cVec3;

namespace {

class CarvePoint : public seltest::SelectionScene {
protected:
    void SetUp() override {
        SelectionScene::SetUp();
        VoxelSculptTool::CurrentMode = 4;
        SurfaceModificatorState::PrevN = cVec3(1, 2, 3);
    }
    void TearDown() override {
        VoxelSculptTool::CurrentMode = 0;
        VoxelSculptTool::InvertAtoolAction[4] = false;
        SurfaceModificatorState::PrevN = cVec3::Zero;
        SelectionScene::TearDown();
    }
};

} // namespace

TEST_F(CarvePoint, TheStrokePointLandsOnTheChosenPlaneUnderTheSurfaceHit) {
    for (const bool inverted : {false, true}) {
        SCOPED_TRACE(inverted ? "shallowest plane" : "deepest plane");
        VoxelSculptTool::InvertAtoolAction[4] = inverted;
        SurfaceModificatorState::LastNormal = cVec3(0, 0, -1);
        cVec3 p(32, 32, 70);
        m_VoxelSculptTool.CorrectPointOnSurfacePos(p);
        const cVec3 n = SurfaceModificatorState::LastNormal;
        // Ctrl is up: the plain action takes the deepest plane unless the mode is inverted.
        const float offset = v->PlaneOffsets[inverted ? 1 : 0];
        // The pen normal is unit only as closely as its fast normalising makes it.
        EXPECT_NEAR(cVec3::Dot(n, p) + offset, 0, 0.02);
        EXPECT_NEAR(p.x, 32, 0.5f);
        EXPECT_NEAR(p.y, 32, 0.5f);
        EXPECT_NEAR(p.z, 51.5f, 1.5f);
        EXPECT_EQ(SurfaceModificatorState::PrevN, cVec3(1, 2, 3));
    }
    EXPECT_NE(v->PlaneOffsets[0], v->PlaneOffsets[1]);
}

TEST_F(CarvePoint, AMissKeepsThePointAndOnlyPutsItOnTheLastPlane) {
    SurfaceModificatorState::LastNormal = cVec3(0, 0, -1);
    v->PlaneOffsets[0] = -5;
    cVec3 p(100, 100, 100);
    m_VoxelSculptTool.CorrectPointOnSurfacePos(p);
    EXPECT_EQ(p, cVec3(100, 100, -5));
}

TEST_F(CarvePoint, OtherModesAndNoCurrentVolumeLeaveThePoint) {
    SurfaceModificatorState::LastNormal = cVec3(0, 0, -1);
    cVec3 p(32, 32, 70);
    VoxelSculptTool::CurrentMode = 3;
    m_VoxelSculptTool.CorrectPointOnSurfacePos(p);
    EXPECT_EQ(p, cVec3(32, 32, 70));
    VoxelSculptTool::CurrentMode = 4;
    CurVObj = nullptr;
    m_VoxelSculptTool.CorrectPointOnSurfacePos(p);
    EXPECT_EQ(p, cVec3(32, 32, 70));
}
