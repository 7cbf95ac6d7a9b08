// The voxel tool's draw hook: the raw mesh placed before anything is drawn, the transpose line
// while its second end is being placed; and the box the tool shows.
#include "MC/picking/VoxelPickHooks.h"
#include "MC/sculpt/VoxelSculptToolState.h"
#include "MC/tool/VoxelFrameStepHooks.h"
#include "MC/tool/VoxelSculptTool.h"
#include "ui/tools/ToolHooks.h"
#include "tests/framework/render/RecordedGeometry.h"
#include "tests/framework/render/RenderFixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using S = VoxelSculptToolState;

// Sets the tool to the point where the first end of the transpose line is fixed and the second
// still follows the pointer. The second end starts at (9, 9, 9), which differs from the pick (1,
// 2, 3), so a test can tell whether DrawMesh took the pick.
class VoxelToolDraw : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        S::Activated = true;
        S::CurrentMode = 16;
        S::TransposeStage = 1;
        S::TransposePt1 = comms::cVec3(0, 0, 0);
        S::TransposePt2 = comms::cVec3(9, 9, 9);
        // The hook points into this fixture, so TearDown has to clear it before the object is
        // gone.
        VoxelPickHooks::PickPoint = &pick;
    }
    void TearDown() override {
        S::Activated = false;
        S::CurrentMode = 0;
        S::TransposeStage = 0;
        S::TRN_MODE = 0;
        VoxelPickHooks::PickPoint = nullptr;
        RenderFixture::TearDown();
    }
    // The world-line draws in red that join the two ends.
    int RedLines() const {
        using Colored = comms::cVertex::PositionColored;
        const unsigned red = comms::cRenderUI::ToColorWord(comms::cColor(1, 0, 0, 1));
        int n = 0;
        for (const auto* d : DrawsOf(*device)) {
            const auto v = VerticesOf<Colored>(*d);
            // Vertices are read in pairs, one per line, and `i + 1` keeps a lone last vertex from
            // being read past the end. The ends can be compared exactly because the points are
            // expected to be drawn unchanged.
            for (std::size_t i = 0; i + 1 < v.size(); i += 2)
                if (v[i].Color == red && v[i].Pos == S::TransposePt1 && v[i + 1].Pos == pick) ++n;
        }
        return n;
    }
    comms::cVec3 pick = comms::cVec3(1, 2, 3);
    VoxelSculptTool tool;
};

TEST_F(VoxelToolDraw, TransposeLineFollowsThePick) {
    tool.DrawMesh();
    EXPECT_EQ(S::TransposePt2, pick);
    EXPECT_EQ(RedLines(), 1);
}

// The two conditions are tried one by one: TRN_MODE is set back to 0 before activation is switched
// off. A second end still at (9, 9, 9) means that the pick was not taken.
TEST_F(VoxelToolDraw, NothingInTheCustomTransposeOrBeforeActivation) {
    S::TRN_MODE = 3;
    tool.DrawMesh();
    EXPECT_EQ(S::TransposePt2, comms::cVec3(9, 9, 9));
    S::TRN_MODE = 0;
    S::Activated = false;
    tool.DrawMesh();
    EXPECT_EQ(S::TransposePt2, comms::cVec3(9, 9, 9));
    EXPECT_EQ(RedLines(), 0);
}

TEST_F(VoxelToolDraw, TheRawMeshIsPlacedBeforeTheTransposeLineAndOnlyOnceActivated) {
    // Static, because the hook's lambda captures nothing; they are set again below since they keep
    // their values between runs of the test.
    static int placed;
    static int linesWhenPlaced;
    static std::function<int()> lines;
    placed = 0;
    lines = [this] { return RedLines(); };
    VoxelFrameStepHooks::PreRenderRawMesh = [] {
        ++placed;
        linesWhenPlaced = lines();
    };
    tool.DrawMesh();
    EXPECT_EQ(placed, 1);
    // The hook counted the lines at the moment it ran. None then and one afterwards proves that
    // the mesh is placed before the line is drawn.
    EXPECT_EQ(linesWhenPlaced, 0);
    EXPECT_EQ(RedLines(), 1);
    S::Activated = false;
    tool.DrawMesh();
    EXPECT_EQ(placed, 1);
    VoxelFrameStepHooks::PreRenderRawMesh = nullptr;
}

// Without a hook, or with one that returns false, the box is zero at both ends. The last check
// reuses `box`, which held (4, 5, 6), so the earlier answer must not linger.
TEST(VoxelToolBox, TheVisibleBoxIsTheSceneMeshsBox) {
    VoxelSculptTool tool;
    ToolBox none = tool.GetVisibleAABB();
    EXPECT_EQ(none.Min, comms::cVec3::Zero);
    EXPECT_EQ(none.Max, comms::cVec3::Zero);
    ToolRegistryHooks::SceneMeshBox = [](comms::cVec3& min, comms::cVec3& max) {
        min = comms::cVec3(-1, -2, -3);
        max = comms::cVec3(4, 5, 6);
        return true;
    };
    ToolBox box = tool.GetVisibleAABB();
    EXPECT_EQ(box.Min, comms::cVec3(-1, -2, -3));
    EXPECT_EQ(box.Max, comms::cVec3(4, 5, 6));
    ToolRegistryHooks::SceneMeshBox = [](comms::cVec3&, comms::cVec3&) { return false; };  // an empty mesh
    box = tool.GetVisibleAABB();
    EXPECT_EQ(box.Max, comms::cVec3::Zero);
    ToolRegistryHooks::SceneMeshBox = nullptr;
}

}  // namespace
