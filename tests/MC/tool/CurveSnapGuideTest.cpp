// The plane the curve modes show where the next point snaps onto the symmetry plane: its axis
// from the highest bit of the symmetry mask, turned (not moved) with the active tool's guides.
#include "tests/MC/tool/VoxelToolFixture.h"

#include "MC/tool/CurveSnapGuide.h"
#include "MC/tool/GuideDrawingHooks.h"

#include <vector>

namespace {

struct Plane {
    bool onlyDirtyRect;
    comms::cVec3 centre, normal;
    float size;
};

// The DrawPlane hook stores its arguments here instead of drawing, and the tests read them back in
// call order.
std::vector<Plane>& Drawn() {
    static std::vector<Plane> planes;
    return planes;
}

class CurveSnapGuide : public VoxelToolScene {
protected:
    void SetUp() override {
        VoxelToolScene::SetUp();
        Drawn().clear();
        GuideDrawingHooks::DrawPlane = [](bool dirty, comms::cVec3 c, comms::cVec3 n, float s) {
            Drawn().push_back({dirty, c, n, s});
        };
        // A negative index means the tool is not registered yet. Remembering whether this fixture
        // installed it lets TearDown remove just what was added here and leave alone a tool that
        // was there before.
        installed = BasicTool::Tools.find(&m_VoxelSculptTool) < 0;
        if (installed) BasicTool::InstallTool(&m_VoxelSculptTool, "VOX_SCULPT_TOOL");
        // Read before Activate(), since afterwards the answer would be true whatever the state had
        // been, and TearDown would not know whether to switch the tool off.
        wasActive = m_VoxelSculptTool.IsActive();
        m_VoxelSculptTool.Activate();
        // A radius of 10 makes the expected plane size 1.3 * 10 = 13. TearDown sets it to 5 again.
        PenFrameState::PenRadius = 10;
    }
    void TearDown() override {
        CurVObj = nullptr;  // a test's own volume is gone by now, and leaving the tool reads the scene
        if (!wasActive) m_VoxelSculptTool.DeActivate();
        if (installed) BasicTool::Tools.Del(BasicTool::Tools.find(&m_VoxelSculptTool), 1);
        GuideDrawingHooks::DrawPlane = nullptr;
        PenFrameState::SymmetryMask = 0;
        PenFrameState::PenRadius = 5;
        VoxelToolScene::TearDown();
    }
    bool installed = false, wasActive = false;
};

// Mixed masks show that the highest bit wins: 3 is 1 + 2 and gives y, 5 is 1 + 4 and gives z, and
// 7 gives z as well. A lowest-bit rule would give x for all three.
TEST_F(CurveSnapGuide, TheHighestSymmetryBitGivesTheAxis) {
    const comms::cVec3 p(1, 2, 3);
    const struct {
        int mask;
        comms::cVec3 normal;
    } rows[] = {{1, comms::cVec3::AxisX}, {2, comms::cVec3::AxisY}, {3, comms::cVec3::AxisY},
                {4, comms::cVec3::AxisZ}, {5, comms::cVec3::AxisZ}, {7, comms::cVec3::AxisZ}};
    for (const auto& row : rows) {
        Drawn().clear();
        PenFrameState::SymmetryMask = row.mask;
        DrawCurveSnapPlane(p);
        ASSERT_EQ(Drawn().size(), 1u) << row.mask;
        const Plane& plane = Drawn()[0];
        EXPECT_FALSE(plane.onlyDirtyRect) << row.mask;
        EXPECT_EQ(plane.centre, p) << row.mask;
        EXPECT_EQ(plane.normal, row.normal) << row.mask;
        EXPECT_FLOAT_EQ(plane.size, 13) << row.mask << ": 1.3 pen radii";
    }
    // With no bit set there is no axis to choose, so the call must return without reaching the
    // DrawPlane hook.
    PenFrameState::SymmetryMask = 0;
    Drawn().clear();
    DrawCurveSnapPlane(p);
    EXPECT_TRUE(Drawn().empty()) << "no symmetry, no plane";
}

TEST_F(CurveSnapGuide, TheAxisTurnsWithTheCurrentVolumeButIsNotMoved) {
    VolumeObject turned;
    turned.Transform = comms::cMat4().RotationZ(90);
    // Element 12 is the x translation. Were the axis transformed as a point, the 40 would be added
    // to its x and the normal would lean far towards x instead of turning a quarter.
    turned.Transform.m[12] = 40;  // a shift of the volume must not tilt the normal
    CurVObj = &turned;
    PenFrameState::SymmetryMask = 1;
    DrawCurveSnapPlane(comms::cVec3::Zero);
    PenFrameState::SymmetryMask = 4;
    DrawCurveSnapPlane(comms::cVec3::Zero);
    ASSERT_EQ(Drawn().size(), 2u);
    const comms::cVec3 x = Drawn()[0].normal, z = Drawn()[1].normal;
    EXPECT_NEAR(x.x, 0, 1e-5f) << "the x axis turned a quarter about z";
    // The sign is left out because a quarter turn may take x to +y or -y depending on the
    // direction of rotation, and either normal describes the same plane.
    EXPECT_NEAR(std::fabs(x.y), 1, 1e-5f);
    EXPECT_NEAR(x.z, 0, 1e-5f);
    EXPECT_NEAR(z.x, 0, 1e-5f);
    EXPECT_NEAR(z.y, 0, 1e-5f);
    EXPECT_NEAR(z.z, 1, 1e-5f) << "the z axis stays under a turn about z";
}

}  // namespace
