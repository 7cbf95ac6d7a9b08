// The class explorer through the program's own start-up on a display of the test's own: saved
// settings that ask for it open it on "Settings" at the first frames, with its caption and first
// placement; an XTest click on the "Show Fps" check box puts a frame-rate display in layer 4; and
// "Save..." with a scripted dialog writes the user's settings file holding the switch.
#include "framework/platform/cDialogScript.h"
#include "framework/platform/cSettings.h"
#include "framework/render/cRender.h"
#include "framework/render/cViewer.h"
#include "framework/render/cWidgets.h"
#include "framework/widgets/cCheckBox.h"
#include "framework/widgets/cClassExplorerStub.h"
#include "framework/widgets/cFpsDisplay.h"

#include <gtest/gtest.h>

// The window module and the X headers last: their macros would clash with the names above.
#include "framework/platform/cLinuxMain.h"
#include "tests/app/InProcessProgram.h"
#include "tests/app/ProgramWindowFixture.h"

#include <filesystem>
#include <fstream>
#include <string>

using namespace comms;

namespace {

class ClassExplorerEndToEnd : public inprocess::ProgramTest {
protected:
    ClassExplorerEndToEnd() : ProgramTest("morv_explorer") {}
    void SetUp() override {
        // The user's saved settings ask for the explorer at start-up.
        const std::string folder = scratch.Path() + "/user/Xmls";
        std::filesystem::create_directories(folder);
        std::ofstream(folder + "/Settings.xml")
            << "<cSettings>\n <ShowClassExplorerOnStartup>true</ShowClassExplorerOnStartup>\n</cSettings>\n";
        ProgramTest::SetUp();
    }
    void TearDown() override {
        cDialogScript::ClearScript();
        ProgramTest::TearDown();
    }
    // A click at framework coordinates (origin bottom-left, y up); whether the program took it.
    static bool ClickAt(float x, float y) {
        return ProgramClick(int(x), cLinuxMain_GetClientHeight() - 1 - int(y), 2);
    }
};

} // namespace

TEST_F(ClassExplorerEndToEnd, SavedSettingsOpenItAndItsEditsAreSaved) {
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_TRUE(inprocess::Focus(5, 5));
    inprocess::Frames(4);
    ASSERT_TRUE(cClassExplorer::GetVisible());
    auto* form = dynamic_cast<cClassExplorer::Stub*>(cWidgets::GetWidget(cClassExplorer::s_ClassExplorerID));
    ASSERT_NE(form, nullptr);
    EXPECT_STREQ(form->m_Title.ToCharPtr(), "Settings - Class Explorer");
    const cRect& V = cRender::s_Viewer->Viewport;
    EXPECT_FLOAT_EQ(form->m_Bounds.left, V.right - 544);
    EXPECT_FLOAT_EQ(form->m_Bounds.right, V.right - 16);

    // The "Show Fps" check box, clicked through the window.
    cCheckBox* box = nullptr;
    for (int k = 0; k < form->m_Ctrls.Count() && !box; k++)
        if (form->m_CtrlData[k] == &g_Settings->ShowFps) box = dynamic_cast<cCheckBox*>(form->m_Ctrls[k]);
    ASSERT_NE(box, nullptr);
    ASSERT_FALSE(g_Settings->ShowFps);
    // Scroll it into view first: the settings are longer than the form.
    form->SetFocus(box);
    form->ScrollToFocusedControl();
    inprocess::Frames(3);
    const cRect r = box->m_BoxRect;
    // One click: a second one would switch it off again.
    ASSERT_TRUE(ClickAt(r.left + 5, (r.top + r.bottom) / 2));
    const auto fpsShown = [] { return g_Settings->ShowFps && g_Settings->FpsWidget != -1; };
    inprocess::FramesUntil(fpsShown, testsupport::kEffectWaitMs, "the frame-rate display shown");
    EXPECT_TRUE(g_Settings->ShowFps);
    ASSERT_NE(g_Settings->FpsWidget, -1);
    EXPECT_EQ(cWidgets::GetWidgetLayer(cWidgets::GetWidget(g_Settings->FpsWidget)), 4);
    EXPECT_NE(dynamic_cast<cFpsDisplay*>(cWidgets::GetWidget(g_Settings->FpsWidget)), nullptr);
    EXPECT_EQ(cClassExplorer::s_Objects[form->m_ObjIndex].m_UndoRedo.Count(), 1);  // the toggle can be undone

    // "Save..." writes the user's copy, which now holds the switch.
    cDialogScript::ScriptAnswers({"Xmls/Settings.xml"});
    form->MsgProc(form->m_SaveID, cWnd::Msg::ButtonPressed, nullptr, nullptr);
    std::ifstream in(scratch.Path() + "/user/Xmls/Settings.xml");
    const std::string saved((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(saved.find("<ShowFps>true</ShowFps>"), std::string::npos) << saved;
    cClassExplorer::ToggleClassExplorer();
    inprocess::Frames(1);
    EXPECT_FALSE(cClassExplorer::GetVisible());
}
