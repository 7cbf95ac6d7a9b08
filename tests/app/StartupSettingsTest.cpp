// Start-up reads the saved framework settings back: "Xmls/Settings.xml" in the user data folder
// fills `g_Settings` before the window exists, and its switches act on the first frame.
#include "app/AppCallbacks.h"

#include "framework/platform/WorkPath.h"
#include "framework/platform/cSettings.h"
#include "framework/render/cWidgets.h"
#include "framework/widgets/cClassExplorer.h"
#include "framework/widgets/cFpsDisplay.h"
#include "tests/framework/platform/ScratchFolder.h"

#include <cstdlib>
#include <string>

using namespace comms;

namespace {

class StartupSettings : public ScratchFolder {
protected:
    void SetUp() override {
        ScratchFolder::SetUp();
        setenv("MORV_FILES_PATH", user.c_str(), 1);
        // The start-up installs what the settings' switches call before the settings exist.
        cMain_InstallSettingsHooks();
    }
    void TearDown() override {
        unsetenv("MORV_FILES_PATH");
        cWidgets::FreeAll();
        ScratchFolder::TearDown();
    }
    static std::string Xml(const cSettings& settings) {
        cStr text;
        EXPECT_TRUE(const_cast<cSettings&>(settings).WriteToString(&text));
        return text.ToCharPtr();
    }
};

TEST_F(StartupSettings, TheUsersSavedSettingsReplaceTheDefaults) {
    {
        cSettings saved;
        saved.ShowGrid = true;
        saved.Wireframe = true;
        saved.TimeScale[0] = 0.25f;
        saved.Platform = 1;
        Write(user + "/Xmls/Settings.xml", Xml(saved));
    }
    {
        // The program folder's copy is the older one.
        cSettings shipped;
        shipped.ControlViewerWithGamepad = true;
        Write(program + "/Xmls/Settings.xml", Xml(shipped));
    }
    cMain_OnPreInit();
    ASSERT_NE(g_Settings, nullptr);
    EXPECT_TRUE(g_Settings->ShowGrid);
    EXPECT_TRUE(g_Settings->Wireframe);
    EXPECT_FALSE(g_Settings->ControlViewerWithGamepad);
    EXPECT_EQ(g_Settings->TimeScale[0], 0.25f);
    EXPECT_EQ(g_Settings->Platform, 1);
    EXPECT_TRUE(g_Settings->Multithreading);
    // The settings act from widget layer 4.
    EXPECT_EQ(cWidgets::GetLayerOrder(4)->Count(), 1);
}

TEST_F(StartupSettings, WithoutAFileTheDefaultsStay) {
    cMain_OnPreInit();
    ASSERT_NE(g_Settings, nullptr);
    EXPECT_FALSE(g_Settings->ShowGrid);
    EXPECT_FALSE(g_Settings->ShowClassExplorerOnStartup);
    EXPECT_EQ(g_Settings->TimeScale[0], 1.0f);
    EXPECT_TRUE(g_Settings->Multithreading);
}

TEST_F(StartupSettings, SavedSwitchesOpenTheExplorerAndTheFrameRateOnTheFirstFrame) {
    cSettings saved;
    saved.ShowClassExplorerOnStartup = true;
    saved.ShowFps = true;
    Write(user + "/Xmls/Settings.xml", Xml(saved));
    cMain_OnPreInit();
    ASSERT_TRUE(g_Settings->ShowClassExplorerOnStartup);
    EXPECT_FALSE(cClassExplorer::GetVisible());
    g_Settings->OnRender();
    EXPECT_TRUE(cClassExplorer::GetVisible());
    ASSERT_NE(g_Settings->FpsWidget, -1);
    EXPECT_EQ(cWidgets::GetWidgetLayer(cWidgets::GetWidget(g_Settings->FpsWidget)), 4);
    EXPECT_NE(dynamic_cast<cFpsDisplay*>(cWidgets::GetWidget(g_Settings->FpsWidget)), nullptr);
    // Turned off, the display goes; on again, there is one.
    g_Settings->ShowFps = false;
    g_Settings->OnRender();
    EXPECT_EQ(g_Settings->FpsWidget, -1);
    EXPECT_EQ(cWidgets::GetLayerOrder(4)->Count(), 1);
    g_Settings->ShowFps = true;
    g_Settings->OnRender();
    g_Settings->OnRender();
    EXPECT_EQ(cWidgets::GetLayerOrder(4)->Count(), 2);
}

} // namespace
