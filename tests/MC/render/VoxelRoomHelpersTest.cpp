// The voxel room's panel helpers: the smoothing of sketch fields, the layer strip's placement, the
// incremental-render veto, the layer window button and the wizard's second step.
#include "MC/render/IncrementalRenderVeto.h"
#include "MC/render/QuadWizard2.h"
#include "MC/render/SmoothFloatField.h"
#include "MC/render/VoxTreeStrip.h"
#include "MC/render/VoxelRoomHooks.h"
#include "MC/sculpt/PolynomeBackground.h"
#include "MC/sculpt/VoxelSculptToolState.h"
#include "MC/tool/VoxelSculptTool.h"
#include "tests/ui/widgets/WidgetTestSupport.h"
#include "ui/tools/ModificatorState.h"

#include <gtest/gtest.h>

#include <vector>

using namespace wtest;

namespace {

constexpr float E = kEmptyFieldCell;

TEST(SmoothFloatField, PassesAndEmptyCells) {
    std::vector<float> field = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    const std::vector<float> original = field;
    SmoothFloatField(field.data(), 3, 3, 0);
    EXPECT_EQ(field, original);

    SmoothFloatField(field.data(), 3, 3, 1);  // only the centre is interior
    std::vector<float> expected = original;
    expected[4] = (5 + 6 + 4 + 8 + 2) / 5.0f;
    EXPECT_EQ(field, expected);

    // An empty centre stays empty and its neighbours average without it.
    std::vector<float> row = {0, 0, 0, 0, 0, 0, 3, E, 9, 0, 0, 0, 0, 0, 0};
    SmoothFloatField(row.data(), 5, 3, 1);
    EXPECT_FLOAT_EQ(row[6], (3 + 0 + 0 + 0) / 4.0f);  // right neighbour empty
    EXPECT_EQ(row[7], E);
    EXPECT_FLOAT_EQ(row[8], (9 + 0 + 0 + 0) / 4.0f);  // left neighbour empty
    EXPECT_EQ(row[5], 0.0f);                            // border

    // Two passes read the first pass's result.
    std::vector<float> twice = {0, 0, 0, 0, 0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    SmoothFloatField(twice.data(), 4, 4, 2);  // after one pass: 2 at 5, 6 and 10, 0 at 9
    EXPECT_FLOAT_EQ(twice[5], (2 + 2) / 5.0f);
    EXPECT_FLOAT_EQ(twice[9], (2 + 2) / 5.0f);
    EXPECT_FLOAT_EQ(twice[6], (2 + 2 + 2) / 5.0f);

    // Narrow fields and bad arguments are left alone.
    std::vector<float> narrow = {1, 9, 1, 9, 1, 9};
    const std::vector<float> narrowCopy = narrow;
    SmoothFloatField(narrow.data(), 2, 3, 3);
    SmoothFloatField(narrow.data(), 3, 2, 3);
    SmoothFloatField(nullptr, 3, 3, 1);
    SmoothFloatField(narrow.data(), -3, -2, 1);
    EXPECT_EQ(narrow, narrowCopy);
}

TEST(IncrementalRenderVeto, DragOrEditing) {
    EXPECT_FALSE(DiasableIncRenderEx());
    PBG.DraggedPoint = 2;
    EXPECT_TRUE(DiasableIncRenderEx());
    PBG.DraggedPoint = -1;
    PBG.Editing = true;
    EXPECT_TRUE(DiasableIncRenderEx());
    PBG.Editing = false;
}

class VoxelRoomPanels : public WidgetTest {
protected:
    void TearDown() override {
        BaseWidget::CurrentWidget = nullptr;
        VoxelRoomHooks::BringForward = nullptr;
        VoxelRoomHooks::SetRetopoToolMode = nullptr;
        VoxelSculptToolState::VObjBrowser = nullptr;
        WidgetTest::TearDown();
    }
};

TEST_F(VoxelRoomPanels, LayerStripSitsAtTheBottomOfItsParent) {
    BaseWidget* parent = Box(40, 50, 300, 200);
    BaseWidget* strip = Box(7, 7, 7, 7, parent);
    BaseWidget::CurrentWidget = strip;
    RedrawVtreeCmd();
    EXPECT_EQ(strip->X, 1);
    EXPECT_EQ(strip->Y, 177);
    EXPECT_EQ(strip->Width, 299);
    EXPECT_EQ(strip->Height, 20);

    // A widget without a parent, and no running widget, stay as they are.
    BaseWidget* alone = Box(7, 7, 7, 7);
    BaseWidget::CurrentWidget = alone;
    RedrawVtreeCmd();
    EXPECT_EQ(alone->Y, 7);
    BaseWidget::CurrentWidget = nullptr;
    RedrawVtreeCmd();
}

TEST_F(VoxelRoomPanels, ShowVTreeBringsOnlyAnExistingWindowForward) {
    static BaseWidget* forward;
    forward = nullptr;
    VoxelRoomHooks::BringForward = [](BaseWidget* w) { forward = w; };
    VoxelSculptTool tool;
    tool.ShowVTree();
    EXPECT_EQ(forward, nullptr);
    BaseWidget* window = Box(0, 0, 100, 100);
    VoxelSculptToolState::VObjBrowser = window;
    tool.ShowVTree();
    EXPECT_EQ(forward, window);
}

class RetopoProbe : public BasicTool {
public:
    bool IsActive() override { return Active; }
    void Activate() override { Active = true; }
    void DeActivate() override { Active = false; }
    bool Active = false;
};

TEST_F(VoxelRoomPanels, WizardSecondStep) {
    static RetopoProbe retopo;
    static bool installed = false;
    if (!installed) BasicTool::InstallTool(&retopo, "RetopoTool");
    installed = true;
    static int mode;
    mode = -1;
    VoxelRoomHooks::SetRetopoToolMode = [](int m) { mode = m; };

    // "Cancel" only gives the back-face setting back.
    BackFaceTemp = true;
    SurfaceModificatorState::IgnoreBackFaces = false;
    QuadWizard2(0);
    EXPECT_TRUE(SurfaceModificatorState::IgnoreBackFaces);
    EXPECT_FALSE(retopo.Active);
    EXPECT_EQ(mode, -1);
    EXPECT_EQ(Widgets::ActiveWidgets.NValues, 0);

    // "Next" goes on in the retopology tool's stroke mode with the next box.
    BackFaceTemp = false;
    QuadWizard2(1);
    EXPECT_FALSE(SurfaceModificatorState::IgnoreBackFaces);
    EXPECT_TRUE(retopo.Active);
    EXPECT_EQ(mode, kRetopoDrawStrokesMode);
    EXPECT_EQ(Widgets::ActiveWidgets.NValues, 1);
    BasicTool::DeactivateAll();
}

}  // namespace
