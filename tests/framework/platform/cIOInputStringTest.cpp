// The one-line entry over the main window: Return, keypad Enter and "ok" accept, Escape leaves
// the text alone; the entry is kept inside the viewport.
#include "framework/platform/cIO.h"
#include "framework/platform/cLinuxMain.h"

#include "TestDisplay.h"
#include "tests/support/ToolkitDisplay.h"

#include <gtest/gtest.h>

#include <X11/keysym.h>
#include <gdk/gdkx.h>

#include <functional>
#include <vector>

namespace comms {
// Declared here to reach the widgets and the position of the entry while it is open.
extern int InputString_Pos[2];
extern GtkWidget* InputString_Wnd;
extern GtkWidget* InputString_Edit;
extern GtkWidget* InputString_Button;
} // namespace comms

namespace {

// A timeout callback is a plain function and cannot hold captures, so the action waits here.
std::function<void()> s_Action;

gboolean RunAction(gpointer) {
    if (s_Action) s_Action();
    // FALSE removes the timeout, so the action runs once.
    return FALSE;
}

// Sends a key press to the entry's window. gdk_event_free releases the event's window, so the
// event needs a reference of its own.
void Key(unsigned keysym) {
    GdkEvent* event = gdk_event_new(GDK_KEY_PRESS);
    event->key.window = GDK_WINDOW(g_object_ref(comms::InputString_Wnd->window));
    event->key.keyval = keysym;
    event->key.hardware_keycode = static_cast<guint16>(XKeysymToKeycode(cLinuxMain_GetDisplay(), keysym));
    gtk_widget_event(comms::InputString_Wnd, event);
    gdk_event_free(event);
}

class InputString : public ::testing::Test {
protected:
    // One display and one main window serve every test of the process.
    void SetUp() override {
        // Never deleted, so the display outlives each test. If the first attempt fails, later
        // tests do not retry and skip at the window check below.
        static TestDisplay* server = nullptr;
        if (server == nullptr) {
            server = new TestDisplay;
            if (server->Name().empty()) GTEST_SKIP() << "no test display";
            // Must be set before the toolkit opens, which is when it picks its display.
            setenv("DISPLAY", server->Name().c_str(), 1);
            ASSERT_TRUE(testsupport::OpenToolkit());
            ASSERT_TRUE(cLinuxMain_CreateWindow());
            cLinuxMain_InitKeyMap();
        }
        if (cLinuxMain_GetWindow() == nullptr) GTEST_SKIP() << "no main window";
    }
    // Runs the entry with the user's part done by `act` once it shows.
    bool Run(int x, int y, comms::cStr* text, std::function<void()> act) {
        // InputString returns only once the entry has closed, so the action is queued first and
        // given 200 ms for the entry to show. It has to close the entry, or the call would not
        // return.
        s_Action = std::move(act);
        g_timeout_add(200, RunAction, nullptr);
        return comms::cIO::InputString(x, y, text);
    }
};

TEST_F(InputString, ReturnAndKeypadEnterAcceptTheEditedText) {
    for (unsigned key : {XK_Return, XK_KP_Enter}) {
        comms::cStr text("old name");
        std::string selected;
        EXPECT_TRUE(Run(10, 10, &text, [&selected, key] {
            gint start = 0, end = 0;
            if (gtk_editable_get_selection_bounds(GTK_EDITABLE(comms::InputString_Edit), &start, &end)) {
                selected = std::to_string(start) + ".." + std::to_string(end);
            }
            gtk_entry_set_text(GTK_ENTRY(comms::InputString_Edit), "new name");
            Key(key);
        }));
        EXPECT_STREQ(text.ToCharPtr(), "new name");
        // "old name" has eight characters, so the entry opens with all of its text selected.
        EXPECT_EQ(selected, "0..8");
    }
}

TEST_F(InputString, OkButtonAcceptsAndEscapeKeepsTheText) {
    comms::cStr text("first");
    EXPECT_TRUE(Run(10, 10, &text, [] {
        gtk_entry_set_text(GTK_ENTRY(comms::InputString_Edit), "");
        gtk_button_clicked(GTK_BUTTON(comms::InputString_Button));
    }));
    // An accepted empty text replaces the old one; only Escape keeps it.
    EXPECT_STREQ(text.ToCharPtr(), "");

    comms::cStr kept("kept");
    EXPECT_FALSE(Run(10, 10, &kept, [] {
        gtk_entry_set_text(GTK_ENTRY(comms::InputString_Edit), "typed");
        Key(XK_Escape);
    }));
    EXPECT_STREQ(kept.ToCharPtr(), "kept");
    EXPECT_EQ(comms::InputString_Wnd, nullptr);
}

TEST_F(InputString, EntryStaysInsideTheViewport) {
    const int width = cLinuxMain_GetClientWidth(), height = cLinuxMain_GetClientHeight();
    comms::cStr text;
    Run(width, 100, &text, [] { Key(XK_Escape); });
    // Asked for at the right edge, the entry is moved 50 pixels back inside. The y of 100 comes
    // out as height - 100, counted from the opposite edge.
    EXPECT_EQ(comms::InputString_Pos[0], width - 50);
    EXPECT_EQ(comms::InputString_Pos[1], height - 100);
}

} // namespace
