// One real modal run on a window of a virtual display: key presses injected into the window
// travel through the platform's event queue and the input bridge to the box's buttons while
// the nested frame loop pumps the toolkit.
#include "DeviceTestSupport.h"

#include "framework/platform/Main.h"
#include "framework/platform/cInput.h"
#include "framework/platform/cLinuxMain.h"
#include "framework/render/cWidgets.h"
#include "tests/framework/platform/TestDisplay.h"
#include "tests/framework/platform/WindowPump.h"
#include "tests/support/ToolkitDisplay.h"
#include "ui/widgets/IntfWidget.h"
#include "ui/widgets/MessageBoxes.h"

#include <X11/keysym.h>
#include <gdk/gdkx.h>

#include <chrono>

using namespace wtest;

namespace {

int g_Frames = 0;
unsigned g_Key = 0;
bool g_Injected = false;

std::chrono::steady_clock::time_point g_Start;

// Ends a run that no key reached within three seconds instead of hanging the test.
void Guard(int) {
    if (std::chrono::steady_clock::now() - g_Start > std::chrono::seconds(3)) BMG = -99;
}

// Presses and releases the key on the main window, as the user's keyboard would.
gboolean InjectKey(gpointer) {
    g_Injected = true;
    for (GdkEventType type : {GDK_KEY_PRESS, GDK_KEY_RELEASE}) {
        GdkEvent* event = gdk_event_new(type);
        GtkWidget* window = cLinuxMain_GetWindow();
        event->key.window = GDK_WINDOW(g_object_ref(window->window));
        event->key.keyval = g_Key;
        event->key.hardware_keycode = static_cast<guint16>(XKeysymToKeycode(cLinuxMain_GetDisplay(), g_Key));
        gtk_widget_event(window, event);
        gdk_event_free(event);
    }
    return FALSE;
}

class ModalBoxWindowTest : public DeviceTest {
protected:
    void SetUp() override {
        DeviceTest::SetUp();
        static TestDisplay* server = nullptr;
        if (server == nullptr) {
            server = new TestDisplay;
            if (server->Name().empty()) GTEST_SKIP() << "no test display";
            setenv("DISPLAY", server->Name().c_str(), 1);
            ASSERT_TRUE(testsupport::OpenToolkit());
            ASSERT_TRUE(cLinuxMain_CreateWindow());
            cLinuxMain_ConnectSignals();
            cLinuxMain_InitKeyMap();
            RegisterInterfaceWidget();
        }
        if (cLinuxMain_GetWindow() == nullptr) GTEST_SKIP() << "no main window";
        ASSERT_TRUE(morv_test::PumpUntil([] { return cLinuxMain_GetClientWidth() > 0; }));
        IgnoreSystemPause = true;
        comms::cWidgets::Hooks::GetEvent = comms::cWidgets::Hooks::TakeInputEvent;
        comms::cMainHooks::HasRenderer = [] { return true; };
        comms::cMainHooks::OnRender = [](int, int) {
            g_Frames++;
            comms::cWidgets::HandleInputEvents();
        };
        g_Frames = 0;
        BMG = 0;
        Widgets::lastKey = 0;
    }
    void TearDown() override {
        comms::cMainHooks::OnRender = nullptr;
        comms::cMainHooks::HasRenderer = nullptr;
        comms::cWidgets::Hooks::GetEvent = nullptr;
        DeviceTest::TearDown();
    }
    static ClassArray<_str>& YesNo() {
        static ClassArray<_str> list;
        if (list.NValues == 0) {
            for (const char* label : {"Yes", "No"}) {
                auto* s = new _str;
                s->Assign(label);
                list.Add(s);
            }
        }
        return list;
    }
};

TEST_F(ModalBoxWindowTest, InjectedEnterAndEscapeAnswerTheBox) {
    struct Case {
        unsigned key;
        int result;
    } cases[] = {{XK_Return, 1}, {XK_Escape, 2}};
    for (const Case& c : cases) {
        g_Key = c.key;
        g_Injected = false;
        g_Frames = 0;
        g_Start = std::chrono::steady_clock::now();
        g_idle_add(InjectKey, nullptr);
        const int result = ShowModalMessageBox("Keep the changes?", "Question", YesNo(), 0, nullptr, nullptr, &Guard);
        EXPECT_TRUE(g_Injected);
        EXPECT_EQ(result, c.result) << c.key;
        EXPECT_GT(g_Frames, 2);  // frames ran while the box waited, and two after it
        GlobalProcessWidgets();
        EXPECT_EQ(Widgets::ActiveWidgets.NValues, 0);
        Widgets::lastKey = 0;
    }
}

} // namespace
