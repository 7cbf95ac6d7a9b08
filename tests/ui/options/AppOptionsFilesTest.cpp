// The options' six files: the first start, what each file holds, the repairs made at reading,
// damaged files, and writes that fail part-way.
#include "OptionsFixture.h"

#include "MC/render/RenderGlobals.h"
#include "framework/platform/cThread.h"
#include "paint/brush/GeneralPen.h"
#include "paint/texels/TexelOptionsState.h"

#include <algorithm>
#include <sys/stat.h>

namespace {

using A = AppOptions;

class AppOptionsFiles : public OptionsFixture {};

TEST_F(AppOptionsFiles, FirstStartMarksTheThemeAndWritesEachFileWithItsMembersOnly) {
    AppOpt.Read();
    EXPECT_EQ(Text("Temp/resettheme5.dat"), std::string("\x64\x6F\x6E\x65", 4));
    for (const char* file : kFiles) {
        const std::vector<std::string> names = Elements(file);
        ASSERT_FALSE(names.empty()) << file;
        EXPECT_EQ(names[0], "AppOptions") << file;
    }
    EXPECT_EQ(Elements("Options_Hotkeys.xml"), (std::vector<std::string>{"AppOptions", "HotKeys"}));
    EXPECT_EQ(Elements("Options_Navigation.xml"), (std::vector<std::string>{"AppOptions", "Navi"}));
    EXPECT_EQ(Elements("Options_Windows.xml"), (std::vector<std::string>{"AppOptions", "WPos"}));
    EXPECT_EQ(Elements("Options_Presets.xml"),
              (std::vector<std::string>{"AppOptions", "CurPreset", "PresSets", "ToolPresets"}));
    const std::vector<std::string> theme = Elements("Options_Theme.xml");
    const std::vector<std::string> general = Elements("Options.xml");
    EXPECT_EQ(theme[1], "ShowHints");
    EXPECT_EQ(theme.back(), "Points[7]");
    EXPECT_EQ(general[1], "PenInterface::DisplaceObject");
    EXPECT_EQ(general.back(), "RecentFiles");
    // Every member of the mask is written, its default value included.
    for (const char* member : {"GeneralPen::Color.x", "EnableChannels[3]", "SlidersStates", "PickVertMode2"})
        EXPECT_NE(std::find(general.begin(), general.end(), member), general.end()) << member;
    EXPECT_EQ(std::find(general.begin(), general.end(), "EnableChannels[2]"), general.end());
    EXPECT_EQ(std::find(general.begin(), general.end(), "ShowHints"), general.end());
    // The navigation came from the shipped preset, the theme from the dark preset.
    EXPECT_GT(A::Navi.Events.NValues, 0);
    EXPECT_EQ(A::InterfaceColor, 0xFF676767u);

    for (const char* file : kFiles) std::filesystem::remove(UserFile(file));
    AppOpt.Read();
    for (const char* file : kFiles) EXPECT_FALSE(Exists(file)) << file << " written by a second start";
}

TEST_F(AppOptionsFiles, ReadingWithoutMarkerOrFilesWritesNothingAndLoadsTheNavigationPreset) {
    MarkThemeApplied();
    AppOpt.Read();
    for (const char* file : kFiles) EXPECT_FALSE(Exists(file)) << file;
    EXPECT_GT(A::Navi.Events.NValues, 0);
}

// No image editor is known until the user names one; a stored one is kept.
TEST_F(AppOptionsFiles, TheEditorPathStartsEmptyAndAStoredOneIsRead) {
    MarkThemeApplied();
    A::EditorPath.Assign("left over");
    AppOpt.Read();
    EXPECT_STREQ(A::EditorPath.GetText(), "");
    Put("Options.xml", "<AppOptions>\n <EditorPath>/usr/bin/gimp</EditorPath>\n</AppOptions>\n");
    AppOpt.Read();
    EXPECT_STREQ(A::EditorPath.GetText(), "/usr/bin/gimp");
    A::EditorPath.Assign("");
}

// Stored options without the theme marker: the preset applied during the read writes the files
// again, and that write must hold the values just read, not the defaults still in the globals.
TEST_F(AppOptionsFiles, ThePresetAppliedWhileReadingKeepsTheStoredValues) {
    Put("Options.xml", "<AppOptions>\n <LightDirX>0.6</LightDirX>\n <LightDirY>0.8</LightDirY>\n <LightDirZ>0</LightDirZ>\n</AppOptions>\n");
    AppOpt.Read();
    EXPECT_NEAR(GlobalLightList[0].x, 0.6f, 1e-5f);
    EXPECT_NEAR(GlobalLightList[0].y, 0.8f, 1e-5f);
    ASSERT_TRUE(Exists("Temp/resettheme5.dat")) << "the preset was applied";
    const std::string written = Text("Options.xml");
    EXPECT_NE(written.find("<LightDirX>0.6"), std::string::npos) << written.substr(0, 400);
}

// A first run whose stored near plane is 0 is reset to the factory values, which applies the
// first-run preset; the preset is not applied a second time before it. A damaged preset names
// itself in the log once per application.
TEST_F(AppOptionsFiles, AFirstRunThatNeedsTheFactoryResetAppliesThePresetOnce) {
    morv_test::WriteTextFile(Program() + "/OptionsPresets/DefaultDark.Options.xml", "<OptForm><INTERFACE_COLOR>1");
    struct Case {
        const char* options;
        int applied;
    } cases[] = {{"<AppOptions>\n <NearPlane>0</NearPlane>\n</AppOptions>\n", 1},
                 {"<AppOptions>\n <NearPlane>1.5</NearPlane>\n</AppOptions>\n", 1}};
    for (const Case& c : cases) {
        std::filesystem::remove(UserFile("Temp/resettheme5.dat"));
        Put("Options.xml", c.options);
        Logs().clear();
        AppOpt.Read();
        EXPECT_EQ(LogsWith("DefaultDark.Options.xml"), c.applied) << c.options;
        EXPECT_GT(A::NearPlane, 0) << c.options;
        ASSERT_TRUE(Exists("Temp/resettheme5.dat"));
    }
}

TEST_F(AppOptionsFiles, WriteBeforeReadLeavesTheFilesAlone) {
    EXPECT_TRUE(AppOpt.Write(true));
    for (const char* file : kFiles) EXPECT_FALSE(Exists(file)) << file;
}

// Each case: a value set before the options are written, then read back and repaired.
struct Repair {
    const char* What;
    void (*Damage)();
    bool (*Repaired)();
};

const Repair kRepairs[] = {
    {"tiny pen radius", [] { GeneralPen::PenRadius = 0.0005f; }, [] { return GeneralPen::PenRadius == 5; }},
    {"huge pen radius", [] { GeneralPen::PenRadius = 5000; }, [] { return GeneralPen::PenRadius == 5; }},
    {"zero depth", [] { GeneralPen::DeepDegree = 0; }, [] { return GeneralPen::DeepDegree == 0.5f; }},
    {"zero near plane", [] { A::NearPlane = 0; },
     [] { return A::NearPlane == 1 && A::ControlsIn3D && A::HeadersFontColor == A::FontColor; }},
    {"zero interface colour", [] { A::InterfaceColor = 0; },
     [] { return A::ControlsIn3D && A::InterfaceColor == 0xFF676767u; }},
    {"no light", [] { GlobalLightList[0] = comms::cVec3(0, 0, 0); },
     [] {
         const comms::cVec3 l = GlobalLightList[0];
         return l.x == -0.866f && l.y == 0.43f && l.z == 0.43f;
     }},
    {"high mesh quality", [] { A::MeshViewQuality = 1; }, [] { return A::MeshViewQuality == 0; }},
    {"25 pick images",
     [] {
         for (int i = 0; i < 25; ++i) A::ImgPath.Add(new _str(std::to_string(i).c_str()));
     },
     [] { return A::ImgPath.NValues == 20 && std::string(A::ImgPath[19]->GetText()) == "19"; }},
    {"1001 hotkeys",
     [] {
         for (int i = 0; i < 1001; ++i) AppOpt.AddHotKey(("K" + std::to_string(i)).c_str(), 65, false, false, false, false, false);
     },
     [] { return A::HotKeys.NValues == 0; }},
    {"zero movement sensitivity",
     [] {
         A::MovementSensitivity = 0;
         A::ZoomModulator = 3;
         A::DisableRoll = true;
     },
     [] { return A::MovementSensitivity == 1 && A::ZoomModulator == 1 && !A::DisableRoll; }},
};

TEST_F(AppOptionsFiles, DamagedValuesAreRepairedWhenRead) {
    MarkThemeApplied();
    AppOpt.Read();
    const A pristine;
    for (const Repair& repair : kRepairs) {
        SCOPED_TRACE(repair.What);
        repair.Damage();
        ASSERT_TRUE(AppOpt.Write(false));
        A::ControlsIn3D = false;  // a factory reset sets it
        AppOpt.Read();
        EXPECT_TRUE(repair.Repaired());
        // Back to sound values for the next case.
        A::NearPlane = 1;
        A::InterfaceColor = 0xFF676767u;
        GlobalLightList[0] = comms::cVec3(0, 0, 1);
    }
}

TEST_F(AppOptionsFiles, AMemberInAnotherFileIsStillRead) {
    MarkThemeApplied();
    Put("Options_Theme.xml", "<AppOptions>\n <AutosaveTime>7</AutosaveTime>\n <UsingProcessors>3</UsingProcessors>\n</AppOptions>\n");
    AppOpt.Read();
    EXPECT_EQ(A::AutosaveTime, 7);
    EXPECT_EQ(A::UsingProcessors, 3);
}

// The tangent frames of the painted texels read the normalisation the options file stores.
TEST_F(AppOptionsFiles, TheStoredFrameNormalisationReachesTheTexelFrames) {
    struct Case {
        const char* stored;
        int value;
    } cases[] = {{"DontNormalize", 2}, {"NormalizeTbyB", 1}, {"NormalizeBbyT", 0}};
    MarkThemeApplied();
    for (const Case& c : cases) {
        Put("Options.xml", std::string("<AppOptions>\n <TBN_Normalisation>") + c.stored + "</TBN_Normalisation>\n</AppOptions>\n");
        AppOpt.Read();
        EXPECT_EQ(AppOptionsTexelState::TBN_Normalisation, c.value) << c.stored;
    }
}

// The voxel tool's base points and its surface-hint switch are kept with the options.
TEST_F(AppOptionsFiles, TheToolsBasePointsAndHintSwitchSurviveAWriteAndARead) {
    MarkThemeApplied();
    AppOpt.Read();
    AppOptionsPickState::Points[0] = comms::cVec3(1, 2, 3);
    AppOptionsPickState::Points[7] = comms::cVec3(-4, 5.5f, 6);
    AppOptionsPickState::DontShowSurfaceHint = true;
    ASSERT_TRUE(AppOpt.Write(false));
    AppOptionsPickState::Points[0] = AppOptionsPickState::Points[7] = comms::cVec3::Zero;
    AppOptionsPickState::DontShowSurfaceHint = false;
    AppOpt.Read();
    EXPECT_EQ(AppOptionsPickState::Points[0], comms::cVec3(1, 2, 3));
    EXPECT_EQ(AppOptionsPickState::Points[7], comms::cVec3(-4, 5.5f, 6));
    EXPECT_TRUE(AppOptionsPickState::DontShowSurfaceHint);
    for (comms::cVec3& p : AppOptionsPickState::Points) p = comms::cVec3::Zero;
    AppOptionsPickState::DontShowSurfaceHint = false;
}

TEST_F(AppOptionsFiles, WorkerCountFollowsTheSettingAndTheMultiCoreSwitch) {
    comms::cThread::SetCpuCount(4);
    const int cases[][2] = {{1, 4}, {2, 2}, {32, 4}};
    for (const auto& c : cases) {
        A::UsingProcessors = c[0];
        const A object;
        EXPECT_EQ(A::NumProcessors, c[1]) << c[0];
    }
    MarkThemeApplied();
    AppOpt.Read();
    A::UseMultiCore = false;
    AppOpt.Write(false);
    EXPECT_EQ(A::NumProcessors, 1);
    comms::cThread::SetCpuCount(0);
}

TEST_F(AppOptionsFiles, ADamagedFileIsReportedOnceByNameAndChangesNothing) {
    MarkThemeApplied();
    AppOpt.Read();
    A::AutosaveTime = 21;
    A::ShowThumbs = false;
    ASSERT_TRUE(AppOpt.Write(false));
    const std::string whole = Text("Options.xml");
    A::ShowThumbs = true;
    // The value the file would set stands before the cut; a half-read file would set it.
    const std::string damaged[] = {whole.substr(0, whole.size() / 2), "no options here at all"};
    for (const std::string& text : damaged) {
        Put("Options.xml", text);
        Put("Options_Theme.xml", "<AppOptions><AutosaveTime>99</AutosaveTime>");
        Logs().clear();
        AppOpt.Read();
        EXPECT_TRUE(A::ShowThumbs) << text.substr(0, 40);
        EXPECT_EQ(A::AutosaveTime, 21);
        EXPECT_EQ(LogsWith("Options.xml"), 1);
        EXPECT_EQ(LogsWith("Options_Theme.xml"), 1);
        EXPECT_EQ(LogsWith("box:"), 0);
    }
}

// A file replaced by a write gets a new inode; one left alone keeps its own.
ino_t Inode(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

// Writes that would give a file the bytes it holds leave it alone (no sync, no rename); a change
// replaces only the file it lands in, whole, with nothing left beside it.
TEST_F(AppOptionsFiles, AWriteLeavesUnchangedFilesAloneAndReplacesAChangedOne) {
    MarkThemeApplied();
    AppOpt.Read();
    ASSERT_TRUE(AppOpt.Write(true));
    std::vector<ino_t> inodes;
    std::vector<std::string> texts;
    for (const char* file : kFiles) {
        inodes.push_back(Inode(UserFile(file)));
        texts.push_back(Text(file));
        ASSERT_NE(inodes.back(), 0u) << file;
    }
    ASSERT_TRUE(AppOpt.Write(true));
    ASSERT_TRUE(AppOpt.Write(false));
    for (int i = 0; i < 6; ++i) EXPECT_EQ(Inode(UserFile(kFiles[i])), inodes[i]) << kFiles[i] << " written again";

    AppOpt.AddHotKey("UNDO", 'Z', false, true, false, false, false);
    ASSERT_TRUE(AppOpt.Write(false));
    for (int i = 0; i < 6; ++i) {
        const bool changed = std::string(kFiles[i]) == "Options_Hotkeys.xml";
        EXPECT_EQ(Inode(UserFile(kFiles[i])) != inodes[i], changed) << kFiles[i];
        EXPECT_EQ(Text(kFiles[i]) != texts[i], changed) << kFiles[i];
        EXPECT_FALSE(Exists(std::string(kFiles[i]) + ".tmp")) << kFiles[i];
    }
    EXPECT_NE(Text("Options_Hotkeys.xml").find("UNDO"), std::string::npos);
    // A file damaged or cut short since is written again, whole.
    Put("Options.xml", texts[1].substr(0, texts[1].size() / 2));
    ASSERT_TRUE(AppOpt.Write(false));
    EXPECT_EQ(Text("Options.xml"), texts[1]);
}

TEST_F(AppOptionsFiles, AWriteFailingAtAnyFileKeepsThatFileWholeAndIsReported) {
    MarkThemeApplied();
    AppOpt.Read();
    A::AutosaveTime = 11;
    ASSERT_TRUE(AppOpt.Write(false));
    std::vector<std::string> old;
    for (const char* file : kFiles) old.push_back(Text(file));
    A::AutosaveTime = 12;
    A::CamZoomSpeed = 2;
    AppOpt.AddHotKey("UNDO", 'Z', false, true, false, false, false);
    AppOpt.AddFileToRecent("a.3b");
    WindowPos* window = new WindowPos;
    window->WndName.Assign("Layers");
    A::WPos.Add(window);
    A::Navi.AddEvent();
    GeneralPen::PenRadius = 9;
    ASSERT_TRUE(AppOpt.Write(false));
    std::vector<std::string> fresh;
    for (const char* file : kFiles) fresh.push_back(Text(file));
    for (int i = 0; i < 6; ++i) ASSERT_NE(old[i], fresh[i]) << kFiles[i];
    for (int failing = 0; failing < 6; ++failing) {
        SCOPED_TRACE(kFiles[failing]);
        for (int i = 0; i < 6; ++i) Put(kFiles[i], old[i]);
        // A folder where the finished file would be made: that file cannot be written.
        const std::string blocker = UserFile(std::string(kFiles[failing]) + ".tmp");
        std::filesystem::create_directories(blocker);
        Logs().clear();
        EXPECT_FALSE(AppOpt.Write(false));
        std::filesystem::remove_all(blocker);
        for (int i = 0; i < 6; ++i) EXPECT_EQ(Text(kFiles[i]), i == failing ? old[i] : fresh[i]) << kFiles[i];
        EXPECT_EQ(LogsWith("Unable to write file"), 1);
        EXPECT_EQ(LogsWith(std::string("Unable to write file \"") + kFiles[failing] + "\""), 1);
        EXPECT_EQ(A::SaveMask, -1);
    }
}

} // namespace
