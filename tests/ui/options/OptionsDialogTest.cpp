// The options dialog: its preset file format, the Cancel snapshot, preset loading and what the
// dialog settles after it closes. The modal loop's frames are scripted through the window
// module's per-frame renderer test.
#include "OptionsFixture.h"

#include "framework/platform/FileDialogs.h"
#include "framework/platform/Main.h"
#include "framework/platform/cThread.h"
#include "paint/mesh/PolyMesh.h"
#include "ui/options/OptForm.h"
#include "ui/tools/FrameHooks.h"
#include "ui/tools/InterfaceState.h"
#include "ui/widgets/MessageBoxes.h"
#include "ui/widgets/WidgetHooks.h"

#include <functional>

namespace {

// Each frame of an open box runs the next step; a step presses a button by leaving its result.
struct Frames {
    // ShowOptions doesn't return until the dialog closes, so a test queues its actions here first
    // and they run from inside the loop. Next is the index of the step to run; a test that opens
    // the dialog more than once must set it back to 0 with each new script.
    static inline std::vector<std::function<void()>> Steps;
    static inline size_t Next = 0;
    static inline std::string Chosen;
    // Called through the HasRenderer hook. A step runs only while a box is open and no button
    // result is waiting, so a press is handled before the next step. The return value is false in
    // every case, and the work is done as a side effect.
    static bool Run() {
        // The frames the widgets run between two boxes are not the dialog's.
        if (CurBCC == nullptr || BMG != 0) return false;
        if (Next < Steps.size()) Steps[Next++]();
        else BMG = 1;  // a script that ran out closes the dialog with Ok
        return false;
    }
};

// Leaves the number of a button as the result of the open box. The scripts use 1 for Ok, 2 for
// Apply, 3 to save a preset, 4 to load one and 5 for Cancel.
void Press(int button) { BMG = button; }

class OptionsDialogTest : public OptionsFixture {
protected:
    // The script is emptied before the hook is installed, so no step of an earlier test can run.
    // NeedRecreate starts as false, so a test that finds it true knows that its own actions set
    // it.
    void SetUp() override {
        OptionsFixture::SetUp();
        Frames::Steps.clear();
        Frames::Next = 0;
        comms::cMainHooks::HasRenderer = &Frames::Run;
        WidgetMemberHooks::ShowFileDialog = [](BasicFileDialog& dialog, const char*) {
            if (Frames::Chosen.empty()) return false;
            dialog.FilePath = Frames::Chosen.c_str();
            return true;
        };
        saved = {AppOptions::InterfaceColor, AppOptions::FontColor, AppOptions::HeadersFontColor};
        PenInterfaceFrameState::NeedRecreate = false;
    }
    // Removes the hooks, which would otherwise go on running scripts in other tests, and puts the
    // three colours back by position, in the order SetUp stored them.
    void TearDown() override {
        comms::cMainHooks::HasRenderer = nullptr;
        WidgetMemberHooks::ShowFileDialog = nullptr;
        FrameStepHooks::CreatePenInterface = nullptr;
        comms::cThread::SetCpuCount(0);
        AppOptions::InterfaceColor = saved[0];
        AppOptions::FontColor = saved[1];
        AppOptions::HeadersFontColor = saved[2];
        Frames::Chosen.clear();
        OptionsFixture::TearDown();
    }
    std::vector<unsigned> saved;
};

// The colour goes from 0xFF112233 to 0xFF445566 and is applied, then the loaded preset turns 15
// minutes into 42. Cancel brings back the first values of both, so the snapshot dates from the
// opening of the dialog, and neither Apply nor a load renews it.
TEST_F(OptionsDialogTest, CancelAfterApplyAndLoadRestoresTheOpeningValues) {
    AppOptions::InterfaceColor = 0xFF112233;
    AppOptions::AutosaveTime = 15;
    Frames::Chosen = UserFile("OptionsPresets/other.xml");
    Put("OptionsPresets/other.xml", "<OptForm><AppOptions::AutosaveTime>42</AppOptions::AutosaveTime></OptForm>");
    Frames::Steps = {[] { AppOptions::InterfaceColor = 0xFF445566; },
                     [] { Press(2); },  // Apply: the edit is already in the options
                     [] { EXPECT_EQ(AppOptions::InterfaceColor, 0xFF445566u); Press(4); },
                     [] { EXPECT_EQ(AppOptions::AutosaveTime, 42); Press(5); }};
    ShowOptions();
    EXPECT_EQ(AppOptions::InterfaceColor, 0xFF112233u);
    EXPECT_EQ(AppOptions::AutosaveTime, 15);
    EXPECT_TRUE(PenInterfaceFrameState::NeedRecreate);
}

TEST_F(OptionsDialogTest, SavedPresetHoldsTheMembersInOrderAndReadsBack) {
    Frames::Chosen = UserFile("OptionsPresets/mine.xml");
    AppOptions::AutosaveTime = 33;
    AppOptions::CamZoomSpeed = 2.5f;
    AppOptions::MessageAbovePen = 2;
    Frames::Steps = {[] { Press(3); }, [] { Press(1); }};
    ShowOptions();
    const std::vector<std::string> names = Elements("OptionsPresets/mine.xml");
    ASSERT_GT(names.size(), 4u);
    EXPECT_EQ(names[0], "OptForm");
    // Gives the position of a name, or names.size() if it is absent. Each position below must be
    // less than the next and the last less than the size, so the chain also proves that every name
    // was found.
    const auto at = [&](const std::string& name) { return std::find(names.begin(), names.end(), name) - names.begin(); };
    EXPECT_LT(at("PERFORM_AUTOSAVE"), at("AppOptions::AutosaveTime"));
    EXPECT_LT(at("AppOptions::AutosaveTime"), at("SwapYZ"));
    EXPECT_LT(at("SwapYZ"), at("INTERFACE_COLOR"));
    EXPECT_LT(at("INTERFACE_COLOR"), at("WHEEL_ACTION"));
    EXPECT_LT(at("WHEEL_ACTION"), at("AppOptions::RollToVarySpecularSensitivity"));
    EXPECT_LT(at("AppOptions::RollToVarySpecularSensitivity"), static_cast<long>(names.size()));
    EXPECT_NE(Text("OptionsPresets/mine.xml").find("ShowRadius"), std::string::npos) << "enumerators by name";

    // Other values are set first, so the checks after loading can pass only if the file supplied
    // them.
    AppOptions::AutosaveTime = 5;
    AppOptions::CamZoomSpeed = 1;
    AppOptions::MessageAbovePen = 0;
    ASSERT_TRUE(LoadOptionsPreset(UserFile("OptionsPresets/mine.xml").c_str()));
    EXPECT_EQ(AppOptions::AutosaveTime, 33);
    EXPECT_FLOAT_EQ(AppOptions::CamZoomSpeed, 2.5f);
    EXPECT_EQ(AppOptions::MessageAbovePen, 2);
}

// HeadersFontColor starts as white, which differs from the colour in the file, so the match shows
// that the load copied the font colour to it.
TEST_F(OptionsDialogTest, PresetWithoutHeaderFontColourGivesTheFontColour) {
    Put("OptionsPresets/old.xml", "<OptForm><AppOptions::FontColor>FF00FF00</AppOptions::FontColor></OptForm>");
    AppOptions::HeadersFontColor = 0xFFFFFFFF;
    EXPECT_TRUE(LoadOptionsPreset(UserFile("OptionsPresets/old.xml").c_str()));
    EXPECT_EQ(AppOptions::FontColor, 0xFF00FF00u);
    EXPECT_EQ(AppOptions::HeadersFontColor, AppOptions::FontColor);

    // A damaged preset changes nothing.
    Put("OptionsPresets/bad.xml", "<OptForm><AppOptions::FontColor>1</AppOptions::FontColor>");
    // The closing tag of the root is missing, although the colour element itself is complete.
    // Applying values while reading would have left FontColor at 1.
    EXPECT_FALSE(LoadOptionsPreset(UserFile("OptionsPresets/bad.xml").c_str()));
    EXPECT_EQ(AppOptions::FontColor, 0xFF00FF00u);
    EXPECT_EQ(AppOptions::HeadersFontColor, 0xFF00FF00u);
}

TEST_F(OptionsDialogTest, ClosingSettlesWorkersAndKeepsTheInterfaceSize) {
    // With 8 processors, a setting of 0 or 1 gives all 8 workers, 4 gives 4, and 12 is cut to 8.
    // With multi-core use off there is one worker whatever the setting.
    struct Case {
        int using_;
        bool multi;
        int workers;
    } cases[] = {{1, true, 8}, {0, true, 8}, {4, true, 4}, {12, true, 8}, {4, false, 1}};
    // Fixes the processor count, so the expected numbers don't depend on the machine.
    comms::cThread::SetCpuCount(8);
    for (const Case& c : cases) {
        AppOptions::UsingProcessors = c.using_;
        AppOptions::UseMultiCore = c.multi;
        AppOptions::SmallInterface = true;
        Frames::Next = 0;
        // The first step switches the interface size while the dialog is open. After Ok it is true
        // again, so this change isn't taken over on closing.
        Frames::Steps = {[] { AppOptions::SmallInterface = false; }, [] { Press(1); }};
        ShowOptions();
        EXPECT_EQ(AppOptions::NumProcessors, c.workers) << c.using_ << " " << c.multi;
        EXPECT_TRUE(AppOptions::SmallInterface);
    }
    // The last case leaves multi-core use off, and the option is global.
    AppOptions::UseMultiCore = true;
}

// RestoreOptions sets the quality to 0. Coming from 1 that is a change and the mesh is rebuilt;
// coming from 0 it is none, and without a reset the 1 stays. The value at opening is compared with
// the one at closing, so a reset alone doesn't cause the costly rebuild.
TEST_F(OptionsDialogTest, AChangedMeshViewQualityRebuildsThePaintMeshAfterClosing) {
    struct Case {
        int before;
        bool reset;
        bool rebuilt;
    } cases[] = {{1, true, true}, {0, true, false}, {1, false, false}};
    MarkThemeApplied();
    for (const Case& c : cases) {
        AppOptions::MeshViewQuality = c.before;
        PolyMesh::GeoChanged = false;
        Frames::Next = 0;
        // A temporary form will do, because the options it resets are static and don't belong to
        // the form in the dialog.
        if (c.reset) Frames::Steps = {[] { OptForm().RestoreOptions(); }, [] { Press(1); }};
        else Frames::Steps = {[] { Press(1); }};
        ShowOptions();
        EXPECT_EQ(PolyMesh::GeoChanged, c.rebuilt) << c.before << c.reset;
        if (c.reset) {
            EXPECT_EQ(AppOptions::MeshViewQuality, 0);
        }
    }
    PolyMesh::GeoChanged = false;
}

TEST_F(OptionsDialogTest, ResetButtons) {
    // Static, so that the hook can count without a capture. It keeps its value between runs of the
    // test, hence the assignment below.
    static int rebuilt = 0;
    rebuilt = 0;
    FrameStepHooks::CreatePenInterface = [] { rebuilt++; };
    AppOpt.AddHotKey("UNDO", 'Z', false, true, false, true, true);
    auto* pos = new WindowPos;
    pos->WndName.Assign("Layers");
    AppOptions::WPos.Add(pos);
    OptForm form;
    form.RestoreHotKeys();
    EXPECT_EQ(AppOptions::HotKeys.NValues, 0);
    form.RestoreWindow();
    EXPECT_EQ(AppOptions::WPos.NValues, 0);
    // Counted over both resets: together they rebuild the interface exactly once.
    EXPECT_EQ(rebuilt, 1);
    EXPECT_TRUE(PenInterfaceFrameState::NeedRecreate);
}

}  // namespace
