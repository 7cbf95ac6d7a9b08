// The main window as the program's own start-up wiring builds it on the first frame: the top
// bar over the top 48 rows, the dock space below it, the tool panel right of the left tools
// panel, and the window factory reached through the hooks of the layers below.
#include "app/Startup.h"
#include "tests/support/Restored.h"
#include "tests/support/TempFolder.h"

#include "MC/tool/VoxTreePanelHooks.h"
#include "framework/core/CoreHooks.h"
#include "framework/platform/cIO.h"
#include "framework/render/cRecordingDevice.h"
#include "framework/render/cRender.h"
#include "paint/brush/ItemsFolder.h"
#include "ui/interface/PenInterface.h"
#include "ui/options/AppOptions.h"
#include "ui/tools/FrameHooks.h"
#include "ui/tools/ToolHooks.h"
#include "ui/widgets/BaseWidget.h"
#include "ui/widgets/DockSpace.h"
#include "ui/widgets/WidgetHooks.h"
#include "ui/widgets/WidgetPaint.h"
#include "ui/widgets/Widgets.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

class MainWindowStartup : public ::testing::Test {
protected:
    const Restored<decltype(comms::cCoreHooks::MessageBox)> box{comms::cCoreHooks::MessageBox};
    void SetUp() override {
        ASSERT_FALSE(root.Path().empty());
        fs::create_directories(root / "app");
        fs::create_directories(root / "user");
        comms::cIO::SetDefaultSourceFolder((root / "app").c_str());
        comms::cIO::SetDefaultSourceWriteFolder((root / "user").c_str());
        InstallStartupHooks();
        comms::cCoreHooks::MessageBox = [](const char*, const char*, int) { return 1; };
        comms::cRender::SetInstance(new comms::cRecordingDevice);
        ASSERT_TRUE(comms::cRender::Init(nullptr, 0));
        WidgetPaint::SetViewPort({0, 0, 1280, 1024});
    }
    void TearDown() override {
        for (int i = 0; i < Widgets::ActiveWidgets.NValues; i++) delete Widgets::ActiveWidgets[i];
        Widgets::ActiveWidgets.Slots::Clear();
        BaseWidget::ImportantWidgets.Clear();
        PenInterface::WholeScreen = PenInterface::Root = PenInterface::RootDock = nullptr;
        PenInterface::Toolset = PenInterface::TopMenuPanel = PenInterface::ToolPanel = nullptr;
        DockSpace::EmptyDock = nullptr;
        // The build read the pen libraries of the empty folder; the program's exit frees them so
        // that a later start reads its own.
        FreePenItems();
        comms::cRender::Free(true);
        comms::cIO::SetDefaultSourceWriteFolder("");
    }
    TempFolder root{"morv_mainwindow"};
};

TEST_F(MainWindowStartup, FirstFrameBuildsTheTopBarAndTheDockBelowIt) {
    ASSERT_NE(FrameStepHooks::CreatePenInterface, nullptr);
    FrameStepHooks::CreatePenInterface();
    BaseWidget* root = FrameStepHooks::Root();
    ASSERT_NE(root, nullptr);
    root->SetPositions();
    BaseWidget* toolset = ToolRegistryHooks::Toolset();
    ASSERT_NE(toolset, nullptr);
    EXPECT_EQ(toolset->GetParentWidget(), root);
    // The toolset row covers rows 24-47 of the screen and holds the standard pen controls.
    EXPECT_EQ(toolset->ScreenX, 0);
    EXPECT_EQ(toolset->ScreenY, 24);
    EXPECT_EQ(toolset->ScreenY + toolset->Height, 48);
    EXPECT_GT(toolset->SubWidgets.NValues, 0);
    EXPECT_EQ(WidgetInterfaceHooks::MenuHeight, 48);
    BaseWidget* dock = WidgetInterfaceHooks::RootDock();
    ASSERT_NE(dock, nullptr);
    EXPECT_EQ(dock->Y, 48);
    EXPECT_EQ(Widgets::MoveLimitations.y, 48);
    // The tool panel starts where the left tools panel ends.
    BaseWidget* panel = ToolRegistryHooks::ToolPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->ScreenX, WidgetInterfaceHooks::LeftToolsetWidth);
    EXPECT_EQ(panel->ScreenY, 48);
}

TEST_F(MainWindowStartup, VoxelTreeWindowComesFromTheWindowFactory) {
    FrameStepHooks::CreatePenInterface();
    ASSERT_NE(VoxTreePanelHooks::CreateClassEditorWindow, nullptr);
    BaseWidget* first = VoxTreePanelHooks::CreateClassEditorWindow(&AppOpt, "VoxTree", "VoxTree", Rct{0, 60, 200, 300},
                                                                    true, 80, 640, 80, 2500, false, false, 0, 25);
    BaseWidget* second = VoxTreePanelHooks::CreateClassEditorWindow(&AppOpt, "VoxTree", "VoxTree", Rct{0, 60, 200, 300},
                                                                     true, 80, 640, 80, 2500, false, false, 0, 25);
    ASSERT_NE(second, nullptr);
    EXPECT_STREQ(second->Name.GetText(), "VoxTree");
    EXPECT_TRUE(first == second || first->Dead);
    BaseWidget* header = second->GetParentWidget();
    ASSERT_NE(header, nullptr);
    int live = 0;
    for (int i = 0; i < header->SubWidgets.NValues; ++i) {
        BaseWidget* w = header->SubWidgets[i];
        live += !w->Dead && std::strcmp(w->Name.GetText(), "VoxTree") == 0;
    }
    EXPECT_EQ(live, 1);
}

} // namespace
