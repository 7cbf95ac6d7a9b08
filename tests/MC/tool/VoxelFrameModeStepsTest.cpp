// The frame step's per-mode steps and upkeep: which steps run in which mode and in what order,
// the surface-mode check of the mode, the files chosen in the browsers and folders, the pick
// point, the move mode's write-back, the end-of-frame gizmo matrix and the draw hook's order.
#include "MC/picking/VoxelPickHooks.h"
#include "MC/sculpt/VolumeCommands.h"
#include "MC/sculpt/VoxelSculptToolState.h"
#include "MC/tool/VoxelFrameStepHooks.h"
#include "MC/tool/VoxelSculptTool.h"
#include "MC/volume/VolumeUndo.h"
#include "framework/core/KeyCodes.h"
#include "framework/platform/KeyState.h"
#include "tests/MC/volume/LayerTreeFixture.h"
#include "ui/tools/ToolHooks.h"
#include "ui/widgets/Widgets.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using H = VoxelFrameStepHooks;
using S = VoxelSculptToolState;
using Calls = std::vector<std::string>;

// The trace shared by the hooks below. They capture nothing, so it has to be a function static,
// and both SetUp and Frame clear it.
Calls& Log() {
    static Calls calls;
    return calls;
}
// The hook gives the tool the address of this string, so the frame can empty it after taking the
// choice over. The tests read the same object to see that it did.
_str& SplChoice() {
    static _str s;
    return s;
}
_str& ObjChoice() {
    static _str s;
    return s;
}

class VoxelFrameSteps : public VoxelScene {
protected:
    void SetUp() override {
        VoxelScene::SetUp();
        Log().clear();
        H::ShiftReferencePlane = [] { Log().push_back("plane"); };
        H::MeasureStep = [] { Log().push_back("measure"); };
        // The null check comes before the volume is read, so a frame that passes no layer is
        // logged as axial(none) instead of crashing the test.
        H::CollectAxialVolumes = [](VoxTreeBranch* layer) {
            Log().push_back(layer != nullptr && layer->Volume == CurVObj ? "axial(layer)" : "axial(none)");
        };
        H::ProcessWrap = [](VolumeObject* v) { Log().push_back(v == CurVObj ? "wrap" : "wrap(other)"); };
        H::ProcessStampMode = [] { Log().push_back("stamp"); };
        H::OnStampModeDraw = [] { Log().push_back("stampdraw"); };
        H::ProcessPrimitivesCreation = [] { Log().push_back("prims"); };
        H::SketchMeshSquare = [] { Log().push_back("sketch"); };
        H::EstimatePolycount = [] { Log().push_back("polycount"); };
        H::ProcessVoxTree = [] { Log().push_back("voxtree"); };
        H::CHOOSE_LOGO = [] { Log().push_back("logo"); };
        H::ProcessHandlers = [] { Log().push_back("handlers"); };
        // The mode number becomes part of the entry, for example curves32, so a step called with
        // the wrong mode shows up as a different string.
        H::CurveStep = [](int mode) { Log().push_back("curves" + std::to_string(mode)); };
        H::OpenRawMesh = [](const char* path) { Log().push_back(std::string("open ") + path); };
        H::SplFolderChoice = [] { return &SplChoice(); };
        H::ObjFolderChoice = [] { return &ObjChoice(); };
        H::TransformPostStep = [](int mode) { Log().push_back("post" + std::to_string(mode)); };
        // The volume needs both a layer in the tree and the role of current volume: the axial and
        // wrap hooks compare what they are given with CurVObj.
        volume = NewVolume("V");
        NewLayer(&RootVTree, volume);
        CurVObj = volume;
    }
    void TearDown() override {
        Widgets::lPressed = false;
        S::CurrentMode = 0;
        // A chain hands one null through hooks of the same type; those with another signature are
        // cleared by statements of their own.
        H::ShiftReferencePlane = H::MeasureStep = H::ProcessStampMode = H::OnStampModeDraw = nullptr;
        H::ProcessPrimitivesCreation = H::SketchMeshSquare = H::EstimatePolycount = H::ProcessVoxTree = nullptr;
        H::CHOOSE_LOGO = H::ProcessHandlers = nullptr;
        H::CollectAxialVolumes = nullptr;
        H::ProcessWrap = nullptr;
        H::CurveStep = nullptr;
        H::OpenRawMesh = nullptr;
        H::SplFolderChoice = H::ObjFolderChoice = nullptr;
        H::TransformPostStep = nullptr;
        // This hook, the operation and the pick point are set by single tests, not by SetUp.
        // Clearing them here keeps them from reaching the next test even when an assertion fails.
        H::PickValid = nullptr;
        H::RunModeOperation = nullptr;
        VoxelPickHooks::PickPoint = nullptr;
        SplChoice().Clear();
        ObjChoice().Clear();
        VoxelScene::TearDown();
    }
    // One frame of the tool, with what it called.
    Calls Frame() {
        // Clearing first keeps calls made during setup out of the result. The trace is returned by
        // value, so the next frame does not change one already taken.
        Log().clear();
        tool.Process();
        return Log();
    }
    VoxelSculptTool tool;
    VolumeObject* volume = nullptr;
};

TEST_F(VoxelFrameSteps, EachModeRunsItsOwnStepsInFrameOrder) {
    const Calls common1 = {"plane"};
    const Calls common2 = {"stamp", "stampdraw", "prims"};
    struct Case {
        int mode;
        Calls own1;  // between the plane shift and the stamp mode
        Calls own2;  // between the primitives and the layer panel
        Calls own3;  // between the handlers and the post-step
    };
    // The modes with empty lists show that the common steps run without any mode-specific ones.
    // For mode 31 the whole frame reads plane, stamp, stampdraw, prims, sketch, polycount,
    // voxtree, handlers, post31.
    const Case cases[] = {
        {0, {}, {}, {}},
        {14, {"measure"}, {}, {}},
        {24, {"axial(layer)"}, {}, {}},
        {23, {"wrap"}, {}, {}},
        {31, {}, {"sketch"}, {}},
        {26, {}, {}, {}},
        {32, {}, {}, {"curves32"}},
        {38, {}, {}, {"curves38"}},
    };
    for (const Case& c : cases) {
        S::CurrentMode = c.mode;
        Calls expected = common1;
        expected.insert(expected.end(), c.own1.begin(), c.own1.end());
        expected.insert(expected.end(), common2.begin(), common2.end());
        expected.insert(expected.end(), c.own2.begin(), c.own2.end());
        expected.insert(expected.end(), {"polycount", "voxtree"});
        // The logo step falls between the layer panel and the handlers, a slot that none of the
        // three lists covers, so it is added by hand.
        if (c.mode == 26) expected.push_back("logo");
        expected.push_back("handlers");
        expected.insert(expected.end(), c.own3.begin(), c.own3.end());
        expected.push_back("post" + std::to_string(c.mode));
        // Whole sequences are compared, so a step that is missing, repeated or out of order fails
        // as well as an extra one.
        EXPECT_EQ(Frame(), expected) << c.mode;
    }
}

TEST_F(VoxelFrameSteps, TheTransposeFlagAndTheCurveGizmoMemoryFollowTheMode) {
    for (int mode : {16, 0, 32, 3}) {
        S::CurrentMode = mode;
        // Set before each frame, so a false value afterwards can only mean that the frame cleared
        // it.
        PrevActiveH = true;
        Frame();
        EXPECT_EQ(tool.SHandler.TransposeFlag, mode != 16) << mode;
        EXPECT_EQ(PrevActiveH, mode == 32) << mode;  // kept only where the curve step owns it
    }
}

TEST_F(VoxelFrameSteps, AModeThatCannotEditTheSurfaceGivesWayInSurfaceMode) {
    struct Case {
        int mode, surfPrev;
        int expectedMode, expectedVoxPrev;
    };
    // A surface-capable remembered mode is taken, else the draw mode; capable modes stay.
    const Case cases[] = {{0, 43, 43, 0}, {3, 2, 40, 3}, {44, 43, 44, -1}, {1, 43, 1, -1}};
    volume->SurfMode = true;
    for (const Case& c : cases) {
        S::CurrentMode = c.mode;
        SurfPrevTool = c.surfPrev;
        // The value -1 marks the voxel memory as untouched: it must survive wherever the mode
        // stays and be replaced by the old mode wherever it gives way.
        VoxPrevTool = -1;
        Frame();
        EXPECT_EQ(S::CurrentMode, c.expectedMode) << c.mode;
        EXPECT_EQ(VoxPrevTool, c.expectedVoxPrev) << c.mode;
    }
    volume->SurfMode = false;
    S::CurrentMode = 3;
    Frame();
    EXPECT_EQ(S::CurrentMode, 3);  // voxel mode keeps any mode
    // Both memories are globals that outlast the scene, so they are put back to the draw mode for
    // the tests that follow.
    SurfPrevTool = 40;
    VoxPrevTool = 40;
}

TEST_F(VoxelFrameSteps, ChosenFilesAreTakenOverOnceAndInOrder) {
    // Cleared first, so that a true value later in the test must come from one of its frames.
    SomethingVODropped = false;
    tool.ObjectBrowser.FileClicked = true;
    tool.ObjectBrowser.SelectedFile.Assign("VoxStamps/Objects/a.obj");
    // A browser click and a folder choice wait in the same frame, so their relative order can be
    // checked.
    ObjChoice().Assign("VoxStamps/Objects/b.obj");
    Calls calls = Frame();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "open VoxStamps/Objects/a.obj"), calls.end());
    // The distance of 1 means the folder's file is opened directly after the browser's, with no
    // other step between them. Were both missing, the distance would be 0.
    EXPECT_EQ(std::find(calls.begin(), calls.end(), "open VoxStamps/Objects/b.obj") - calls.begin(),
              std::find(calls.begin(), calls.end(), "open VoxStamps/Objects/a.obj") - calls.begin() + 1);
    EXPECT_FALSE(tool.ObjectBrowser.FileClicked);
    EXPECT_EQ(ObjChoice().GetLength(), 0);
    EXPECT_FALSE(SomethingVODropped);  // a model to merge drops no undo record
    calls = Frame();
    // The second frame must open nothing, since the first consumed both the click and the folder's
    // string. The prefix test catches a file opened under any path.
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(), [](const std::string& s) { return s.rfind("open", 0) == 0; }), 0);

    // A click without a file is consumed and does nothing.
    tool.CurveMeshBrowser.FileClicked = true;
    Frame();
    EXPECT_FALSE(tool.CurveMeshBrowser.FileClicked);
    EXPECT_FALSE(SomethingVODropped);
    // A mesh for the curves drops one undo record per choice, from the browser and the folder.
    tool.CurveMeshBrowser.FileClicked = true;
    tool.CurveMeshBrowser.SelectedFile.Assign("VoxStamps/Splines/s.obj");
    SplChoice().Assign("VoxStamps/Splines/t.obj");
    Frame();
    // The flag was still false after the click without a file, so the undo record belongs to the
    // choices made in this frame.
    EXPECT_TRUE(SomethingVODropped);
    EXPECT_FALSE(tool.CurveMeshBrowser.FileClicked);
    EXPECT_EQ(SplChoice().GetLength(), 0);
}

TEST_F(VoxelFrameSteps, ThePickPointIsKeptOnlyWhileTheButtonIsHeldOnAPick) {
    static comms::cVec3 pick(1, 2, 3);
    static bool valid;
    // The hook is a pointer to the point itself, so the variable is static and stays valid until
    // TearDown clears the hook.
    VoxelPickHooks::PickPoint = &pick;
    H::PickValid = [] { return valid; };
    struct Case {
        bool held, valid;
        bool kept;
    };
    const Case cases[] = {{false, true, false}, {true, false, false}, {true, true, true}};
    for (const Case& c : cases) {
        volume->LastPickPoint = comms::cVec3::Zero;
        // The value 5 is only a marker: a frame that does not touch the field leaves it, a frame
        // with a valid pick sets 0.
        volume->FillSign = 5;
        Widgets::lPressed = c.held;
        valid = c.valid;
        Frame();
        EXPECT_EQ(volume->LastPickPoint, c.kept ? pick : comms::cVec3::Zero) << c.held << c.valid;
        // With the button up over a valid pick the sign is reset though the point is not stored,
        // so the two fields depend on different conditions.
        EXPECT_EQ(volume->FillSign, c.valid ? 0 : 5) << c.held << c.valid;  // reset with any pick
    }
}

TEST_F(VoxelFrameSteps, TheMoveModeWritesItsSurfaceBackOnceTheButtonIsUp) {
    struct Case {
        int mode;
        bool surface, held;
        bool written;
    };
    const Case cases[] = {
        {17, false, false, true}, {17, false, true, false}, {17, true, false, false}, {3, false, false, false}};
    for (const Case& c : cases) {
        volume->SurfMode = c.surface;
        // Raised again for each case, because a case that writes back clears it. The flag going
        // down is how the test sees the write.
        volume->PendingSurfChanges = true;
        S::CurrentMode = c.mode;
        Widgets::lPressed = c.held;
        Frame();
        // Only mode 17 on a voxel volume with the button up writes back. Each of the other three
        // cases changes one of those conditions and must leave the changes pending.
        EXPECT_EQ(volume->PendingSurfChanges, !c.written) << c.mode << c.surface << c.held;
    }
    volume->SurfMode = false;
}

TEST_F(VoxelFrameSteps, TheFrameEndsWithTheGizmoMatrixOfItsMode) {
    comms::cMat4 placer = comms::cMat4::Identity, handle = comms::cMat4::Identity;
    placer.Translation(1, 0, 0);
    handle.Translation(0, 2, 0);
    // The two matrices move along different axes, so the stored result tells which gizmo it came
    // from.
    tool.Placer.PlacerTransform = placer;
    tool.SHandler.LiveTM = handle;
    for (int mode : {21, 22, 16, 0}) {
        S::CurrentMode = mode;
        // Raised in each mode, because the frame has to end the drag start whether or not the
        // placer supplies the matrix.
        tool.Placer.DragStarted = true;
        Frame();
        EXPECT_EQ(VoxelSculptTool::MPrev1, mode == 21 || mode == 22 ? placer : handle) << mode;
        EXPECT_FALSE(tool.Placer.DragStarted) << mode;
    }
}

TEST_F(VoxelFrameSteps, WithoutAVolumeNoStepRuns) {
    CurVObj = nullptr;
    // Even the steps common to the tested modes, such as the plane shift and the post-step, are
    // left out; an empty trace covers them together.
    EXPECT_TRUE(Frame().empty());
}

}  // namespace

// Shift's smoothing over the volume's surface state and the move mode's pending write-back.
namespace {

std::vector<int>& Smoothed() {
    static std::vector<int> modes;
    return modes;
}

TEST_F(VoxelFrameSteps, ShiftSmoothingFollowsTheVolumesSurfaceState) {
    H::PickValid = [] { return true; };
    // This hook and the key hook are not cleared by the fixture's TearDown, so the test resets
    // both at its end.
    H::SurfaceSmoothing = [](int mode, const VoxelStrokeContext&) { Smoothed().push_back(mode); };
    static int operations;
    H::RunModeOperation = [](int, const PenPointList&, const VoxelStrokeContext&) { ++operations; };
    // Only Shift reads as pressed: 16 is its Windows virtual key code, reached by translating the
    // tool's own key code first.
    KeyStateHooks::IsDown = [](int code) { return GetVKByCode(code) == 16; };
    Widgets::lPressed = true;
    struct Case {
        int mode;
        bool surface, pending;
        bool surfaceSmoothing, operation;
    };
    const Case cases[] = {
        {1, true, false, true, false},    // a voxel mode on a surface: the surface is smoothed
        {16, true, false, true, false},   // the transpose selection in surface mode
        {17, true, false, true, false},
        {17, false, true, false, true},   // the moved surface waits: no voxel smoothing
        {17, false, false, false, false}, // voxel smoothing
        {14, false, false, false, false}, // not surface-capable on voxels: voxel smoothing
    };
    for (const Case& c : cases) {
        Smoothed().clear();
        operations = 0;
        volume->SurfMode = c.surface;
        // The button is held throughout, so the frame does not write the pending changes back
        // before the choice between smoothing and operation is made.
        volume->PendingSurfChanges = c.pending;
        S::CurrentMode = c.mode;
        SurfPrevTool = c.mode;  // keeps the mode in surface mode
        tool.Process();
        // Voxel smoothing has no hook here. It shows as zero surface smoothings together with zero
        // operations, as in the last two cases.
        EXPECT_EQ(Smoothed().size(), c.surfaceSmoothing ? 1u : 0u) << c.mode << c.surface;
        EXPECT_EQ(operations, c.operation ? 1 : 0) << c.mode << c.surface;
    }
    volume->SurfMode = false;
    SurfPrevTool = 40;
    KeyStateHooks::IsDown = nullptr;
    H::SurfaceSmoothing = nullptr;
}

}  // namespace
