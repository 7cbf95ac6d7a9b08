// The framework settings: defaults, the saved members in their order (buttons not saved), the
// frame call's frames-per-second display, the log-window key and the unused-resource report.
#include "framework/platform/cSettings.h"

#include "framework/classes/cClassRegistration.h"
#include "framework/platform/cInput.h"
#include "framework/platform/cLog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using comms::cList;
using comms::cSettings;
using comms::cSettingsHooks;
using comms::cStr;

namespace {

// Registration runs again before each test, so registering the class repeatedly has to be
// harmless. The prototype is deleted as soon as the call returns, so nothing may depend on that
// object staying alive.
class Settings : public ::testing::Test {
protected:
    void SetUp() override {
        cSettings* prototype = new cSettings;
        comms::cClass_RegClass(prototype, "");
        delete prototype;
    }
};

TEST_F(Settings, DefaultsAfterConstruction) {
    cSettings settings;
    EXPECT_FALSE(settings.FullScreen);
    EXPECT_FALSE(settings.ShowGrid);
    EXPECT_FALSE(settings.ShowClassExplorerOnStartup);
    EXPECT_TRUE(settings.Multithreading);
    EXPECT_EQ(settings.TimeScale[0], 1.0f);
    EXPECT_EQ(settings.TimeScale[1], 0.0f);
    EXPECT_EQ(settings.TimeScale[2], 2.0f);
    EXPECT_FLOAT_EQ(settings.ClearColor.Color.r, 0.63f);
    EXPECT_EQ(settings.ClearColor.Modulator[0], 1.0f);
    // An id of -1 means that no display exists; the toggling test compares FpsWidget against it.
    EXPECT_EQ(settings.FpsWidget, -1);
    EXPECT_FALSE(settings.Started);
}

TEST_F(Settings, SavesItsMembersInOrderWithoutTheButtons) {
    // Only members that differ from their defaults are written, so every one is changed.
    cSettings settings;
    settings.FullScreen = settings.ShowGrid = settings.Wireframe = settings.ShowFps = true;
    settings.ShowClassExplorerOnStartup = settings.ControlViewerWithGamepad = true;
    settings.Multithreading = false;
    settings.ClearColor.Color.r = 0.25f;
    settings.TimeScale[0] = 1.5f;
    settings.MenuSceneXmlFile = "menu.xml";
    settings.Resources = 2;
    settings.Platform = 1;
    cStr text;
    ASSERT_TRUE(settings.WriteToString(&text));
    const std::string xml = text.ToCharPtr();
    // Starting at 0 with a strict comparison also requires some text before the first tag, so a
    // member tag can't open the output.
    size_t last = 0;
    for (const char* name : {"<FullScreen>", "<ShowGrid>", "<Wireframe>", "<ShowFps>", "<ShowClassExplorerOnStartup>",
                             "<ControlViewerWithGamepad>", "<Multithreading>", "<ClearColor>", "<TimeScale>",
                             "<MenuSceneXmlFile>", "<Resources>", "<Platform>"}) {
        // A missing tag has to stop the test here: npos is the largest size_t, so it would pass
        // the order check and then make each later tag fail it.
        const size_t at = xml.find(name);
        ASSERT_NE(at, std::string::npos) << name << " in " << xml;
        EXPECT_GT(at, last) << name;
        last = at;
    }
    // A name qualified with the class must not appear anywhere in the output; this is the check
    // that the buttons are left out.
    EXPECT_EQ(xml.find("cSettings::"), std::string::npos) << xml;
    // No value assigned above contains this word, so it comes from the writer's own naming of a
    // value, not from a string set here.
    EXPECT_NE(xml.find("Models"), std::string::npos) << xml;

    // A fresh object still holds the defaults, so each match below shows that the value came from
    // the text.
    cSettings loaded;
    ASSERT_TRUE(loaded.ReadFromString(text));
    EXPECT_TRUE(loaded.ShowGrid);
    EXPECT_FALSE(loaded.Multithreading);
    EXPECT_FLOAT_EQ(loaded.ClearColor.Color.r, 0.25f);
    EXPECT_FLOAT_EQ(loaded.TimeScale[0], 1.5f);
    EXPECT_STREQ(loaded.MenuSceneXmlFile.ToCharPtr(), "menu.xml");
    EXPECT_EQ(loaded.Resources, 2);
    EXPECT_EQ(loaded.Platform, 1);
}

std::vector<int> s_Widgets;
// Ids are handed out once and never reused, so a stale id can't match a newer display.
int s_NextId = 7;
int AddFps() {
    s_Widgets.push_back(s_NextId);
    return s_NextId++;
}
// An id that isn't in the list is ignored; the tests notice a leaked or doubled display by the
// length of s_Widgets.
void FreeFps(int id) {
    for (size_t i = 0; i < s_Widgets.size(); ++i) {
        if (s_Widgets[i] == id) s_Widgets.erase(s_Widgets.begin() + static_cast<long>(i));
    }
}

TEST_F(Settings, AtMostOneFpsDisplayWhateverTheToggling) {
    cSettingsHooks::AddFpsDisplay = AddFps;
    cSettingsHooks::FreeWidget = FreeFps;
    {
        // The settings live in an inner block so that their destructor runs while the hooks are
        // still installed.
        cSettings settings;
        for (int frame = 0; frame < 12; ++frame) {
            // The switch flips every three frames: off for 0 to 2, on for 3 to 5, off for 6 to 8,
            // on for 9 to 11.
            settings.ShowFps = (frame / 3) % 2 == 1;
            settings.OnRender();
            // The second call in the same state must neither add another display nor free the
            // current one.
            settings.OnRender();
            EXPECT_EQ(s_Widgets.size(), settings.ShowFps ? 1u : 0u) << frame;
            EXPECT_EQ(settings.FpsWidget != -1, settings.ShowFps) << frame;
        }
        // A display has to exist when the block ends, otherwise the destructor would have nothing
        // to free.
        settings.ShowFps = true;
        settings.OnRender();
    }
    // The destructor frees the display it made.
    EXPECT_TRUE(s_Widgets.empty());
    // The hooks are static and outlive the test, so they are cleared before other settings are
    // rendered.
    cSettingsHooks::AddFpsDisplay = nullptr;
    cSettingsHooks::FreeWidget = nullptr;
}

TEST_F(Settings, MenuSceneIsTakenOnTheFirstFrameOnly) {
    cSettings settings;
    settings.MenuSceneXmlFile = "Xmls/Scene/menu.xml";
    settings.OnRender();
    EXPECT_STREQ(comms::cMain_LoadSceneXmlFilePn.ToCharPtr(), "Xmls/Scene/menu.xml");
    EXPECT_TRUE(comms::cMain_LoadSceneEnableIntro);
    settings.MenuSceneXmlFile = "other.xml";
    // The changed path is not picked up by a second frame. ReturnToMenuScene does read the current
    // member, and it turns the intro off where the first frame turned it on.
    settings.OnRender();
    EXPECT_STREQ(comms::cMain_LoadSceneXmlFilePn.ToCharPtr(), "Xmls/Scene/menu.xml");
    settings.ReturnToMenuScene();
    EXPECT_STREQ(comms::cMain_LoadSceneXmlFilePn.ToCharPtr(), "other.xml");
    EXPECT_FALSE(comms::cMain_LoadSceneEnableIntro);
}

int s_Toggles = 0;

TEST_F(Settings, TheSavedExplorerSwitchOpensItOnTheFirstFrameOfEachSettings) {
    // The installed hook is kept and put back at the end, because this test replaces it for the
    // whole process.
    void (*const installed)() = cSettingsHooks::ToggleClassExplorer;
    // Only a lambda without captures converts to a plain function pointer, which is why the count
    // is a global.
    cSettingsHooks::ToggleClassExplorer = [] { ++s_Toggles; };
    s_Toggles = 0;
    {
        cSettings off;
        off.OnRender();
        EXPECT_EQ(s_Toggles, 0);
    }
    for (int start = 1; start <= 2; ++start) {
        // Each start-up makes its settings anew; the second must open the explorer again.
        cSettings settings;
        settings.ShowClassExplorerOnStartup = true;
        settings.OnRender();
        settings.OnRender();
        // Two frames add one toggle per object, so the total equals the number of starts. A flag
        // shared by all settings would leave it at 1 on the second pass.
        EXPECT_EQ(s_Toggles, start) << "start " << start;
    }
    cSettingsHooks::ToggleClassExplorer = installed;
}

int s_Shown = 0;
int CountShow(comms::cLog::Mode::Enum) {
    ++s_Shown;
    return -1;
}

TEST_F(Settings, ControlWithTildeShowsTheLog) {
    cSettings settings;
    comms::cLog::s_Window = CountShow;
    // Button 51 is handled only while key 48 is held, and button 52 is not handled even then. Of
    // the three calls just the last returns true, which is why s_Shown ends at 1.
    EXPECT_FALSE(settings.OnButtonDown(51));
    comms::cInput_KeyboardState.Keys[48] = true;
    EXPECT_FALSE(settings.OnButtonDown(52));
    EXPECT_TRUE(settings.OnButtonDown(51));
    // The key state is global, so the key is released again for the tests that follow.
    comms::cInput_KeyboardState.Keys[48] = false;
    comms::cLog::s_Window = nullptr;
    EXPECT_EQ(s_Shown, 1);
}

TEST(UnusedReport, SceneLinesNamingAFileRemoveIt) {
    cList<cStr> candidates, lines;
    for (const char* name : {"Models/a.cModel", "Models/b.cModel", "Models/c.cModel", "Models/d.cModel"}) candidates.Add(cStr(name));
    // The first line removes its file although the slash and the letter case differ. The second
    // lacks the closing tag and the third the opening one, so b and c stay in the report, as does
    // d, which no line names.
    for (const char* line : {" <Model>Models\\a.CMODEL</Model>", "<Model>Models/b.cModel", "Models/c.cModel</Model>",
                             "<x>nothing here</x>"}) {
        lines.Add(cStr(line));
    }
    const std::string report = comms::cSettings_UnusedReport("Models", "cModel", candidates, lines).ToCharPtr();
    // The count in the heading is that of the files left, 4 - 1 = 3, and they keep the order in
    // which they were added.
    EXPECT_EQ(report, std::string(60, '-') +
                          "\r\nUnused Models (3):\r\nModels/b.cModel\r\nModels/c.cModel\r\nModels/d.cModel");
}

} // namespace
