// The voxel tool's frame step: stroke points joined across the frames of one stroke, the motion
// test and the stroke context handed to the mode's operation.
#include "MC/sculpt/VoxelSculptToolState.h"
#include "MC/tool/StrokeContinuity.h"
#include "MC/tool/VoxelFrameStepHooks.h"
#include "MC/tool/VoxelSculptTool.h"
#include "MC/volume/VolumeObject.h"
#include "MC/volume/VoxTreeBranch.h"
#include "ui/tools/ModificatorState.h"
#include "ui/tools/PenFrameState.h"
#include "ui/widgets/Widgets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Frame = std::vector<float>;  // the x of each point

// Points are appended to whatever the list already holds, and only x differs between them, which
// is why Xs can stand for the whole list in comparisons.
void Fill(PenPointList& list, const Frame& xs) {
    for (float x : xs) {
        PenPoint p;
        p.Pos = comms::cVec3(x, 0, 0);
        list.Add(p);
    }
}

Frame Xs(const PenPointList& list) {
    Frame xs;
    for (int i = 0; i < list.NValues; ++i) xs.push_back(list[i].Pos.x);
    return xs;
}

TEST(StrokeContinuity, FramesOfOneStrokeJoin) {
    StrokeContinuity stroke;
    struct Step {
        Frame in;
        bool held;
        Frame out;
    };
    // The last point of a held frame opens the next: after 1, 2 the frame 3 becomes 2, 3, and 4, 5
    // becomes 3, 4, 5. The frame that releases the button is still joined, so 9 becomes 8, 9, but
    // 10 then starts alone.
    const Step steps[] = {
        {{1, 2}, true, {1, 2}},    {{3}, true, {2, 3}},       {{4, 5}, true, {3, 4, 5}},
        {{}, true, {5}},           {{6}, true, {5, 6}},       // an empty frame keeps the point
        {{}, false, {6}},          {{7, 8}, true, {7, 8}},    // release ends the stroke
        {{9}, false, {8, 9}},      {{10}, true, {10}},
    };
    for (const Step& s : steps) {
        PenPointList list;
        Fill(list, s.in);
        ASSERT_TRUE(stroke.Join(list, s.held));
        EXPECT_EQ(Xs(list), s.out);
        // A point is carried over exactly when the button is held, even if the frame itself
        // brought no points.
        EXPECT_EQ(stroke.Filled(), s.held);
    }
}

TEST(PenMotion, MovesOnMotionOrWhenGrowthIsNotMoveBased) {
    PenMotion motion;
    EXPECT_FALSE(motion.Moved(10, 10, 0, true));  // the first frame takes the position
    EXPECT_TRUE(motion.Moved(11, 10, 0, true));
    // The same position a second time is no motion: the call before has already stored 11, 10.
    EXPECT_FALSE(motion.Moved(11, 10, 0, true));
    // Types 4 to 6 count as moved with the pen at rest, while type 3 below does not. With the last
    // argument false even type 0 does.
    for (int type : {4, 5, 6}) EXPECT_TRUE(motion.Moved(11, 10, type, true));
    EXPECT_FALSE(motion.Moved(11, 10, 3, true));
    EXPECT_TRUE(motion.Moved(11, 10, 0, false));
}

// One entry per call of the mode's operation, so the number of entries tells how often it ran and
// the contents which points it received.
std::vector<Frame>& Seen() {
    static std::vector<Frame> seen;
    return seen;
}
// The points of coming frames. Each frame that builds its trajectory takes the first entry, so an
// entry left over shows that a frame was skipped before that step.
std::vector<Frame>& Script() {
    static std::vector<Frame> script;
    return script;
}
VoxelStrokeContext& LastContext() {
    static VoxelStrokeContext context;
    return context;
}

class VoxelFrameStep : public ::testing::Test {
protected:
    void SetUp() override {
        Seen().clear();
        Script().clear();
        using H = VoxelFrameStepHooks;
        H::ConstructTrajectory = [](PenPointList& points) {
            // An exhausted script adds no points, which lets a test run further frames without
            // preparing them.
            if (Script().empty()) return;
            Fill(points, Script().front());
            Script().erase(Script().begin());
        };
        H::PickValid = [] { return true; };
        H::RunModeOperation = [](int, const PenPointList& points, const VoxelStrokeContext& c) {
            Seen().push_back(Xs(points));
            LastContext() = c;
            // The value is spoiled on purpose, so a test can tell whether the frame restored the
            // pen settings afterwards.
            PenFrameState::SmoothDegree = 0.125f;  // the step puts pen values back
        };
        VoxelSculptToolState::CurrentMode = 0;
        // A scale other than 1 makes a missing conversion of the radius visible.
        volume.Scale = 2;
        CurVObj = &volume;
    }
    void TearDown() override {
        Widgets::lPressed = false;
        // Has to run while the volume is still current and the hooks are set, because a frame
        // without a volume is skipped and would not end the stroke.
        tool.Process();  // a frame with the button up ends any stroke
        // The volume is a member of the fixture and dies with it, so the global pointer must not
        // outlive the test.
        CurVObj = nullptr;
        VoxelFrameStepHooks::ConstructTrajectory = nullptr;
        VoxelFrameStepHooks::PickValid = nullptr;
        VoxelFrameStepHooks::RunModeOperation = nullptr;
        SurfaceModificatorState::Radius = 0;
    }
    VoxelSculptTool tool;
    VolumeObject volume;
};

TEST_F(VoxelFrameStep, TheOperationsSeeJoinedFrames) {
    Widgets::lPressed = true;
    SurfaceModificatorState::Radius = 8;
    Script() = {{1, 2}, {3}, {4, 5}};
    for (int i = 0; i < 3; ++i) tool.Process();
    EXPECT_EQ(Seen(), (std::vector<Frame>{{1, 2}, {2, 3}, {3, 4, 5}}));
    // The pen radius 8 divided by the volume's scale 2.
    EXPECT_FLOAT_EQ(LastContext().Radius, 4);  // in the volume's units
    // The operation hook left 0.125 here; reading 1 shows that the frame undid it.
    EXPECT_FLOAT_EQ(PenFrameState::SmoothDegree, 1);
}

TEST_F(VoxelFrameStep, NoVolumeNoPickOrButtonUpRunNothing) {
    Widgets::lPressed = true;
    CurVObj = nullptr;
    Script() = {{1}};
    tool.Process();
    // The entry is still in the script, so the trajectory hook was not called.
    EXPECT_EQ(Script().size(), 1u);  // the frame is skipped before the points are made
    CurVObj = &volume;
    VoxelFrameStepHooks::PickValid = [] { return false; };
    tool.Process();
    EXPECT_TRUE(Seen().empty());
    VoxelFrameStepHooks::PickValid = [] { return true; };
    Widgets::lPressed = false;
    Script() = {{2}};
    tool.Process();
    EXPECT_TRUE(Seen().empty());
    Widgets::lPressed = true;
    Script() = {{3}};
    tool.Process();  // the released button ended the stroke of 1 and 2
    // A stroke that had survived the released button would give 2, 3 here.
    EXPECT_EQ(Seen(), (std::vector<Frame>{{3}}));
}

TEST_F(VoxelFrameStep, TheActiveExtensionRunsEveryFrameAndBeforeTheOperation) {
    static std::vector<std::string> calls;
    calls.clear();
    // The three extension hooks are not covered by TearDown, hence the resets at the end of this
    // test.
    VoxelFrameStepHooks::ExtensionNeedGlobalIndexing = [] { return false; };
    VoxelFrameStepHooks::ExtensionProcess = [] { calls.push_back("process"); };
    VoxelFrameStepHooks::ExtensionOnDraw = [] { calls.push_back("draw"); };
    VoxelFrameStepHooks::RunModeOperation = [](int, const PenPointList&, const VoxelStrokeContext&) {
        calls.push_back("operation");
    };
    tool.Process();  // button up: no stroke
    Widgets::lPressed = true;
    Script() = {{1}};
    tool.Process();
    // The first process entry belongs to the frame with the button up. The second frame adds the
    // other three, with the extension ahead of the operation.
    EXPECT_EQ(calls, (std::vector<std::string>{"process", "process", "draw", "operation"}));
    VoxelFrameStepHooks::ExtensionNeedGlobalIndexing = nullptr;
    VoxelFrameStepHooks::ExtensionProcess = nullptr;
    VoxelFrameStepHooks::ExtensionOnDraw = nullptr;
}

TEST_F(VoxelFrameStep, InvertFollowsTheModesDefault) {
    Widgets::lPressed = true;
    Script() = {{1}, {2}};
    tool.Process();
    EXPECT_FALSE(LastContext().Invert);
    // The index is the mode, and SetUp chose mode 0. The flag is changed in the middle of a held
    // stroke and must already count in the next frame.
    VoxelSculptToolState::InvertAtoolAction[0] = true;
    tool.Process();
    EXPECT_TRUE(LastContext().Invert);
    // The table is static, so the entry is put back for the tests that follow.
    VoxelSculptToolState::InvertAtoolAction[0] = false;
}

}  // namespace

// The frame step's upkeep over a layer tree: the visible current volume and the toolset bar.
#include "tests/MC/volume/LayerTreeFixture.h"
#include "ui/tools/ToolHooks.h"
#include "ui/widgets/BaseWidget.h"

namespace {

class VoxelFrameUpkeep : public VoxelScene {
protected:
    void TearDown() override {
        Widgets::lPressed = false;
        VoxelSculptToolState::CurrentMode = 0;
        // The hook returns a widget that belongs to a test, so it is cleared before the scene goes
        // down.
        ToolRegistryHooks::Toolset = nullptr;
        VoxelScene::TearDown();
    }
    // Volumes A to D in render order, all shown.
    std::vector<VolumeObject*> Scene() {
        std::vector<VolumeObject*> v;
        for (const char* name : {"A", "B", "C", "D"}) {
            v.push_back(NewVolume(name));
            NewLayer(&RootVTree, v.back());
        }
        return v;
    }
    VoxelSculptTool tool;
};

TEST_F(VoxelFrameUpkeep, AHiddenCurrentVolumeGivesWayToTheNearestVisibleOne) {
    std::vector<VolumeObject*> v = Scene();
    // Kept as the starting point, since the stamp is a static counter whose value depends on the
    // tests run before.
    const unsigned short stamp = VolumeObject::RenderStamp;
    CurVObj = v[1];
    // B is current and hidden along with C, so the search has to pass over C and end at D.
    v[1]->Visible = v[2]->Visible = false;
    tool.Process();
    EXPECT_EQ(CurVObj, v[3]);  // the next visible one after it
    // The sum is an int, so it is cast back to match a counter that wraps: from 65535 the next
    // stamp is 0, not 65536.
    EXPECT_EQ(VolumeObject::RenderStamp, static_cast<unsigned short>(stamp + 1));

    v[3]->Visible = false;
    tool.Process();
    EXPECT_EQ(CurVObj, v[0]);  // only an earlier one is visible

    v[0]->Visible = false;
    tool.Process();
    EXPECT_EQ(CurVObj, v[0]);  // none visible: it stays
    // Two changes of volume in three frames: the frame that found nothing visible did not advance
    // the stamp.
    EXPECT_EQ(VolumeObject::RenderStamp, static_cast<unsigned short>(stamp + 2));
}

TEST_F(VoxelFrameUpkeep, TheToolsetIsRebuiltOnceAfterAModeChange) {
    std::vector<VolumeObject*> v = Scene();
    CurVObj = v[0];
    static BaseWidget bar;
    ToolRegistryHooks::Toolset = [] { return &bar; };
    auto addChild = [] { bar.AddSubWidget(new BaseWidget); };
    auto live = [] {
        int n = 0;
        // Children are counted by their Dead flag, because a removed child may still be in the
        // list.
        for (int i = 0; i < bar.SubWidgets.NValues; ++i) n += bar.SubWidgets[i]->Dead ? 0 : 1;
        return n;
    };
    tool.Process();  // settles on the current mode
    // The child serves as a marker: it stays alive until the bar is rebuilt, so the live count
    // tells whether a rebuild took place.
    addChild();
    VoxelSculptToolState::CurrentMode = 3;
    tool.Process();
    EXPECT_EQ(live(), 0);  // rebuilt
    addChild();
    tool.Process();
    EXPECT_EQ(live(), 1);  // not again without a change
    VoxelSculptToolState::CurrentMode = 0;
    // Going back to mode 0 is a change like the first one, so the marker that survived the
    // previous frame must now be gone.
    tool.Process();
    EXPECT_EQ(live(), 0);
}

}  // namespace

// Shift smooths in place of the mode's operation.
#include "framework/core/KeyCodes.h"
#include "framework/platform/KeyState.h"

namespace {

TEST_F(VoxelFrameStep, ShiftSmoothsInsteadOfTheOperation) {
    static int surfaceSmoothings;
    // Not reset between the cases below, so the expected numbers are running totals.
    surfaceSmoothings = 0;
    VoxelFrameStepHooks::SurfaceSmoothing = [](int, const VoxelStrokeContext&) {
        ++surfaceSmoothings;
        // Changes a pen value during smoothing, to check that it is put back here as it is after
        // an operation.
        PenFrameState::DeepDegree = 0.75f;
    };
    KeyStateHooks::IsDown = [](int code) { return GetVKByCode(code) == 16; };
    Widgets::lPressed = true;
    PenFrameState::DeepDegree = 0.5f;
    struct Case {
        int mode;
        int surface;  // surface smoothings after the frame
        bool operation;
    };
    // Voxel modes smooth the voxels, surface modes the surface; the transpose mode does neither.
    const Case cases[] = {{0, 0, false}, {17, 0, false}, {40, 1, false}, {16, 1, true}};
    for (const Case& c : cases) {
        Seen().clear();
        VoxelSculptToolState::CurrentMode = c.mode;
        Script() = {{1}};
        tool.Process();
        EXPECT_EQ(surfaceSmoothings, c.surface) << c.mode;
        // The button stays held from case to case, so the points may be joined with earlier ones;
        // only the number of operations is compared.
        EXPECT_EQ(Seen().size(), c.operation ? 1u : 0u) << c.mode;
        EXPECT_FLOAT_EQ(PenFrameState::DeepDegree, 0.5f) << c.mode;
    }
    KeyStateHooks::IsDown = nullptr;
    VoxelFrameStepHooks::SurfaceSmoothing = nullptr;
}

}  // namespace
