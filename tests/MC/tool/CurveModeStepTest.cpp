// The per-frame step of the curves and text modes: the symmetry bake question, the current-curve
// bookkeeping and its profile, the gizmo editing of the current point, the sliders and the mouse
// drags (click, drag, extrusion).
#include "tests/MC/tool/VoxelToolFixture.h"
#include "tests/MC/volume/ModalAnswers.h"

#include "MC/tool/VoxelCurveHooks.h"
#include "MC/tool/VoxelCurveStep.h"
#include "framework/core/KeyCodes.h"
#include "framework/platform/KeyState.h"
#include "ui/tools/StdButtons.h"
#include "ui/widgets/Widgets.h"

#include <set>

namespace {

using S = VoxelSculptToolState;

// The virtual key codes the tests pretend are held down, kept in a function static so the key
// hook's lambda can read them without a capture.
std::set<int>& Held() {
    static std::set<int> keys;
    return keys;
}

// The step compares its inputs with what it saw on the previous frame, so the setup gives the
// options, the mouse and those memories fixed values before a test runs its own steps.
class CurveModeStep_ : public VoxelToolScene {
protected:
    void SetUp() override {
        VoxelToolScene::SetUp();
        StartVolumeUndo();
        CurVObj = LastUsedVO = NewVolume("Body");
        for (SplineBox* b : {&tool.CurvesBox, &tool.TextBox}) {
            b->Clear();
            b->DragState = 0;
        }
        Held().clear();
        // The hook is asked with translated key codes while Held() stores virtual ones, so each
        // held key is translated before comparing.
        KeyStateHooks::IsDown = [](int code) {
            for (int vk : Held())
                if (GetCodeByVK(vk) == code) return true;
            return false;
        };
        PenFrameState::SymmetryMask = 0;
        S::cmExtrudeMode = true;
        S::cmMoveMode = S::cmRotateMode = S::cmScaleMode = false;
        S::ApplyToWholeCurve = S::StickCurveToGround = false;
        S::SplOverallScale = 1;
        S::SplOverallRotation = 0;
        S::ProfileType = 1;
        S::ProfileParam = 1;
        PrevActiveH = false;
        // With no remembered curve or point, the next current one counts as newly selected and its
        // values are loaded instead of being overwritten.
        PrevCCu = PrevPt = -1;
        // Current and previous positions are equal, so no test starts with mouse movement.
        Widgets::MouseX = Widgets::MouseY = Widgets::PMouseX = Widgets::PMouseY = 100;
        Step(32);  // settles the step's own memory of the symmetry mask and the sliders
        // Cleared after the settling step, so tests see only the messages of their own steps.
        Messages().clear();
    }
    void TearDown() override {
        KeyStateHooks::IsDown = nullptr;
        PenFrameState::SymmetryMask = 0;
        tool.CurvesBox.Clear();
        tool.TextBox.Clear();
        UndoMaster::RemoveAllFromDisk();
        VoxelToolScene::TearDown();
    }
    void Step(int mode) { CurveModeStep(tool, mode); }
    // A curve of three points at x = 0, 1, 2, current, no point current.
    static void ThreePoints(SplineBox& box) {
        box.AddCurve();
        for (int i = 0; i < 3; ++i) box.AddScreenPoint2(comms::cVec3(float(i), 0, 0), 1, 1, comms::cVec3::Zero);
        box.CurrPoint = -1;
    }
    // Grabs point `point` at the mouse (100, 100), as the left-button handler does.
    static void Grab(SplineBox& box, int point) {
        box.CurrPoint = point;
        box.DragState = 1;
        // The release and extrusion tests measure mouse travel from this point, so MouseX = 108 is
        // a drag of eight pixels.
        box.DownMouse = comms::cVec2(100, 100);
        box.DragStart = box.SharedPoints[static_cast<size_t>(point)].Pos;
    }
    VoxelSculptTool& tool = m_VoxelSculptTool;
};

// The question belongs to the frame on which the mask goes from nonzero to zero, so each case
// first runs a step with symmetry on and then one with it off.
TEST_F(CurveModeStep_, SwitchingSymmetryOffAsksOnlyWithCurves) {
    if (!ModalAnswers::Start()) GTEST_SKIP() << "no display";
    InitStdButtons();
    ModalAnswers::Script({});
    PenFrameState::SymmetryMask = 1;
    Step(32);
    PenFrameState::SymmetryMask = 0;
    Step(32);
    EXPECT_TRUE(ModalAnswers::Texts().empty()) << "no curves, no question";

    ThreePoints(tool.CurvesBox);
    for (unsigned key : {ModalAnswers::kEscape, ModalAnswers::kEnter}) {
        ModalAnswers::Texts().clear();
        // One scripted key answers one dialog: Escape declines the bake and Enter accepts it.
        ModalAnswers::Script({{key}});
        PenFrameState::SymmetryMask = 4;
        Step(32);
        PenFrameState::SymmetryMask = 0;
        // Read after the step with symmetry on, so only the step that asks can change the result.
        const int level = UndoMaster::UndoLevel;
        Step(32);
        EXPECT_EQ(ModalAnswers::Texts().size(), 1u) << key;
        EXPECT_EQ(PenFrameState::SymmetryMask, 0) << key << ": symmetry stays off";
        EXPECT_EQ(UndoMaster::UndoLevel, level + (key == ModalAnswers::kEnter ? 1 : 0)) << key << ": yes bakes in one step";
        // The mask was already zero on the previous frame, so this step must not ask again.
        Step(32);
        EXPECT_EQ(ModalAnswers::Texts().size(), 1u) << key << ": asked once";
        ModalAnswers::Stop();
    }
    ModalAnswers::Stop();
}

// With a single curve, index 1 is the first one past the end, and -5 covers a negative index other
// than -1. The point index is reset too, as it has no meaning without its curve.
TEST_F(CurveModeStep_, ACurrentCurvePastTheEndResetsBothIndices) {
    ThreePoints(tool.CurvesBox);
    for (int bad : {1, -5}) {
        tool.CurvesBox.CurrCurve = bad;
        tool.CurvesBox.CurrPoint = 2;
        Step(32);
        EXPECT_EQ(tool.CurvesBox.CurrCurve, -1) << bad;
        EXPECT_EQ(tool.CurvesBox.CurrPoint, -1) << bad;
    }
}

TEST_F(CurveModeStep_, TheCurrentCurveTakesTheProfileOptionsAndTheTextModeForcesKindZero) {
    ThreePoints(tool.CurvesBox);
    SplineCurve& c = tool.CurvesBox.Curves[0];
    c.ProfileKind = 3;
    c.ProfileValue = 0.5f;
    c.FilledInside = true;
    // Makes the curve count as newly current, so its kind 3 and value 0.5 go into the options. On
    // later frames the direction turns round and the options are written to the curve.
    PrevCCu = -1;
    Step(32);
    EXPECT_EQ(S::ProfileType, 3) << "a newly current curve loads the options";
    EXPECT_EQ(S::ProfileParam, 0.5f);
    EXPECT_TRUE(S::CurveFilledInside);
    c.Changed = false;
    S::ProfileType = 5;
    S::ProfileParam = 0.75f;
    // Kind and parameter change in the same frame, yet the level may rise by only one.
    int level = UndoMaster::UndoLevel;
    Step(32);
    EXPECT_EQ(c.ProfileKind, 5);
    EXPECT_EQ(c.ProfileValue, 0.75f);
    EXPECT_TRUE(c.Changed);
    EXPECT_EQ(UndoMaster::UndoLevel, level + 1) << "the kind drops a step, the parameter none";
    EXPECT_EQ(tool.CurvesBox.DefaultProfile, 5);

    ThreePoints(tool.TextBox);
    // A kind other than zero, so the text mode has something to force back, which costs one undo
    // step.
    tool.TextBox.Curves[0].ProfileKind = 2;
    level = UndoMaster::UndoLevel;
    Step(38);
    EXPECT_EQ(tool.TextBox.Curves[0].ProfileKind, 0);
    EXPECT_EQ(UndoMaster::UndoLevel, level + 1);
    EXPECT_TRUE(tool.TextBox.SingleSegment);
}

// On the first step point 1 is new, so its values fill the gizmo. On the second it is the same
// point, so the edited gizmo values go back to it.
TEST_F(CurveModeStep_, TheGizmoLoadsANewPointAndThenWritesItBack) {
    ThreePoints(tool.CurvesBox);
    SplinePointAtrib& r = tool.CurvesBox.Curves[0].Refs[1];
    r.Scale = comms::cVec3(2, 3, 4);
    r.Tangent = comms::cVec3(1, 0, 0);
    r.Up = comms::cVec3(0, 1, 0);
    r.Angles = comms::cVec3(0, 90, 0);
    tool.CurvesBox.CurrPoint = 1;
    Step(32);
    EXPECT_EQ(S::CurrPos.x, 1);
    EXPECT_EQ(S::CurrScale, comms::cVec3(2, 3, 4));
    // The frame's rows: U, then T and B = T x U turned by the 90 degree twist.
    EXPECT_NEAR(S::CurrLsp.m[1], 1, 1e-6);
    // T is along x and U along y, so T x U is (0, 0, 1). The rows therefore read y, x, z, with
    // their ones at elements 1, 4 and 10.
    EXPECT_NEAR(S::CurrLsp.m[4], 1, 1e-6);
    EXPECT_NEAR(S::CurrLsp.m[10], 1, 1e-6);
    S::CurrPos = comms::cVec3(1, 5, 0);
    S::CurrScale = comms::cVec3(1, 1, 1);
    // Cleared so that the flag checked below can only come from writing the gizmo back.
    tool.CurvesBox.Curves[0].Changed = false;
    Step(32);
    EXPECT_EQ(tool.CurvesBox.SharedPoints[1].Pos.y, 5);
    EXPECT_EQ(tool.CurvesBox.Curves[0].Refs[1].Scale, comms::cVec3(1, 1, 1));
    EXPECT_TRUE(tool.CurvesBox.Curves[0].Changed);
}

// Point 0 starts at the origin and the gizmo moves to z = 7, so all three points shift by (0, 0,
// 7) and keep their x of 0, 1 and 2.
TEST_F(CurveModeStep_, WholeCurveEditingMovesTheCurveByTheGizmo) {
    ThreePoints(tool.CurvesBox);
    S::ApplyToWholeCurve = true;
    // Equal current and previous angles mean no turn, which leaves the move as the only edit.
    S::CurrAngle = S::PrevAngle = comms::cAngles(0, 0, 0);
    S::PrevScale = comms::cVec3(0, 0, 0);  // never set: must not divide by zero
    tool.CurvesBox.CurrPoint = 0;
    Step(32);
    EXPECT_EQ(S::CurrScale, comms::cVec3(1, 1, 1));
    S::CurrPos = comms::cVec3(0, 0, 7);
    Step(32);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(tool.CurvesBox.SharedPoints[size_t(i)].Pos.x, float(i)) << i;
        EXPECT_FLOAT_EQ(tool.CurvesBox.SharedPoints[size_t(i)].Pos.z, 7) << i;
    }
}

TEST_F(CurveModeStep_, TheSlidersActRelativelyWhileTheButtonIsHeld) {
    ThreePoints(tool.CurvesBox);
    S::ApplyToWholeCurve = true;
    // Virtual key 1 is the left mouse button, held as during a slider drag.
    Held() = {1};
    S::SplOverallScale = 2;
    Step(32);
    // The slider goes from 2 to 3, so the step multiplies by 3 / 2 and the scale goes from 2 to 3,
    // not to 6. The rotation adds its difference, 10 - 0.
    S::SplOverallScale = 3;
    S::SplOverallRotation = 10;
    Step(32);
    EXPECT_FLOAT_EQ(tool.CurvesBox.Curves[0].Refs[2].Scale.x, 3) << "2, then 3/2 more";
    EXPECT_FLOAT_EQ(tool.CurvesBox.Curves[0].Refs[2].Angles.y, 10);
    Held().clear();
    // On release the sliders return to their neutral 1 and 0, and that jump must not be applied to
    // the curve.
    Step(32);
    EXPECT_EQ(S::SplOverallScale, 1);
    EXPECT_EQ(S::SplOverallRotation, 0);
    EXPECT_FLOAT_EQ(tool.CurvesBox.Curves[0].Refs[2].Scale.x, 3) << "releasing keeps the edit";
}

// A release within two pixels of the grab is a click and keeps the point current; three pixels are
// a drag and let it go. BindPoint takes the point's position, x = 1, in both cases.
TEST_F(CurveModeStep_, AClickKeepsThePointAndADragLetsItGo) {
    const struct {
        int dx;
        bool kept;
    } rows[] = {{0, true}, {2, true}, {3, false}};
    for (const auto& row : rows) {
        tool.CurvesBox.Clear();
        ThreePoints(tool.CurvesBox);
        Grab(tool.CurvesBox, 1);
        Widgets::MouseX = 100 + row.dx;
        Step(32);  // no button held: the release
        EXPECT_EQ(tool.CurvesBox.DragState, 0) << row.dx;
        EXPECT_EQ(tool.CurvesBox.CurrPoint, row.kept ? 1 : -1) << row.dx;
        EXPECT_EQ(S::BindPoint.x, 1) << row.dx;
    }
    tool.CurvesBox.Clear();
    ThreePoints(tool.CurvesBox);
    Grab(tool.CurvesBox, 1);
    // In this state even a release without movement clears the current point.
    tool.CurvesBox.DragState = 3;
    Widgets::MouseX = 100;
    Step(32);
    EXPECT_EQ(tool.CurvesBox.CurrPoint, -1) << "a grab for deselection deselects";
}

// Seven pixels leave the grab in state 1. At eight a second curve starts that shares point 2 with
// the old one, its new end point becomes current, and the state goes to 2, which keeps later
// frames from starting another branch.
TEST_F(CurveModeStep_, ExtrudingStartsATwoPointBranchOnlyPastEightPixels) {
    ThreePoints(tool.CurvesBox);
    // Unequal values, so the new point's size can be recognised as a copy of the grabbed point's.
    tool.CurvesBox.SharedPoints[2].Size = comms::cVec3(4, 5, 6);
    S::CurvExtrudeUniformly = true;
    Grab(tool.CurvesBox, 2);
    Held() = {1};
    Widgets::MouseX = 107;
    Step(32);
    EXPECT_EQ(tool.CurvesBox.Curves.size(), 1u) << "7 pixels: nothing";
    EXPECT_EQ(tool.CurvesBox.DragState, 1);
    Widgets::MouseX = 108;
    Step(32);
    ASSERT_EQ(tool.CurvesBox.Curves.size(), 2u);
    const SplineCurve& branch = tool.CurvesBox.Curves[1];
    ASSERT_EQ(branch.Refs.size(), 2u);
    EXPECT_EQ(branch.Refs[0].Index, 2) << "from the grabbed point";
    EXPECT_EQ(tool.CurvesBox.CurrCurve, 1);
    EXPECT_EQ(tool.CurvesBox.CurrPoint, int(branch.Refs[1].Index));
    EXPECT_EQ(tool.CurvesBox.SharedPoints[branch.Refs[1].Index].Size, comms::cVec3(4, 5, 6));
    EXPECT_EQ(tool.CurvesBox.DragState, 2);
    Widgets::MouseX = 120;
    Step(32);
    EXPECT_EQ(tool.CurvesBox.Curves.size(), 2u) << "a running extrusion only moves its point";
}

// The index 7 is out of range and would be reset to -1 in a curve mode. That it stays shows the
// bookkeeping did not run in mode 12.
TEST_F(CurveModeStep_, OutsideTheCurveModesOnlyTheGizmoMemoryIsCleared) {
    ThreePoints(tool.CurvesBox);
    tool.CurvesBox.CurrCurve = 7;
    PrevActiveH = true;
    Step(12);
    EXPECT_FALSE(PrevActiveH);
    EXPECT_EQ(tool.CurvesBox.CurrCurve, 7);
}

}  // namespace
