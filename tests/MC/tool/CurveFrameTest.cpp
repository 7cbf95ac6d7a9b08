// The curve sets before drawing: which set is updated in which mode, the invalidation when the
// brush-along-curve option changes, and the link the curve modes preview.
#include "tests/MC/tool/VoxelToolFixture.h"

#include "framework/core/KeyCodes.h"
#include "framework/meshes/cMeshConatainer.h"
#include "framework/platform/KeyState.h"

namespace {

using S = VoxelSculptToolState;

// The tool and its options are global, so the teardown puts back what these tests change in the
// sets, the brush option and the key hook.
class CurveFrame : public VoxelToolScene {
protected:
    void TearDown() override {
        for (SplineBox* b : {&tool.CurvesBox, &tool.TextBox, &tool.SplineStrokeBox}) {
            b->Clear();
            b->CoarseSweep = false;
        }
        S::RunBrushAlongCurve = false;
        KeyStateHooks::IsDown = nullptr;
        VoxelToolScene::TearDown();
    }
    VoxelSculptTool& tool = m_VoxelSculptTool;
};

// CoarseSweep serves as the trace of an update: it is cleared in all three sets before each row,
// and UpdateCurveSets raises it only in the set it worked on. Mode 12 must raise none.
TEST_F(CurveFrame, EachModeUpdatesItsOwnSet) {
    const struct {
        int mode;
        bool curves, text, stroke;
    } rows[] = {{32, true, false, false}, {38, false, true, false}, {34, false, false, true}, {12, false, false, false}};
    // Remembered so that the tool is deactivated at the end only if this test activated it.
    const bool active = tool.IsActive();
    tool.Activate();
    for (const auto& row : rows) {
        for (SplineBox* b : {&tool.CurvesBox, &tool.TextBox, &tool.SplineStrokeBox}) b->CoarseSweep = false;
        S::CurrentMode = row.mode;
        tool.UpdateCurveSets();
        EXPECT_EQ(tool.CurvesBox.CoarseSweep, row.curves) << row.mode;
        EXPECT_EQ(tool.TextBox.CoarseSweep, row.text) << row.mode;
        EXPECT_EQ(tool.SplineStrokeBox.CoarseSweep, row.stroke) << row.mode;
    }
    if (!active) tool.DeActivate();
}

TEST_F(CurveFrame, ChangingTheBrushAlongCurveOptionRebuildsEveryCurveOnce) {
    S::CurrentMode = 32;
    tool.CurvesBox.AddCurve();
    tool.CurvesBox.AddCurve();
    // Settles the two new curves first, so the rebuilds counted below stem from the option alone.
    tool.UpdateCurveSets();
    // A rebuilt curve without points loses the tube given to it here: that shows the rebuild.
    const auto giveTubes = [&] {
        for (SplineCurve& c : tool.CurvesBox.Curves) {
            // Without this, a pending change could rebuild the curve and hide whether the option
            // did.
            c.Changed = false;
            c.Tube.reset(new comms::cMeshConatainer);
        }
    };
    // Goes through both directions of the switch. Each time the first update must drop the tubes,
    // and the second, with the value unchanged, must keep the new ones.
    for (bool value : {true, false}) {
        giveTubes();
        S::RunBrushAlongCurve = value;
        tool.UpdateCurveSets();
        for (const SplineCurve& c : tool.CurvesBox.Curves) EXPECT_EQ(c.Tube, nullptr) << value;
        giveTubes();
        tool.UpdateCurveSets();
        for (const SplineCurve& c : tool.CurvesBox.Curves) EXPECT_NE(c.Tube, nullptr) << value << ": only on a change";
    }
}

// The link runs from the current point, 1, to the second point, 0. Rotation mode shows it, and so
// does a held shift key unless the shift action is inverted.
TEST_F(CurveFrame, TheGrabbedLinkIsPreviewedWithRotationOrShift) {
    S::CurrentMode = 38;
    SplineBox& box = tool.TextBox;
    box.AddCurve();
    for (int i = 0; i < 2; ++i) box.AddScreenPoint2(comms::cVec3(float(i), 0, 0), 1, 1, comms::cVec3::Zero);
    box.CurrPoint = 1;
    box.SecondPoint = 0;
    S::CurvInvertShiftAction = false;
    // Static because the key hook's lambda captures nothing.
    static bool shift = false;
    KeyStateHooks::IsDown = [](int code) { return shift && code == GetCodeByVK(16); };
    const struct {
        bool rotate, shiftHeld, invert, shown;
    } rows[] = {{false, false, false, false}, {true, false, false, true}, {false, true, false, true}, {false, true, true, false}};
    for (const auto& row : rows) {
        S::cmRotateMode = row.rotate;
        shift = row.shiftHeld;
        S::CurvInvertShiftAction = row.invert;
        // Reset for every row, so indices from an earlier row cannot satisfy the checks.
        int from = -1, to = -1;
        EXPECT_EQ(tool.CurveLinkPreview(from, to), row.shown) << row.rotate << row.shiftHeld << row.invert;
        if (row.shown) {
            EXPECT_EQ(from, 1);
            EXPECT_EQ(to, 0);
        }
    }
    S::cmRotateMode = false;
    S::CurvInvertShiftAction = false;
    // Rotation mode alone is not enough: without a second point there is no link to show.
    box.SecondPoint = -1;
    S::cmRotateMode = true;
    int from = -1, to = -1;
    EXPECT_FALSE(tool.CurveLinkPreview(from, to)) << "no grab and no segment under the mouse";
    // Put back by hand, since the teardown does not reset the rotation mode.
    S::cmRotateMode = false;
}

}  // namespace
