// The layers panel row built by the class engine from a layer: the root's bare row, the label
// with the voxel density, the context menu and its commands, and drops of one row on another
// through the widget system's drop.
#include "LayerRowWidgets.h"
#include "LayerTreeFixture.h"

#include "tests/ui/widgets/WidgetTestSupport.h"

#include "MC/volume/LayerCommandHooks.h"
#include "MC/volume/LayerPanelState.h"
#include "framework/render/cRecordingDevice.h"
#include "framework/render/cRender.h"
#include "ui/widgets/FrameWidget.h"
#include "ui/widgets/MemberPanel.h"
#include "ui/widgets/TextManager.h"

#include <string>
#include <vector>

namespace {

// Each test builds panel rows for layers under RootVTree, finds their widgets by id among the
// active widgets, sends them events or a drop, and then checks the tree and the globals. Tool
// changes come back through the SetCurrentMode hook, which a lambda without captures fills in, so
// the mode is kept in this namespace-scope variable. The layer tree, the widget list, the held
// keys and the hooks are shared by all tests, so the fixture and the loops reset them between
// uses.
int g_Mode = 0;

// The base SetUp comes first because StartVolumeUndo may take the scene's temporary folder as work
// path. The recording device has to be installed before cRender::Init runs.
class LayerRow : public VoxelScene {
protected:
    void SetUp() override {
        VoxelScene::SetUp();
        StartVolumeUndo();
        wtest::ResetWidgets();
        TextManager::Init();
        device = new comms::cRecordingDevice;
        comms::cRender::SetInstance(device);
        ASSERT_TRUE(comms::cRender::Init(nullptr, 0));
        g_Mode = 0;
        LayerTreeHooks::SetCurrentMode = [](int mode, bool) { g_Mode = mode; };
    }
    // AllowPtex may still point at a local variable of the finished test, so it is cleared here.
    // The undo files go before the base class deletes the folder.
    void TearDown() override {
        LayerTreeHooks::SetCurrentMode = nullptr;
        LayerCommandHooks::AllowPtex = nullptr;
        wtest::ResetWidgets();
        comms::cRender::Free(true);
        UndoMaster::RemoveAllFromDisk();
        VoxelScene::TearDown();
    }
    static FrameWidget* Row(VoxTreeBranch* layer, float y) { return layerrow::Row(layer, y); }
    // Returns the first match in the order of the active widgets, or null. With several rows on
    // screen an id they share gives the earliest one, so tests reset the widgets before looking at
    // a rebuilt row.
    static BaseWidget* Line(const char* name) {
        for (int i = 0; i < Widgets::ActiveWidgets.NValues; i++) {
            if (BaseWidget* w = Widgets::ActiveWidgets[i]->Find(name, true)) return w;
        }
        return nullptr;
    }
    static std::vector<std::string> Children(VoxTreeBranch* b) {
        std::vector<std::string> names;
        for (int i = 0; i < b->ChildObjects.NValues; ++i) names.push_back(b->ChildObjects[i]->Name.GetText());
        return names;
    }
    // Drops `from`'s row at (x, y).
    static void Drop(FrameWidget* from, float x, float y) {
        // OnDrop receives only the dragged widget, so the drop point has to be in the mouse
        // globals before the call.
        Widgets::MouseX = static_cast<int>(x);
        Widgets::MouseY = static_cast<int>(y);
        Widgets::OnDrop(from);
    }
    comms::cRecordingDevice* device = nullptr;
};

// The root still gets a row, but an empty one. $DelVoxTree stands for the whole menu here, since
// the menu test finds that id on an ordinary layer.
TEST_F(LayerRow, TheRootRowHasNoIconAndNoMenu) {
    FrameWidget* row = Row(&RootVTree, 0);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->SubWidgets.NValues, 0);
    EXPECT_EQ(row->Color, 0u);
    EXPECT_EQ(Line("$DelVoxTree"), nullptr);
}

// The number is the reciprocal of the layer's scale: 0.5 gives 1 / 0.5 = 2, shown as [2x], while
// 2.0 gives 0.5, shown without the x. A scale of 1.02 is close enough to one to show no prefix,
// and zero, which has no reciprocal, shows the bare name.
TEST_F(LayerRow, TheLabelShowsTheVoxelDensityAgainstTheParent) {
    struct Case {
        float scale;
        const char* label;
    };
    const Case cases[] = {{0.5f, "[2x]Rock"}, {2.0f, "[0.5]Rock"}, {1.02f, "Rock"}, {0.25f, "[4x]Rock"}, {0.0f, "Rock"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ClearScene();
        wtest::ResetWidgets();
        VoxTreeBranch* layer = NewLayer(&RootVTree, NewVolume("Rock"));
        layer->SetMatrix(comms::cMat4().Scaling(c.scale));
        FrameWidget* row = Row(layer, 0);
        ASSERT_NE(row, nullptr);
        EXPECT_STREQ(row->Text.GetText(), c.label);
    }
    // A cached volume shows only its name.
    ClearScene();
    wtest::ResetWidgets();
    VoxTreeBranch* cached = NewLayer(&RootVTree, NewVolume("Rock"));
    cached->SetMatrix(comms::cMat4().Scaling(0.5f));
    cached->Volume->InCache = true;
    EXPECT_STREQ(Row(cached, 0)->Text.GetText(), "Rock");
    cached->Volume->InCache = false;
}

// The second layer gives the layer submenus something to list besides the root. AllowPtex holds a
// pointer, so the test changes the local flag and builds the row again to see the entry appear.
TEST_F(LayerRow, TheMenuHoldsTheLayerCommandsAndThePtexEntryOnlyWhenAllowed) {
    VoxTreeBranch* a = NewLayer(&RootVTree, NewVolume("A"));
    NewLayer(&RootVTree, NewVolume("B"));
    bool allow = false;
    LayerCommandHooks::AllowPtex = &allow;
    Row(a, 0);
    for (const char* id : {"$DelVoxTree", "$Import", "$MergeObject", "$CloseHoles", "$Quadrangulate", "$QuadrangulateAndMerge",
                           "$QuadrangulateAndMergeDP", "$#VoxFlipZ", "$ChangeParent", "$#Root", "$#B"}) {
        EXPECT_NE(Line(id), nullptr) << id;
    }
    EXPECT_EQ(Line("$QuadrangulateAndMergePtex"), nullptr);
    EXPECT_EQ(Line("$#A"), nullptr);  // the layer submenus leave this layer out

    wtest::ResetWidgets();
    allow = true;
    Row(a, 0);
    EXPECT_NE(Line("$QuadrangulateAndMergePtex"), nullptr);

    // The option line toggles the option it is bound to.
    bool edgeLoops = false;
    // The hook points at a local of this test and TearDown does not reset it, so it is set back to
    // null below once the press has been checked.
    LayerCommandHooks::EdgeLoopFriendlyQuadrangulation = &edgeLoops;
    wtest::ResetWidgets();
    Row(a, 0);
    BaseWidget* option = Line("$EdgeLoopFriendlyQuadrangulation");
    ASSERT_NE(option, nullptr);
    option->CallCallbacks(EV_LBUTTONDOWN);
    EXPECT_TRUE(edgeLoops);
    LayerCommandHooks::EdgeLoopFriendlyQuadrangulation = nullptr;

    // A left press on an entry runs its command on the layer.
    BaseWidget* transform = Line("$TransformVoxTree");
    ASSERT_NE(transform, nullptr);
    transform->CallCallbacks(EV_LBUTTONDOWN);
    // SetUp left the mode at 0, so 21 can only have come from the command calling SetCurrentMode.
    EXPECT_EQ(g_Mode, 21);
    EXPECT_EQ(CurVObj, a->Volume);
}

// The root starts as B, C, A and A is always the dragged row. The upper edge of C puts A before C,
// the lower edge of B puts it after B, and both give B, A, C. The plus of B makes A its child, and
// alt leaves A in place and inserts A_copy before C.
TEST_F(LayerRow, DropsGoBeforeAfterOrUnderTheTargetAndAltDropsACopy) {
    struct Case {
        const char* target;  // the row dropped on
        bool lower, plus, alt;
        std::vector<std::string> root, underB;
    };
    const Case cases[] = {
        {"C", false, false, false, {"B", "A", "C"}, {}},
        {"B", true, false, false, {"B", "A", "C"}, {}},
        {"B", false, true, false, {"B", "C"}, {"A"}},
        {"C", false, false, true, {"B", "A_copy", "C", "A"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.target) + (c.lower ? " lower" : "") + (c.plus ? " plus" : "") + (c.alt ? " alt" : ""));
        ClearScene();
        wtest::ResetWidgets();
        VoxTreeBranch* b = NewLayer(&RootVTree, NewVolume("B"));
        VoxTreeBranch* cl = NewLayer(&RootVTree, NewVolume("C"));
        VoxTreeBranch* a = NewLayer(&RootVTree, NewVolume("A"));
        // A starts as the current volume, so the last check of the alt case shows that the copy
        // took over.
        CurVObj = a->Volume;
        LastUsedVO = a->Volume;
        FrameWidget* rowA = Row(a, 0);
        FrameWidget* rowB = Row(b, 100);
        FrameWidget* rowC = Row(cl, 200);
        ASSERT_TRUE(rowA != nullptr && rowB != nullptr && rowC != nullptr);
        FrameWidget* target = std::string(c.target) == "B" ? rowB : rowC;
        if (c.alt) wtest::Input::HeldVK.insert(18);
        if (c.plus) {
            // The plus button is looked up from the row's parent because it lies beside the row in
            // the member panel, not inside it.
            BaseWidget* plus = rowB->GetParentWidget()->Find("$+", true);
            ASSERT_NE(plus, nullptr);
            Drop(rowA, plus->ScreenX + 2, plus->ScreenY + 2);
        } else {
            Drop(rowA, target->ScreenX + 20, target->ScreenY + (c.lower ? target->Height - 2 : 2));
        }
        // The held keys outlast a loop pass, so they are released before the next case.
        wtest::Input::HeldVK.clear();
        EXPECT_EQ(Children(&RootVTree), c.root);
        EXPECT_EQ(Children(b), c.underB);
        if (c.alt) {
            VoxTreeBranch* copy = RootVTree.ChildObjects[1];
            ASSERT_NE(copy->Volume, nullptr);
            // The copy must own a volume of its own; sharing A's would make it a mere instance.
            EXPECT_NE(copy->Volume, a->Volume);
            EXPECT_EQ(CurVObj, copy->Volume);
        }
    }
}

// The drop point is the upper edge of Inner, which would place A among its own children and cut
// the whole branch off from the root.
TEST_F(LayerRow, ADropIntoTheDraggedLayersOwnSubtreeIsRefused) {
    VoxTreeBranch* a = NewLayer(&RootVTree, NewVolume("A"));
    VoxTreeBranch* inner = NewLayer(a, NewVolume("Inner"));
    LastUsedVO = a->Volume;
    FrameWidget* rowA = Row(a, 0);
    FrameWidget* rowInner = Row(inner, 100);
    Drop(rowA, rowInner->ScreenX + 20, rowInner->ScreenY + 2);
    EXPECT_EQ(Children(&RootVTree), std::vector<std::string>{"A"});
    EXPECT_EQ(Children(a), std::vector<std::string>{"Inner"});
}

TEST_F(LayerRow, TheSurfaceModeBoxSwitchesTheToolAndATriangleOnlyVolumeWaitsForTheQuestion) {
    VoxTreeBranch* a = NewLayer(&RootVTree, NewVolume("A"));
    FrameWidget* row = Row(a, 0);
    LayerTreeHooks::CurrentMode = [] { return g_Mode; };
    VoxPrevTool = 40;
    SurfPrevTool = 52;
    g_Mode = 7;
    // The row compares the box with PrevVoxSurf while drawing, so a draw event is what carries out
    // a changed tick.
    const auto draw = [&] { row->CallCallbacks(EV_DRAW); };
    // Ticked: surface mode, the tool goes to its surface mode and remembers the voxel one.
    a->VoxSurf = true;
    draw();
    EXPECT_TRUE(a->Volume->SurfMode);
    EXPECT_EQ(g_Mode, 52);
    EXPECT_EQ(VoxPrevTool, 7);
    EXPECT_TRUE(a->PrevVoxSurf);

    // Cleared while the volume holds only triangles: the box stays ticked and the question waits.
    VolumeCell* cell = a->Volume->GetCell(0, 0, 0, true, false, false);
    cell->AllocAttributes();
    for (int i = 0; i < 3; ++i) cell->Attrib->Indices.Add(0);
    int asked = 0;
    // The hook's lambda cannot capture the local count, so it reaches it through this static
    // pointer, assigned separately so that it is right on every run.
    static int* counter = nullptr;
    counter = &asked;
    LayerPanelHooks::AskAboutVoxelization = [] { ++*counter; };
    LayerPanelHooks::DetectPureGeometry = [](VolumeObject& v) { return v.FindCell(0, 0, 0) != nullptr ? 1 : 0; };
    a->VoxSurf = false;
    draw();
    EXPECT_EQ(VoxedTB, a);
    EXPECT_TRUE(a->VoxSurf && a->PrevVoxSurf);
    EXPECT_TRUE(a->Volume->SurfMode);
    // The question comes from the draw event of a hidden widget added beside the panel.
    BaseWidget* holder = row->GetParentWidget();
    while (holder->GetParentWidget() != nullptr) holder = holder->GetParentWidget();
    BaseWidget* asking = holder->SubWidgets[holder->SubWidgets.NValues - 1];
    asking->CallCallbacks(EV_DRAW);
    EXPECT_EQ(asked, 1);
    LayerPanelHooks::AskAboutVoxelization = nullptr;
    LayerPanelHooks::DetectPureGeometry = nullptr;
    // VoxedTB points at a layer that TearDown is about to drop.
    VoxedTB = nullptr;

    LayerTreeHooks::CurrentMode = nullptr;
}

} // namespace
