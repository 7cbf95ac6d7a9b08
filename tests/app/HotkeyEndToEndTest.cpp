// A hotkey pressed on the keyboard of a display of the test's own reaches the command through the
// program's own start-up and frames: the window's key events, the key table, the widgets' key
// dispatch and the interface root's handler. Two widgets that carry one command's key take turns,
// the later one first; without Ctrl the combination is no command.
#include "app/AppCallbacks.h"
#include "app/Startup.h"

#include "framework/platform/Main.h"
#include "framework/platform/cIO.h"
#include "tests/support/TempFolder.h"
#include "ui/interface/PenInterface.h"
#include "ui/options/AppOptions.h"
#include "ui/tools/BasicTool.h"
#include "ui/widgets/BaseWidget.h"
#include "ui/widgets/Widgets.h"

#include <gtest/gtest.h>

// The window module and the X headers last: their macros would clash with the names above.
#include "framework/platform/cLinuxMain.h"
#include "tests/framework/platform/TestDisplay.h"
#include "tests/framework/platform/WindowPump.h"
#include "tests/app/InProcessProgram.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <string>
#include <unistd.h>
#include <vector>

namespace {

std::vector<int>& Fired() {
    static std::vector<int> fired;
    return fired;
}

// The press callbacks of the two carriers: each records its number.
bool FirstCarrier() {
    Fired().push_back(1);
    return false;
}
bool SecondCarrier() {
    Fired().push_back(2);
    return false;
}

class HotkeyEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        inprocess::OpenWindow(display.Name(), scratch.Path(), window);
        if (IsSkipped() || HasFatalFailure()) return;
        inprocess::FinishStart();
        ASSERT_TRUE(inprocess::Focus(10, 10));
        for (int i = 0; i < 3; ++i) Frame();  // the first frame builds the interface
        Fired().clear();
    }
    void TearDown() override {
        if (window) {
            BasicTool::DeactivateAll();
            inprocess::Close();
        }
        comms::cIO::SetDefaultSourceWriteFolder("");
        if (chdir("/") != 0) ADD_FAILURE() << "cannot leave the scratch folder";
    }
    void Frame() {
        morv_test::Pump();
        cLinuxMain_OnRender(nullptr);
    }
    // Presses and releases the key on the X server, with Ctrl held over frames when asked: the
    // program reads the held modifiers once a frame.
    void Type(KeySym key, bool ctrl) {
        Display* dpy = inprocess::Dpy();
        const KeyCode code = XKeysymToKeycode(dpy, key), control = XKeysymToKeycode(dpy, XK_Control_L);
        if (ctrl) Send(control, true);
        Send(code, true);
        Send(code, false);
        if (ctrl) Send(control, false);
    }
    void Send(KeyCode code, bool press) {
        XTestFakeKeyEvent(inprocess::Dpy(), code, press ? True : False, CurrentTime);
        XSync(inprocess::Dpy(), False);
        for (int i = 0; i < 2; ++i) Frame();
    }

    TestDisplay display;
    TempFolder scratch{"morv_hotkey"};
    bool window = false;
};

TEST_F(HotkeyEndToEnd, TwoCarriersOfOneCommandTakeTurnsLaterFirst) {
    BaseWidget* root = PenInterface::Root;
    ASSERT_NE(root, nullptr) << "the interface is built on the first frame";
    // Two hidden widgets of one command, as a command that sits in two closed menus.
    bool (*const presses[2])() = {&FirstCarrier, &SecondCarrier};
    for (auto press : presses) {
        auto* w = new BaseWidget;
        w->Name.Assign("$TEST_TWICE");
        w->Visible = false;
        w->AddCallback(EV_LBUTTONDOWN, new wpcallback<PenInterface>(PenInterface::instance(), press), true);
        root->AddSubWidget(w);
    }
    AppOpt.AddHotKey("TEST_TWICE", 'K', false, true, false, false, true);
    RefreshHotkeysAssignment(root);

    Type(XK_k, true);
    Type(XK_k, true);
    Type(XK_k, true);
    EXPECT_EQ(Fired(), (std::vector<int>{2, 1, 2}));
    Type(XK_k, false);
    EXPECT_EQ(Fired().size(), 3u) << "K without Ctrl is another combination";
    EXPECT_EQ(AppOpt.GetHotKey("TEST_TWICE")->UseCount, 3);
}

} // namespace
