// Navigation bindings: adding and deleting, recording a key combination frame by frame, and
// presets that round-trip and, when damaged, change nothing.
#include "OptionsFixture.h"

#include "framework/core/KeyCodes.h"
#include "framework/platform/KeyState.h"
#include "framework/platform/FileDialogs.h"
#include "ui/tools/InterfaceState.h"
#include "ui/widgets/BaseWidget.h"
#include "ui/widgets/WidgetHooks.h"

#include <set>

namespace {

using A = AppOptions;

// Covers editing, recording and storing navigation bindings. This set holds the keys of the
// current frame; the IsDown hook answers from it while Frame calls HandleCombo, so a recording is
// played as a list of key sets. The preset tests write a NaviSystem to a file, load it into
// another one and then damage the file. The last fixture replaces the file dialog with a scripted
// choice, so that the menu commands for storing and loading run without a user.
std::set<int> Down;  // virtual keys held

class NaviBindings : public OptionsFixture {
protected:
    // InitWinCodes runs before the hook is installed, because the hook translates each code back
    // to the virtual key that Down holds.
    void SetUp() override {
        OptionsFixture::SetUp();
        InitWinCodes();
        Down.clear();
        KeyStateHooks::IsDown = [](int code) { return Down.count(GetVKByCode(code)) != 0; };
    }
    // CurrentWidget may still point at a widget on the stack of a test that stopped early, so it
    // is cleared here as well.
    void TearDown() override {
        KeyStateHooks::IsDown = nullptr;
        BaseWidget::CurrentWidget = nullptr;
        OptionsFixture::TearDown();
    }
    /// One frame of the recording prompt with these keys held.
    static void Frame(NaviEvent& binding, std::set<int> keys) {
        // The set is replaced, not added to: a key missing from keys counts as released in this
        // frame.
        Down = std::move(keys);
        binding.HandleCombo();
    }
    static std::string Combination(NaviSystem& navi, int i) { return navi.Events[i]->Combination.GetText(); }
};

// AddEvent inserts at index 0, which moves "first" to index 1. That is the opposite of adding to
// Events directly, which appends.
TEST_F(NaviBindings, AddingPutsTheNewestFirstAndDeletingParksTheBinding) {
    NaviSystem& navi = A::Navi;
    navi.AddEvent();
    navi.Events[0]->Combination.Assign("first");
    navi.AddEvent();
    ASSERT_EQ(navi.Events.NValues, 2);
    EXPECT_EQ(Combination(navi, 1), "first");
    EXPECT_EQ(navi.Events[0]->GetParent(), &navi.Events);
    // Deleting takes the binding out of the list and puts the same object into EventGarbage, so a
    // pointer to it stays usable after DelEvnt.
    NaviEvent* older = navi.Events[1];
    older->DelEvnt();
    EXPECT_EQ(navi.Events.NValues, 1);
    ASSERT_EQ(EventGarbage.NValues, 1);
    EXPECT_EQ(EventGarbage[0], older);
    // Has no parent list, so DelEvnt must do nothing. It lives on the stack and must not end up in
    // the garbage list.
    NaviEvent stray;
    stray.DelEvnt();
    EXPECT_EQ(navi.Events.NValues, 1);
    EXPECT_EQ(EventGarbage.NValues, 1);
}

// Recording begins after a frame with nothing held, so the click that opened the prompt is left
// out. Keys are then collected until all are up: in the second case letting go of Alt alone
// doesn't end it. Keys first seen in the same frame come in ascending order of virtual key, LMB
// (1) before ALT (18). Escape ends the recording at once and leaves the combination empty, even
// with Alt already seen.
TEST_F(NaviBindings, RecordingWaitsForTheClickAndKeepsTheOrderKeysWereSeen) {
    struct Case {
        const char* What;
        std::vector<std::set<int>> Frames;
        const char* Expected;
    };
    const int LMB = 1, ALT = 18, ESC = 27;
    const Case cases[] = {
        {"Alt, then the left button", {{LMB}, {}, {ALT}, {ALT, LMB}, {}}, "ALT+LMB"},
        {"both in one frame", {{}, {ALT, LMB}, {LMB}, {}}, "LMB+ALT"},
        {"the opening click is not recorded", {{LMB}, {LMB}, {}, {'Z'}, {}}, "Z"},
        {"Escape", {{}, {ALT}, {ESC}}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        BaseWidget host;
        host.Width = host.Height = 400;
        // AssignSequence adds the prompt to the current widget, so the host must be current before
        // the call.
        BaseWidget::CurrentWidget = &host;
        NaviEvent binding;
        binding.Combination.Assign("old");
        binding.AssignSequence();
        ASSERT_EQ(host.SubWidgets.NValues, 1);
        BaseWidget* prompt = host.SubWidgets[0];
        EXPECT_EQ(prompt->Width, 350);
        EXPECT_EQ(prompt->Height, 64);
        BaseWidget::CurrentWidget = prompt;
        for (const std::set<int>& keys : c.Frames) Frame(binding, keys);
        EXPECT_EQ(std::string(binding.Combination.GetText()), c.Expected);
        // Stage 0 is the idle state. A recording that left another value behind would disturb the
        // next one, as the stage is shared by all bindings.
        EXPECT_EQ(NaviKeyPressStage, 0);
        EXPECT_TRUE(prompt->Dead);
        // The host is destroyed at the end of this pass of the loop, so the global pointer is
        // cleared first.
        BaseWidget::CurrentWidget = nullptr;
    }
}

TEST_F(NaviBindings, APresetRoundTripsAndADamagedOneChangesNothing) {
    NaviSystem stored;
    // Each AddEvent inserts at the front, so the stored order is ALT+LMB, then RMB. That is why
    // RMB is expected at index 1 below.
    for (const char* keys : {"RMB", "ALT+LMB"}) {
        stored.AddEvent();
        NaviEvent* e = stored.Events[0];
        e->Combination.Assign(keys);
        e->ActionType = 16;
        e->XScale = -2.5f;
        e->OnlyInUV = true;
        e->InsideObject = false;
    }
    stored.NaviZoneWidth = 40;
    const std::string path = UserFile("NavigationPresets/Mine.Navigation");
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    ASSERT_TRUE(stored.WriteToFile(path.c_str()));

    NaviSystem loaded;
    ASSERT_TRUE(LoadNaviPreset(loaded, path.c_str(), true));
    ASSERT_EQ(loaded.Events.NValues, 2);
    for (int i = 0; i < 2; ++i) {
        const NaviEvent* a = stored.Events[i];
        NaviEvent* b = loaded.Events[i];
        EXPECT_STREQ(a->Combination.GetText(), b->Combination.GetText());
        EXPECT_EQ(b->ActionType, 16);
        EXPECT_EQ(b->XScale, -2.5f);
        EXPECT_TRUE(b->OnlyInUV);
        EXPECT_FALSE(b->InsideObject);
        EXPECT_EQ(b->KeyCodes.NValues, 0);  // keys come back as text only
        // The parent has to be set on loading too, since DelEvnt does nothing for a binding
        // without one.
        EXPECT_EQ(b->GetParent(), &loaded.Events);
    }
    EXPECT_EQ(loaded.NaviZoneWidth, 40);

    const std::string whole = morv_test::ReadTextFile(path);
    // Three kinds of damage: a file cut in half, bytes that are no XML, and an empty file. The
    // intact text is read beforehand because the loop overwrites the file.
    const std::string damaged[] = {whole.substr(0, whole.size() / 2), "binary \x01\x02 junk", ""};
    for (const std::string& text : damaged) {
        morv_test::WriteTextFile(path, text);
        EXPECT_FALSE(LoadNaviPreset(loaded, path.c_str(), true));
        // Checked after each failed load. A half file may still hold readable bindings, and none
        // of them may reach the target.
        ASSERT_EQ(loaded.Events.NValues, 2);
        EXPECT_STREQ(loaded.Events[1]->Combination.GetText(), "RMB");
        EXPECT_EQ(loaded.NaviZoneWidth, 40);
    }
}

TEST_F(NaviBindings, ReadingLoadsTheShippedPresetOnlyWhenNoBindingsWereSaved) {
    MarkThemeApplied();
    AppOpt.Read();
    // Taken from the preset as shipped, so the test doesn't depend on how many bindings it holds.
    const int shipped = A::Navi.Events.NValues;
    ASSERT_GT(shipped, 0);
    EXPECT_STREQ(A::Navi.Events[0]->Combination.GetText(), "RMB");
    A::Navi.NaviZoneWidth = 20;
    A::Navi.AddEvent();
    A::Navi.Events[0]->Combination.Assign("SPACE");
    ASSERT_TRUE(AppOpt.Write(false));
    AppOpt.Read();
    // The saved list is used as it is. Loading the shipped preset over it would lose SPACE, and
    // adding the preset to it would exceed shipped + 1.
    EXPECT_EQ(A::Navi.Events.NValues, shipped + 1);
    EXPECT_STREQ(A::Navi.Events[0]->Combination.GetText(), "SPACE");
    EXPECT_EQ(A::Navi.NaviZoneWidth, 20);

    // A damaged shipped preset leaves the (empty) bindings as they were and is reported.
    const std::string preset = Program() + "/NavigationPresets/Morvane.navigation";
    const std::string whole = morv_test::ReadTextFile(preset);
    morv_test::WriteTextFile(preset, whole.substr(0, whole.size() / 2));
    // Without the saved bindings Read turns to the shipped preset, which was cut in half just
    // above.
    std::filesystem::remove(UserFile("Options_Navigation.xml"));
    Logs().clear();
    AppOpt.Read();
    EXPECT_EQ(A::Navi.Events.NValues, 0);
    EXPECT_EQ(LogsWith("Morvane.navigation"), 1);
}

} // namespace

namespace {

std::string Chosen;  // the file the scripted dialog picks; empty cancels

class NaviPresetDialogs : public NaviBindings {
protected:
    void SetUp() override {
        NaviBindings::SetUp();
        // Stands in for the user: false means cancelled and leaves the path alone, true means that
        // FilePath holds the choice.
        WidgetMemberHooks::ShowFileDialog = [](BasicFileDialog& dialog, const char*) {
            if (Chosen.empty()) return false;
            dialog.FilePath = Chosen.c_str();
            return true;
        };
    }
    // NeedRecreate is global and set by the commands under test, so it is cleared for the tests
    // that follow.
    void TearDown() override {
        WidgetMemberHooks::ShowFileDialog = nullptr;
        PenInterfaceFrameState::NeedRecreate = false;
        NaviBindings::TearDown();
    }
};

TEST_F(NaviPresetDialogs, StoringAndLoadingGoThroughTheDialogsAndRememberTheFolder) {
    A::Navi.AddEvent();
    A::Navi.Events[0]->Combination.Assign("SHIFT+RMB");
    A::Navi.NaviZoneWidth = 33;
    Chosen = UserFile("Mine.Navigation");
    A::Navi.StoreNaviPreset();
    EXPECT_TRUE(PenInterfaceFrameState::NeedRecreate);
    ASSERT_TRUE(Exists("Mine.Navigation"));

    // A preset without zone settings: loading from the dialog resets them.
    Put("NoZone.navigation", "<NaviSystem>\n <Events>\n  <NaviEvent>\n   <ActionType>NAVI_SCALE</ActionType>\n"
                              "  </NaviEvent>\n </Events>\n</NaviSystem>\n");
    Chosen = UserFile("NoZone.navigation");
    A::Navi.UseExistingNavi();
    ASSERT_EQ(A::Navi.Events.NValues, 1);
    EXPECT_EQ(A::Navi.Events[0]->ActionType, 4);
    // The width was 33 before the load. A setting that the file doesn't hold goes to 0 and doesn't
    // keep its former value.
    EXPECT_EQ(A::Navi.NaviZoneWidth, 0);
    // What is remembered under "Navigation" is the full path of the chosen file, not only its
    // folder.
    EXPECT_EQ(AppOpt.RememFolderState("Navigation", ""), Chosen);

    Chosen = UserFile("Mine.Navigation");
    A::Navi.UseExistingNavi();
    // Still one binding: loading replaces the list and doesn't add to it.
    ASSERT_EQ(A::Navi.Events.NValues, 1);
    EXPECT_STREQ(A::Navi.Events[0]->Combination.GetText(), "SHIFT+RMB");
    EXPECT_EQ(A::Navi.NaviZoneWidth, 33);

    Chosen.clear();  // cancelled: nothing changes
    A::Navi.UseExistingNavi();
    EXPECT_EQ(A::Navi.Events.NValues, 1);
    // Cancelling also leaves the remembered path at the last file that was really loaded.
    EXPECT_EQ(AppOpt.RememFolderState("Navigation", ""), UserFile("Mine.Navigation"));
}

} // namespace
