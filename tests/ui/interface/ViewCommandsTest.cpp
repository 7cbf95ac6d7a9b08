// The view commands behind the navigation menus: the pivot lines save the options, the
// background lines switch the mode (also when the texture choice is cancelled), the preset
// lines read their file by the line's text, and the menu goes back to its title.
#include "tests/ui/interface/InterfaceFixture.h"

#include "framework/platform/cDialogScript.h"
#include "ui/options/NaviSystem.h"
#include "ui/widgets/ComboBox.h"
#include "ui/widgets/TextWidget.h"

namespace {

using UI = PenInterface;
using A = AppOptions;

// The options, the navigation bindings and the camera switch are static, so they outlive each
// test; the fixture gives every test the same start and resets them afterwards.
class ViewCommands : public InterfaceFixture {
protected:
    // The options are read first and the background fields set after it, so values from the
    // options file cannot replace the start state.
    void SetUp() override {
        InterfaceFixture::SetUp();
        AppOpt.Read();
        A::UseBackgrImage = 0;
        A::BackgrImage = A::SkyBoxImage = -1;
    }
    // A scripted dialog answer that was not used up would otherwise reach a dialog of a later
    // test.
    void TearDown() override {
        comms::cDialogScript::ClearScript();
        A::Navi.Events.reset_class(&A::Navi.Events);
        A::PivotType = 0;
        A::UseBackgrImage = 0;
        UI::isOrthoCamera = false;
        InterfaceFixture::TearDown();
    }
    // Runs the command as the given menu line would.
    static bool Run(long long code, BaseWidget* line = nullptr) {
        // SelView gets just the code and finds the menu line through the static CurrentWidget, so
        // that pointer is swapped for the call and put back afterwards.
        BaseWidget* current = BaseWidget::CurrentWidget;
        BaseWidget::CurrentWidget = line;
        const bool result = UI::instance()->SelView(code);
        BaseWidget::CurrentWidget = current;
        return result;
    }
};

} // namespace

TEST_F(ViewCommands, PivotLinesSetThePivotTypeAndSaveTheOptions) {
    // Pivot types follow the codes from 11: code 11 gives 0, code 13 gives 2 and code 15 gives 4.
    for (long long code = 11; code <= 15; ++code) {
        SCOPED_TRACE(code);
        A::PivotType = 3;
        EXPECT_TRUE(Run(code));
        EXPECT_EQ(A::PivotType, code - 11);
        // The options on disk hold it: reading them back brings the chosen pivot again.
        A::PivotType = 99;
        // With 99 in memory, the expected value can come from the file alone.
        AppOpt.Read();
        EXPECT_EQ(A::PivotType, code - 11);
    }
}

TEST_F(ViewCommands, BackgroundLinesSwitchTheBackgroundMode) {
    struct Case {
        long long code;
        int before, after;
    };
    // Each start mode differs from the expected one, so a command that does nothing fails its
    // case.
    for (const Case& c : {Case{257, 2, 0}, Case{258, 0, 1}, Case{259, 1, 2}}) {
        SCOPED_TRACE(c.code);
        A::UseBackgrImage = c.before;
        EXPECT_TRUE(Run(c.code));
        EXPECT_EQ(A::UseBackgrImage, c.after);
    }
}

TEST_F(ViewCommands, CancelledImageChoiceStillSwitchesTheModeAndKeepsTheTexture) {
    struct Case {
        long long code;
        const int* texture;
        int mode;
    };
    A::BackgrImage = 7;
    A::SkyBoxImage = 9;
    for (const Case& c : {Case{262, &A::BackgrImage, 1}, Case{263, &A::SkyBoxImage, 2}}) {
        SCOPED_TRACE(c.code);
        const int before = *c.texture;
        // The answer is queued before the command runs, because the dialog opens and takes it
        // inside Run.
        comms::cDialogScript::ScriptAnswers({""});
        A::UseBackgrImage = 0;
        EXPECT_TRUE(Run(c.code));
        EXPECT_EQ(A::UseBackgrImage, c.mode);
        EXPECT_EQ(*c.texture, before);
    }
}

TEST_F(ViewCommands, ConfirmedImageChoiceReplacesTheTextureAndIsRemembered) {
    A::SkyBoxImage = 7;
    const std::string chosen = (std::filesystem::path(root.Path()) / "user" / "sky.png").string();
    comms::cDialogScript::ScriptAnswers({chosen.c_str()});
    Run(263);
    // The renderer hands out the new texture id, so the test checks just that 7 was replaced.
    EXPECT_NE(A::SkyBoxImage, 7);
    EXPECT_EQ(A::UseBackgrImage, 2);
    EXPECT_EQ(AppOpt.RememFolderState("SEL_TEXT", ""), chosen) << "the next choice starts there";
}

TEST_F(ViewCommands, NavigationPresetIsReadByTheLineText) {
    std::filesystem::create_directories(std::filesystem::path(root.Path()) / "user" / "NavigationPresets");
    A::Navi.Events.reset_class(&A::Navi.Events);
    A::Navi.AddEvent();
    A::Navi.AddEvent();
    ASSERT_TRUE(A::Navi.WriteToFile((std::filesystem::path(root.Path()) / "user" / "NavigationPresets" / "Mine.navigation").c_str()));
    A::Navi.Events.reset_class(&A::Navi.Events);
    // One binding is in place before the preset with two is read: a result of 2 shows that loading
    // replaces the list, as appending would give 3.
    A::Navi.AddEvent();

    TextWidget line;
    line.Text.Assign("Mine");
    A::UseBackgrImage = 2;
    EXPECT_TRUE(Run(255, &line));
    EXPECT_EQ(A::Navi.Events.NValues, 2);
    EXPECT_EQ(A::UseBackgrImage, 0);

    // A missing file, or a name that would leave the presets folder, leaves no bindings.
    for (const char* name : {"Absent", "../NavigationPresets/Mine", "..\\Mine"}) {
        SCOPED_TRACE(name);
        line.Text.Assign(name);
        EXPECT_TRUE(Run(255, &line));
        // The second name leads back to the existing file, so following it would give 2 bindings
        // instead of 0.
        EXPECT_EQ(A::Navi.Events.NValues, 0);
    }
}

TEST_F(ViewCommands, MenuBoxGoesBackToItsTitle) {
    auto* box = new ComboBox;
    for (const char* id : {"VIEW_MENU", "VIEW_FRONT", "VIEW_BACK"}) box->AddLine(id, "");
    auto* child = new BaseWidget;
    auto* grandchild = new BaseWidget;
    box->AddSubWidget(child);
    child->AddSubWidget(grandchild);
    auto* unrelated = new BaseWidget;
    // The title is entry 0. The box is found from the box itself, from its child and from a widget
    // two levels down, so the search has to climb through the parents.
    for (BaseWidget* line : {static_cast<BaseWidget*>(box), child, grandchild}) {
        box->Current = 2;
        Run(257, line);
        EXPECT_EQ(box->Current, 0);
    }
    box->Current = 2;
    Run(257, unrelated);
    EXPECT_EQ(box->Current, 2) << "a line outside the box leaves it";
    // Unknown codes do nothing but still return 1.
    A::UseBackgrImage = 1;
    EXPECT_TRUE(Run(4242, box));
    EXPECT_EQ(A::UseBackgrImage, 1);
    // This widget was not added to the box, so it needs its own delete; the child and grandchild
    // are left to the box.
    delete unrelated;
    delete box;
}

TEST_F(ViewCommands, OrthoCameraToggles) {
    UI::isOrthoCamera = false;
    EXPECT_TRUE(UI::instance()->ToggleOrthoCamera());
    EXPECT_TRUE(UI::isOrthoCamera);
    EXPECT_TRUE(UI::instance()->ToggleOrthoCamera());
    EXPECT_FALSE(UI::isOrthoCamera);
}
