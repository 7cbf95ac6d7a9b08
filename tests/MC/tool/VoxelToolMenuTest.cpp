// The voxel tool's top menu: its header and the order of its lines, the check and choice lines
// bound to the options, a click running its command, and the window-menu lines of "Popups" only.
#include "tests/MC/tool/VoxelToolFixture.h"
#include "tests/MC/volume/ModalAnswers.h"

#include "MC/tool/VoxelInterfaceHooks.h"
#include "MC/tool/VoxelToolHooks.h"
#include "ui/tools/OptionsState.h"
#include "ui/widgets/FrameWidget.h"
#include "ui/widgets/TextMenu.h"
#include "ui/widgets/TextWidget.h"
#include "ui/widgets/WidgetHooks.h"
#include "tests/ui/widgets/MenuLines.h"

#include <string>
#include <vector>

namespace {

using H = VoxelInterfaceHooks;

using menulines::LineNamed;
using menulines::Lines;

// Builds the tool's menus into plain widgets and reads them back as lists of line names, so that
// order, bindings and commands can be checked. CreateCustomMenu hangs a header under the bar and
// the menu under that header, while CreateToolSpecificWindows adds lines to a menu the caller has
// already initialised. Commands and panels are reached through static hooks, which the tests
// replace with counting lambdas and which are cleared again afterwards. Tests that build the top
// menu are skipped when ModalAnswers cannot start.
class VoxelMenu : public VoxelToolScene {
protected:
    void TearDown() override {
        H::DefineSceneUnits = nullptr;
        H::CreateDockableShadersPanel = nullptr;
        H::EnableTMHL = nullptr;
        // The tool keeps this pointer between calls, so a leftover value would stop a later test
        // from seeing the panel made.
        VoxelSculptTool::ShadersMenu = nullptr;
        VoxelToolScene::TearDown();
    }
    BaseWidget bar;
};

TEST_F(VoxelMenu, TheMenuHoldsItsLinesInOrderBoundToTheOptions) {
    if (!ModalAnswers::Start()) GTEST_SKIP() << "no display";  // the sub-menu arrow needs a render device
    static int highlighted = 0;
    H::EnableTMHL = [](TextWidget*) { ++highlighted; };
    const int width = m_VoxelSculptTool.CreateCustomMenu(&bar, 40);
    ASSERT_EQ(bar.SubWidgets.NValues, 1);
    auto* header = dynamic_cast<TextWidget*>(bar.SubWidgets[0]);
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->X, 40);
    // The return value is the header's own width plus 4; the offset of 40 is not part of it.
    EXPECT_EQ(width, int(header->Width + 4));
    EXPECT_EQ(highlighted, 1);
    ASSERT_EQ(header->SubWidgets.NValues, 1);
    auto* menu = dynamic_cast<TextMenu*>(header->SubWidgets[0]);
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->IsTopMenu);
    const std::vector<std::string> lines = Lines(*menu);
    const std::vector<std::string> head = {"DefineUnits", "DefineScaleCorrespondence", "IncreaseResolution", "Resample",
                                           "MakeSymm", "ClearScene", "SmoothObject", "UnhideAll", "InvertHide",
                                           "DeleteHidden", "SeparateHidden", "HideButCurrent", "ToggleCachingVolume",
                                           "UnCacheVisible", "CacheVisible", "ClearAllCache", "CacheVisualisation"};
    const std::vector<std::string> tail = {"CastShadows", "Multicore", "IncrementalRender", "SkipRendering",
                                           "Highlight", "AccurateSmoothing", "MoveBasedGrowth"};
    // Keeps the iterators below in range: 17 leading and 7 trailing lines need at least 24. Lines
    // in between are left unchecked.
    ASSERT_GE(lines.size(), head.size() + tail.size());
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + long(head.size())), head);
    EXPECT_EQ(std::vector<std::string>(lines.end() - long(tail.size()), lines.end()), tail)
        << "no device path to switch: no UseCUDA line";
    // A check line holds the address of the option itself, so comparing pointers proves which
    // variable it is bound to.
    EXPECT_EQ(LineNamed(*menu, "MoveBasedGrowth")->CheckTarget, &VoxelSculptTool::MoveBasedGrowth);

    static int units = 0;
    H::DefineSceneUnits = [] { ++units; };
    LineNamed(*menu, "DefineUnits")->CallCallbacks(EV_LBUTTONDOWN);
    EXPECT_EQ(units, 1) << "a click runs the line's command";
}

// The device program, which installs the device path's release, shows the line that switches it.
TEST_F(VoxelMenu, TheDeviceProgramShowsTheUseCudaLine) {
    if (!ModalAnswers::Start()) GTEST_SKIP() << "no display";
    // Must be set before the menu is built, and is cleared before the first ASSERT, which could
    // leave the test early and keep the hook installed for others.
    VoxelToolHooks::ClearCudaArrays = [] {};
    m_VoxelSculptTool.CreateCustomMenu(&bar, 0);
    VoxelToolHooks::ClearCudaArrays = nullptr;
    ASSERT_EQ(bar.SubWidgets.NValues, 1);
    ASSERT_EQ(bar.SubWidgets[0]->SubWidgets.NValues, 1);
    auto* menu = dynamic_cast<TextMenu*>(bar.SubWidgets[0]->SubWidgets[0]);
    ASSERT_NE(menu, nullptr);
    const std::vector<std::string> lines = Lines(*menu);
    const std::vector<std::string> tail = {"SkipRendering", "UseCUDA", "Highlight", "AccurateSmoothing",
                                           "MoveBasedGrowth"};
    ASSERT_GE(lines.size(), tail.size());
    EXPECT_EQ(std::vector<std::string>(lines.end() - long(tail.size()), lines.end()), tail);
    EXPECT_EQ(LineNamed(*menu, "UseCUDA")->CheckTarget, &VoxelSculptTool::UseCUDA);
}

TEST_F(VoxelMenu, OnlyThePopupsMenuGetsTheWindowLines) {
    static int made = 0;
    // Static, because the lambda captures nothing and the tool keeps a pointer to the widget after
    // the call.
    static BaseWidget shaders;
    H::CreateDockableShadersPanel = [] {
        ++made;
        return &shaders;
    };
    // The name is matched with its case: popups in small letters gets no lines.
    for (const char* name : {"Help", "Sliders", "Windows", "popups"}) {
        TextMenu menu(0, 0, "W");
        menu.Init();
        m_VoxelSculptTool.CreateToolSpecificWindows(&menu, name);
        EXPECT_TRUE(Lines(menu).empty()) << name;
    }
    EXPECT_EQ(made, 0);
    // Each pass fills a new menu, so both lines must appear again while the panel is reused.
    for (int i = 0; i < 2; ++i) {
        TextMenu menu(0, 0, "W");
        menu.Init();
        m_VoxelSculptTool.CreateToolSpecificWindows(&menu, "Popups");
        EXPECT_EQ(Lines(menu), (std::vector<std::string>{"VoxTree", "ShadersMenu"}));
    }
    EXPECT_EQ(made, 1) << "the shaders window is made once and kept";
    EXPECT_EQ(VoxelSculptTool::ShadersMenu, &shaders);
}

}  // namespace
