// The voxel layer window: built once while the tree stays the same, rebuilt when its shape or a
// name of the current list changes, its strip of ten buttons, the current layer kept and the
// sharp-extrusion option following the pen.
#include "VoxelToolFixture.h"

#include "MC/tool/ClothPanelInstall.h"
#include "MC/tool/VoxTreePanelHooks.h"
#include "MC/tool/VoxelFrameStepHooks.h"
#include "MC/tool/VoxelToolModeHooks.h"
#include "MC/tool/VoxelToolOptionHooks.h"
#include "MC/volume/VORenderQueue.h"
#include "framework/render/cRecordingDevice.h"
#include "framework/render/cRender.h"
#include "ui/tools/OptionsState.h"
#include "ui/widgets/DrawTexRect.h"
#include "ui/widgets/FrameWidget.h"
#include "ui/widgets/PanelWidget.h"
#include "ui/widgets/TextManager.h"
#include "ui/widgets/WidgetHooks.h"
#include "ui/widgets/Widgets.h"

#include <string>

using T = VoxelSculptTool;

namespace {

// The record is written by the window hook and read by the tests. The field builds counts requests
// for the window, not constructions, since a repeated request gets the remembered object back.
struct WindowCalls {
    int builds = 0;
    std::string id, caption;
    Rct rect{};
    BaseWidget* window = nullptr;
};
// A function static, because the hook lambda captures nothing and still has to reach the record.
// It outlives a single test, so SetUp has to reset it.
WindowCalls& Calls() {
    static WindowCalls c;
    return c;
}

class VoxTreePanel : public VoxelToolScene {
protected:
    void SetUp() override {
        VoxelToolScene::SetUp();
        comms::cRender::SetInstance(new comms::cRecordingDevice);
        ASSERT_TRUE(comms::cRender::Init(nullptr, 0));
        // The reset also drops the window pointer. TearDown deletes the widget, so a pointer left
        // from the test before would make the hook hand out freed memory.
        Calls() = WindowCalls();
        // The main interface keeps one window per id and hands it back on every request.
        VoxTreePanelHooks::CreateClassEditorWindow = [](BaseClass* object, const char* id, const char* caption, Rct rect,
                                                        bool, int, int, int, int, bool, bool, int, int) -> BaseWidget* {
            WindowCalls& c = Calls();
            EXPECT_EQ(object, &RootVTree);
            ++c.builds;
            c.id = id;
            c.caption = caption;
            c.rect = rect;
            // The window is allocated on the first request only and registered as an active
            // widget, which is how TearDown finds it to delete it.
            if (c.window == nullptr) {
                c.window = new FrameWidget;
                Widgets::AddActiveWidget(c.window);
            }
            return c.window;
        };
        WidgetInterfaceHooks::MenuHeight = 24;
        // No known window and a hash of -1: the first panel frame of a test must build, whatever
        // the test before left in these statics.
        T::VObjBrowser = nullptr;
        vthash = -1;
        InstallClothAndLayerPanelHooks();
    }
    void TearDown() override {
        // The hooks are static, so one left set would carry this test's lambdas into the next
        // test.
        VoxTreePanelHooks::CreateClassEditorWindow = nullptr;
        VoxTreePanelHooks::ShowMouseOver = nullptr;
        VoxTreePanelHooks::RedrawVtreeCmd = nullptr;
        VoxelToolOptionHooks::PenShapeSharp = nullptr;
        VoxelToolOptionHooks::ClothSimulationRuns = nullptr;
        VoxelToolModeHooks::StopClothSimulation = nullptr;
        VoxelFrameStepHooks::ProcessVoxTree = nullptr;
        WidgetInterfaceHooks::MenuHeight = 0;
        // The queue entries hold pointers to layers and volumes of this scene, so they go before
        // the base class takes the scene down.
        VORenderQueue::LastVisTree.Del(0, VORenderQueue::LastVisTree.NValues);
        for (int i = 0; i < Widgets::ActiveWidgets.NValues; i++) delete Widgets::ActiveWidgets[i];
        // The list is emptied only after the loop has deleted its widgets; kept filled, it would
        // hold dangling pointers.
        Widgets::ActiveWidgets.Slots::Clear();
        BaseWidget::ImportantWidgets.Clear();
        T::VObjBrowser = nullptr;
        AppOptionsFrameState::SharpVoxExtrude = false;
        comms::cRender::Free(true);
        VoxelToolScene::TearDown();
    }
    // The strip of the window: the frame added last.
    static BaseWidget* Strip() {
        BaseWidget* w = Calls().window;
        // A window not yet requested and a window without children both give null, so the
        // last-child index below never becomes -1.
        if (w == nullptr || w->SubWidgets.NValues == 0) return nullptr;
        return w->SubWidgets[w->SubWidgets.NValues - 1];
    }
};

} // namespace

TEST_F(VoxTreePanel, TwoUnchangedFramesBuildTheWindowOnce) {
    VolumeObject* v = NewVolume("Head");
    NewLayer(&RootVTree, v)->SelectCurrent();
    // SetUp must have left the frame step's hook set. The first two frames go through that hook,
    // the later ones call the tool's method directly.
    ASSERT_NE(VoxelFrameStepHooks::ProcessVoxTree, nullptr);
    VoxelFrameStepHooks::ProcessVoxTree();
    VoxelFrameStepHooks::ProcessVoxTree();
    EXPECT_EQ(Calls().builds, 1);
    EXPECT_EQ(T::VObjBrowser, Calls().window);
    EXPECT_EQ(Calls().id, "VoxTree");
    EXPECT_EQ(Calls().caption, "VoxTree");
    EXPECT_EQ(Calls().rect.x, 300);
    EXPECT_EQ(Calls().rect.y, 40);
    EXPECT_EQ(Calls().rect.width, 300);
    EXPECT_EQ(Calls().rect.height, 300);
    // A layer added changes the tree's shape: the contents are rebuilt, the strip made anew.
    BaseWidget* strip = Strip();
    NewLayer(&RootVTree, NewVolume("Body"));
    T::ProcessVoxTree();
    EXPECT_EQ(Calls().builds, 2);
    EXPECT_NE(Strip(), nullptr);
    // The old strip can still be read here because a rebuild marks it dead instead of freeing it
    // at once.
    EXPECT_TRUE(strip->Dead);
    // A window the widget system destroyed is built again, even with an unchanged tree.
    Calls().window->Destroy();
    // Destroying the window is enough to reset the tool's pointer; no panel frame runs in between.
    EXPECT_EQ(T::VObjBrowser, nullptr);
    // The record forgets the window too, otherwise the hook would return the destroyed one instead
    // of allocating another.
    Calls().window = nullptr;
    T::ProcessVoxTree();
    EXPECT_EQ(Calls().builds, 3);
}

TEST_F(VoxTreePanel, EveryNameCharacterChangesTheHash) {
    VolumeObject* v = NewVolume("");
    NewLayer(&RootVTree, v)->SelectCurrent();
    T::ProcessVoxTree();
    const struct {
        const char* name;
        bool rebuilt;
    } steps[] = {
        {"A", true},    // t[0] x 1
        {"Z", true},
        {"ZB", true},   // 'B' x 2
        {"ZB", false},
        {"QB", true},   // only the first character differs
        {"Q\xC1", true},  // a negative character counts with its sign
    };
    // Counted after the first build, so that build is not charged to the first name of the table.
    int builds = Calls().builds;
    // With the weights noted in the table the names add 65, 90, 90 + 2 x 66 = 222, 222 again, 81 +
    // 132 = 213, and 81 - 126 = -45 with 0xC1 read as -63. Only the repeated ZB leaves the sum
    // unchanged, so only that step expects no build.
    for (const auto& s : steps) {
        v->Name.Assign(s.name);
        T::ProcessVoxTree();
        EXPECT_EQ(Calls().builds - builds, s.rebuilt ? 1 : 0) << s.name;
        builds = Calls().builds;
    }
}

TEST_F(VoxTreePanel, WithNoLayerCurrentTheFirstVisibleBecomesCurrentAndThePanelIsBuiltAnyway) {
    // No current layer and none visible: nothing is selected, the window is still built.
    T::ProcessVoxTree();
    EXPECT_EQ(Calls().builds, 1);
    EXPECT_EQ(VoxTreeBranch::Current(), nullptr);
    // With visible layers the first of them is made current.
    VolumeObject* a = NewVolume("A");
    VolumeObject* b = NewVolume("B");
    VoxTreeBranch* la = NewLayer(&RootVTree, a);
    VoxTreeBranch* lb = NewLayer(&RootVTree, b);
    // Cleared explicitly so that the selection below can come only from the panel frame, not from
    // creating the volumes and layers.
    CurVObj = nullptr;
    ASSERT_EQ(VoxTreeBranch::Current(), nullptr);
    // The layer created second is queued first. Ending with it current shows that the order of the
    // visible list decides, not the order in which the layers were added.
    VORenderQueue::LastVisTree.Add(VORenderQueue{lb, b, comms::cMat4::Identity, comms::cMat4::Identity});
    VORenderQueue::LastVisTree.Add(VORenderQueue{la, a, comms::cMat4::Identity, comms::cMat4::Identity});
    T::ProcessVoxTree();
    EXPECT_EQ(VoxTreeBranch::Current(), lb);
}

TEST_F(VoxTreePanel, TheStripHoldsTenIconsUnderTenNamedButtonsTheCacheOnesHidden) {
    NewLayer(&RootVTree, NewVolume("Head"))->SelectCurrent();
    T::ProcessVoxTree();
    BaseWidget* strip = Strip();
    ASSERT_NE(strip, nullptr);
    // Ten icons come first, then ten buttons, so the button belonging to icon k is child 10 + k.
    ASSERT_EQ(strip->SubWidgets.NValues, 20);
    const char* hints[10] = {"ADD_NEW_LAYER_HINT", "DELETE_LAYER_HINT", "DUPLICATE_LAYER", "EditCurrObjShaderParam_HINT",
                             "CloneSpace_HINT", "MakeSymm_HINT", "IncRes_HINT", "CloneDegrade_HINT", "Clear_HINT",
                             "Cache_HINT"};
    for (int k = 0; k < 10; ++k) {
        auto* icon = dynamic_cast<DrawTexRect*>(strip->SubWidgets[k]);
        auto* button = dynamic_cast<PanelWidget*>(strip->SubWidgets[10 + k]);
        ASSERT_NE(icon, nullptr) << k;
        ASSERT_NE(button, nullptr) << k;
        // Cells are 20 wide and icons 16, which leaves a margin of 2 on both sides: for k = 3 the
        // button starts at 60 and the icon at 62.
        EXPECT_EQ(icon->X, 20 * k + 2);
        EXPECT_EQ(icon->Y, 2);
        EXPECT_EQ(icon->Width, 16);
        EXPECT_EQ(button->X, 20 * k);
        EXPECT_EQ(button->Width, 20);
        EXPECT_EQ(std::string(button->Name.GetText()), "$VoxTreeBtn" + std::to_string(k));
        EXPECT_EQ(icon->Visible, k != 9) << k;
        EXPECT_EQ(button->Visible, k != 9) << k;
        // The hint sits on the button, and for the cache button on its icon.
        const BaseWidget* hinted = k == 9 ? static_cast<BaseWidget*>(icon) : button;
        EXPECT_EQ(std::string(hinted->Hint.GetText()), std::string(TextManager::GetText(hints[k]))) << k;
        // The other widget of the pair must carry no hint, so a hint set on both would fail here.
        EXPECT_TRUE(std::string((k == 9 ? static_cast<BaseWidget*>(button) : icon)->Hint.GetText()).empty()) << k;
    }
}

TEST_F(VoxTreePanel, TheSharpExtrusionOptionFollowsThePenEveryFrame) {
    static bool sharp;
    VoxelToolOptionHooks::PenShapeSharp = [] { return sharp; };
    for (bool s : {true, false, true}) {
        sharp = s;
        T::ProcessVoxTree();
        EXPECT_EQ(AppOptionsFrameState::SharpVoxExtrude, s);
    }
    // Three frames but one build: the option is refreshed even in frames that leave the window
    // alone.
    EXPECT_EQ(Calls().builds, 1);
}

TEST_F(VoxTreePanel, TheButtonsRunTheLayerCommandsAndTheStripFollowsItsWindow) {
    static std::vector<unsigned> hovers;
    static int fits;
    // The statics keep their values if the test runs again in the same process, so they are reset
    // before use.
    hovers.clear();
    fits = 0;
    VoxTreePanelHooks::ShowMouseOver = [](unsigned colour) {
        hovers.push_back(colour);
        return false;
    };
    VoxTreePanelHooks::RedrawVtreeCmd = [] { ++fits; };
    NewLayer(&RootVTree, NewVolume("Head"))->SelectCurrent();
    T::ProcessVoxTree();
    BaseWidget* strip = Strip();
    ASSERT_NE(strip, nullptr);
    strip->CallCallbacks(EV_DRAW);
    // Drawing the strip runs the redraw command exactly once; the frame that built the panel did
    // not run it.
    EXPECT_EQ(fits, 1);
    // Child 10 is the first button, since the icons fill children 0 to 9.
    BaseWidget* add = strip->SubWidgets[10];
    add->CallCallbacks(EV_DRAW);
    EXPECT_EQ(hovers, std::vector<unsigned>{0x60FFFFFFu});
    // The first button adds a layer after the current one.
    const int layers = RootVTree.ChildObjects.NValues;
    add->CallCallbacks(EV_LBUTTONDOWN);
    EXPECT_EQ(RootVTree.ChildObjects.NValues, layers + 1);
}
