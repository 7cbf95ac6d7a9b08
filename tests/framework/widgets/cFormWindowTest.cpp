// A form with a button and a check box driven by real window events: a virtual display of the
// test's own, the main window, pointer clicks injected through the X test extension, and the
// path from the toolkit through the input queue and the widget manager to the form.
#include "framework/platform/cInput.h"
#include "framework/platform/cLinuxMain.h"
#include "framework/widgets/cButton.h"
#include "framework/widgets/cCheckBox.h"
#include "tests/framework/platform/TestDisplay.h"
#include "tests/framework/widgets/FormFixture.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <string>
#include <vector>

// After gtest: the X11 headers it pulls in define macros that clash with gtest's names.
#include "tests/framework/platform/MainWindowClose.h"
#include "tests/framework/platform/WindowPump.h"
#include "tests/support/ToolkitDisplay.h"

using namespace comms;

namespace {

bool s_WindowReady = false;
std::string s_PreviousDisplay;
std::vector<int> s_Messages;

Display* Dpy() { return cLinuxMain_GetDisplay(); }

// Framework pixels (origin bottom-left, y up) to the screen.
void PointerTo(float x, float y) {
    gint ox = 0, oy = 0;
    gdk_window_get_origin(cLinuxMain_GetDrawingArea()->window, &ox, &oy);
    XTestFakeMotionEvent(Dpy(), -1, ox + int(x), oy + cLinuxMain_GetClientHeight() - int(y), CurrentTime);
}

void Button(bool press) { XTestFakeButtonEvent(Dpy(), 1, press ? True : False, CurrentTime); }

bool Active() { return gtk_window_is_active(GTK_WINDOW(cLinuxMain_GetWindow())); }

// The program's frame: window events queued, held state polled, the queue delivered, the
// layers laid out and drawn.
void WindowFrame() {
    morv_test::Pump();
    cInput::Acquire();
    cWidgets::HandleInputEvents();
    cWidgets::Render(-1);
}

class MessageForm : public cForm {
public:
    using cForm::cForm;
    void MsgProc(int, int msg, const void*, const void*) override { s_Messages.push_back(msg); }
};

class FormWindow : public FormFixture {
protected:
    static void SetUpTestSuite() {
        const TestDisplay display;
        if (display.Name().empty()) return;
        const char* previous = getenv("DISPLAY");
        s_PreviousDisplay = previous ? previous : "";
        setenv("DISPLAY", display.Name().c_str(), 1);
        if (!testsupport::OpenToolkit()) return;
        int event, error, major, minor;
        if (!XTestQueryExtension(GDK_DISPLAY_XDISPLAY(gdk_display_get_default()), &event, &error, &major, &minor))
            return;
        cLinuxMain_InitKeyMap();
        if (!cLinuxMain_CreateWindow()) return;
        cLinuxMain_ConnectSignals();
        s_WindowReady = true;
    }
    static void TearDownTestSuite() {
        if (s_WindowReady) morv_test::CloseMainWindow();
        s_WindowReady = false;
        if (s_PreviousDisplay.empty()) unsetenv("DISPLAY");
        else setenv("DISPLAY", s_PreviousDisplay.c_str(), 1);
    }
    void SetUp() override {
        FormFixture::SetUp();
        ASSERT_TRUE(s_WindowReady) << "the virtual display, the X test extension or the window failed to start";
        PointerTo(700, 50);
        XSetInputFocus(Dpy(), GDK_WINDOW_XID(cLinuxMain_GetWindow()->window), RevertToParent, CurrentTime);
        ASSERT_TRUE(morv_test::PumpUntil(Active));
        morv_test::Pump();
        cInput::FreeEvents();
        cWidgets::Hooks::GetEvent = cWidgets::Hooks::TakeInputEvent;
        s_Messages.clear();
    }
    void TearDown() override {
        FormFixture::TearDown();
        morv_test::Pump();
        cLinuxMain_RepeatedClear();
        cInput::FreeEvents();
    }
    void ClickAt(float x, float y) {
        PointerTo(x, y);
        WindowFrame();
        Button(true);
        WindowFrame();
        Button(false);
        WindowFrame();
    }
};

} // namespace

TEST_F(FormWindow, ClicksReachTheFormAndClosingEmptiesTheLayers) {
    cTheme::Init();
    ASSERT_NE(cTheme::WindowsStandard, nullptr);
    MessageForm* form = new MessageForm(nullptr, "Form", cRect(100, 300, 400, 500), &skin);
    cWidgets::AddWidget(form, 3);
    form->Activate();
    bool value = false;
    form->AddChild(new cButton(form, "", 10, -10, cRect::TopLeft, true, true));
    form->AddChild(new cCheckBox(form, &value, "", 10, -40, cRect::TopLeft, true, true));
    WindowFrame();
    WindowFrame();

    ClickAt(120, 460);  // the button
    ClickAt(120, 432);  // the check box
    EXPECT_EQ(s_Messages, (std::vector<int>{cWnd::Msg::ButtonPressed, cWnd::Msg::CheckBoxToggled}));
    EXPECT_TRUE(value);

    form->Close();
    WindowFrame();
    for (int layer = 0; layer < cWidgets::LayerCount; layer++)
        EXPECT_EQ(cWidgets::GetLayerOrder(layer)->Count(), 0) << layer;
    EXPECT_EQ(cForm::s_Forms.Count(), 0);
}
