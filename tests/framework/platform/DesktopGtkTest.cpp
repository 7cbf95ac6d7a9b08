// The GTK faces of the desktop services on a display of the test's own: file choosers, the log
// window, message boxes, the window title and the clipboard. A timer stands in for the user.
#include "framework/platform/ImageHooks.h"
#include "framework/platform/ShowMessageBox.h"
#include "framework/platform/cIO.h"
#include "framework/platform/cLinuxMain.h"
#include "framework/platform/cLog.h"
#include "framework/platform/cMessageBox.h"

#include "ScratchFolder.h"
#include "tests/support/TempFolder.h"
#include "tests/support/ToolkitDisplay.h"
#include "TestDisplay.h"
#include "TestPicture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

using comms::cIO;
using comms::cList;
using comms::cLog;
using comms::cStr;

namespace {

// Created by the first test that needs a display and then shared by the later ones. It is not
// deleted, so the toolkit keeps its display until the process ends.
TestDisplay* s_Server = nullptr;
TempFolder s_ConfigFolder{"morv_gtk_config"};

// The setup runs once, since later calls find s_Server set and merely ask whether GDK has a
// display. The environment has to be set before the toolkit opens, because GTK reads DISPLAY at
// that moment, and the dialogs are installed after it has opened.
bool StartToolkit() {
    if (s_Server == nullptr) {
        s_Server = new TestDisplay;
        if (s_Server->Name().empty()) return false;
        setenv("DISPLAY", s_Server->Name().c_str(), 1);
        // The choosers keep their state in the configuration folder: keep it out of the home folder.
        setenv("XDG_CONFIG_HOME", s_ConfigFolder.Path().c_str(), 1);
        if (!testsupport::OpenToolkit()) return false;
        cLinuxMain_InstallDialogs();
    }
    return gdk_display_get_default() != nullptr;
}

// This has to be a macro: GTEST_SKIP returns from the function it stands in, so inside a helper it
// would leave the helper and the test would carry on without a display.
#define REQUIRE_DISPLAY() \
    if (!StartToolkit()) GTEST_SKIP() << "no test display"

// Returns the first visible toplevel window that passes the test, or null. The widget is borrowed
// from GTK, so callers must not release it, and it is valid just as long as the window exists.
template <class Test>
GtkWidget* FindToplevel(Test test) {
    GList* windows = gtk_window_list_toplevels();
    GtkWidget* found = nullptr;
    for (GList* w = windows; w != nullptr && found == nullptr; w = w->next) {
        if (gtk_widget_get_visible(GTK_WIDGET(w->data)) && test(GTK_WIDGET(w->data))) found = GTK_WIDGET(w->data);
    }
    // The list belongs to the caller, but the widgets in it do not, so the list alone is freed.
    g_list_free(windows);
    return found;
}

// The queued actions stand in for the user: each runs on the main loop once a dialog is on the
// screen and the previous action has had time to take effect. Waiting for the dialog, rather
// than for a fixed delay, keeps the tests right on a loaded machine, where a chooser can take
// longer than any fixed delay to appear.
struct Action {
    std::function<void()> run;
    std::function<bool()> ready;  // null: as soon as a dialog is on the screen
};
std::vector<Action> s_Actions;
// True while the timer is installed, so that Later does not start a second one that would run
// actions too close together.
bool s_Pumping = false;
// Monotonic time in microseconds at which the last action ended or, before the first action, at
// which the timer was started.
gint64 s_LastActionTime = 0;

// Being mapped is required as well as visible, because a window can be marked visible before it is
// on the screen. The log window is a plain window, so it is recognised by its pointer and not by
// its type.
bool DialogOnScreen() {
    return FindToplevel([](GtkWidget* w) {
        return gtk_widget_get_mapped(w) &&
               (GTK_IS_FILE_CHOOSER_DIALOG(w) || GTK_IS_MESSAGE_DIALOG(w) || w == cLinuxMain_GetLogWindow());
    }) != nullptr;
}

// Timer callback, run every 50 ms. TRUE keeps the timer for another look and FALSE removes it. It
// performs at most one action per tick, and clears s_Pumping when the queue is empty so that the
// next Later installs a new timer.
gboolean PumpActions(gpointer) {
    if (s_Actions.empty()) {
        s_Pumping = false;
        return FALSE;
    }
    // 300000 microseconds are 0.3 s, about six ticks of the timer. This is the time the previous
    // action gets to take effect.
    if (!DialogOnScreen() || g_get_monotonic_time() - s_LastActionTime < 300000) return TRUE;
    if (s_Actions.front().ready && !s_Actions.front().ready()) return TRUE;
    // The action is copied and removed before it runs. An action that queues another one may make
    // the vector move its elements, which would pull a reference away from under the running call.
    Action action = s_Actions.front();
    s_Actions.erase(s_Actions.begin());
    action.run();
    // Taken after the action, so that a slow one does not use up the pause before the next.
    s_LastActionTime = g_get_monotonic_time();
    return TRUE;
}

// Must be called before the dialog is opened: the dialog call blocks in its own main loop, and
// that loop is what runs the timer. Actions run in the order they were queued. Whatever they
// capture by reference has to live until the dialog call returns.
void Later(std::function<void()> action, std::function<bool()> ready = nullptr) {
    s_Actions.push_back(Action{std::move(action), std::move(ready)});
    if (s_Pumping) return;
    s_Pumping = true;
    s_LastActionTime = g_get_monotonic_time();
    g_timeout_add(50, PumpActions, nullptr);
}

GtkWidget* Chooser() {
    return FindToplevel([](GtkWidget* w) { return GTK_IS_FILE_CHOOSER_DIALOG(w); });
}

// Searches depth first and compares the whole label, so "Ignore" does not match "Ignore Always".
// Returns null if no button carries the label.
GtkWidget* FindButton(GtkWidget* widget, const char* label) {
    if (GTK_IS_BUTTON(widget) && gtk_button_get_label(GTK_BUTTON(widget)) != nullptr &&
        std::strcmp(gtk_button_get_label(GTK_BUTTON(widget)), label) == 0) {
        return widget;
    }
    if (!GTK_IS_CONTAINER(widget)) return nullptr;
    GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
    GtkWidget* found = nullptr;
    for (GList* c = children; c != nullptr && found == nullptr; c = c->next) found = FindButton(GTK_WIDGET(c->data), label);
    g_list_free(children);
    return found;
}

// Does nothing when no chooser is open, so an answer that comes too late is dropped and not sent
// to a null dialog.
void Respond(int response) {
    if (GtkWidget* dialog = Chooser()) gtk_dialog_response(GTK_DIALOG(dialog), response);
}

void TypeName(const char* name) {
    if (GtkWidget* dialog = Chooser()) gtk_file_chooser_set_current_name(GTK_FILE_CHOOSER(dialog), name);
}

// True once the chooser names the typed file: until its folder has loaded, a loaded machine's
// chooser has no file to give, and an accept made then is not the user's answer to the name.
bool NameTaken(const char* name) {
    GtkWidget* dialog = Chooser();
    if (dialog == nullptr) return false;
    gchar* chosen = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(dialog));
    // Callers pass the name with a leading slash, as in "/picture.psd", so the suffix has to cover
    // the whole file name and not just the end of a longer one.
    const bool taken = chosen != nullptr && g_str_has_suffix(chosen, name);
    g_free(chosen);
    return taken;
}

cList<cStr> List(std::initializer_list<const char*> items) {
    cList<cStr> list;
    for (const char* item : items) list.Add(cStr(item));
    return list;
}

// ---- Save names and extension order --------------------------------------------------------

TEST(SaveDialogName, AddsTheChosenExtensionUnlessTheNameHasAListedOne) {
    const cList<cStr> extensions = List({"Dds", "Bmp", "Jpg"});
    // A listed extension is recognised in any case and kept as typed, so ".JPG" stays. An unlisted
    // one is replaced, and only the last part goes: "pic.tar.psd" becomes "pic.tar.Bmp".
    const struct {
        const char* typed;
        const char* expected;
    } cases[] = {
        {"/d/picture", "/d/picture.Bmp"},
        {"/d/picture.jpg", "/d/picture.jpg"},
        {"/d/picture.JPG", "/d/picture.JPG"},
        {"/d/picture.psd", "/d/picture.Bmp"},
        {"/d/pic.tar.psd", "/d/pic.tar.Bmp"},
    };
    for (const auto& c : cases) {
        EXPECT_STREQ(comms::cIO_SaveDialogName(c.typed, extensions, "Bmp").ToCharPtr(), c.expected) << c.typed;
    }
}

TEST(SaveDialogExtensions, DefaultTradesPlacesWithTheFirst) {
    // "bmp" finds "Bmp" regardless of case, and the entry keeps the spelling of the list. Entries
    // 0 and 1 trade places while "Jpg" stays third.
    const cList<cStr> ordered = comms::cIO_SaveDialogExtensions(List({"Dds", "Bmp", "Jpg"}), "bmp");
    ASSERT_EQ(ordered.Count(), 3);
    EXPECT_STREQ(ordered[0].ToCharPtr(), "Bmp");
    EXPECT_STREQ(ordered[1].ToCharPtr(), "Dds");
    EXPECT_STREQ(ordered[2].ToCharPtr(), "Jpg");
    // A default that is not in the list changes nothing; it is not added either.
    const cList<cStr> unchanged = comms::cIO_SaveDialogExtensions(List({"Dds", "Bmp"}), "png");
    EXPECT_STREQ(unchanged[0].ToCharPtr(), "Dds");
}

// ---- Remembered folders and the filter -----------------------------------------------------

class DialogFolders : public ScratchFolder {};

TEST_F(DialogFolders, KeysAreCaseSensitiveAndDefaultToTheProgramFolder) {
    EXPECT_FALSE(cIO::GetFileDialogPrefExists("KeyA"));
    EXPECT_STREQ(cIO::GetFileDialogInitialFolder("KeyA").ToCharPtr(), cIO::GetDefaultSourceFolder().ToCharPtr());
    cIO::SetFileDialogInitialFolder("KeyA", (root + "/one").c_str());
    // This key differs from "KeyA" in case alone and must get an entry of its own, while the
    // second call for "KeyA" below replaces the first value.
    cIO::SetFileDialogInitialFolder("keya", "Textures");
    cIO::SetFileDialogInitialFolder("KeyA", (root + "/two").c_str());
    EXPECT_STREQ(cIO::GetFileDialogInitialFolder("KeyA").ToCharPtr(), (root + "/two").c_str());
    // A relative folder is remembered resolved against the program folder.
    EXPECT_STREQ(cIO::GetFileDialogInitialFolder("keya").ToCharPtr(), (program + "/Textures").c_str());
}

TEST(FileDialogFilter, ByExtensionOrByProgramType) {
    // The filter takes its extensions and its mode from these globals, not from its arguments, so
    // both are set before each group of calls.
    comms::cLinuxMain_FileDialogExtensions = List({"Png", "tga"});
    comms::cLinuxMain_ExeMode = false;
    GtkFileFilterInfo info = {};
    const struct {
        const char* name;
        const char* mime;
        bool passes;
    } cases[] = {
        {"/d/a.PNG", "image/png", true}, {"/d/b.tga", "image/x-tga", true}, {"/d/c.jpg", "image/jpeg", false},
        {"/d/noext", "application/x-executable", false},
    };
    for (const auto& c : cases) {
        info.filename = c.name;
        info.mime_type = c.mime;
        EXPECT_EQ(comms::cLinuxMain_FileDialogFilter(&info, nullptr) != FALSE, c.passes) << c.name;
    }
    // In this mode the MIME type decides and the extension no longer counts: "/d/a.png" passes as
    // an executable. Without a MIME type the file is refused.
    comms::cLinuxMain_ExeMode = true;
    info.filename = "/d/a.png";
    info.mime_type = "application/x-executable";
    EXPECT_TRUE(comms::cLinuxMain_FileDialogFilter(&info, nullptr));
    info.mime_type = nullptr;
    EXPECT_FALSE(comms::cLinuxMain_FileDialogFilter(&info, nullptr));
}

// ---- The choosers on the display -----------------------------------------------------------

class Choosers : public ScratchFolder {
protected:
    void SetUp() override {
        ScratchFolder::SetUp();
        // A test that stopped early may leave actions or scripted answers behind, and these would
        // answer the chooser of the next test.
        s_Actions.clear();
        comms::cMessageBoxHost::ClearScript();
    }
};

TEST_F(Choosers, SaveAddsTheBoxExtensionToAnUnlistedOne) {
    REQUIRE_DISPLAY();
    // The folder is stored under the same key that SaveFileDialog gets below, which is what makes
    // the chooser open in the scratch folder.
    cIO::SetFileDialogInitialFolder("Pictures", root.c_str());
    Later([] { TypeName("picture.psd"); });
    Later([] { Respond(GTK_RESPONSE_ACCEPT); }, [] { return NameTaken("/picture.psd"); });
    cStr out("unchanged");
    // Blocks until the queued actions have answered the chooser. "psd" is not listed, so the
    // default "bmp" selects the entry "Bmp", whose spelling ends up in the file name.
    ASSERT_TRUE(cIO::SaveFileDialog("Save", List({"Dds", "Bmp", "Jpg"}), &out, "Pictures", "bmp", nullptr));
    EXPECT_STREQ(out.ToCharPtr(), (root + "/picture.Bmp").c_str());
}

TEST_F(Choosers, SaveAsksAboutTheFileThatWillReallyBeWritten) {
    REQUIRE_DISPLAY();
    Write(root + "/picture.Bmp", "old");
    cIO::SetFileDialogInitialFolder("Pictures", root.c_str());
    // "picture.psd" does not exist, but "picture.Bmp", which would be written, does: the user
    // is asked and says No, so the chooser stays; then the user cancels.
    comms::cMessageBoxHost::ScriptAnswers({2});
    Later([] { TypeName("picture.psd"); });
    Later([] { Respond(GTK_RESPONSE_ACCEPT); }, [] { return NameTaken("/picture.psd"); });
    Later([] { Respond(GTK_RESPONSE_CANCEL); });
    cStr out("unchanged");
    EXPECT_FALSE(cIO::SaveFileDialog("Save", List({"Dds", "Bmp", "Jpg"}), &out, "Pictures", "bmp", nullptr));
    EXPECT_STREQ(out.ToCharPtr(), "unchanged");
    // A scripted box writes its question to the log, so the log shows which file the user was
    // asked about.
    EXPECT_NE(std::string(cLog::GetLog()->ToCharPtr()).find("picture.Bmp"), std::string::npos) << cLog::GetLog()->ToCharPtr();
    EXPECT_EQ(Read(root + "/picture.Bmp"), "old");
}

TEST_F(Choosers, SavePreselectsTheDefaultNameWithAListedExtension) {
    REQUIRE_DISPLAY();
    cIO::SetFileDialogInitialFolder("Pictures", root.c_str());
    std::string preselected;
    // The chooser fills in its name after it is shown: the user answers once it is there.
    Later(
        [&preselected] {
            gchar* name = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(Chooser()));
            if (name) preselected = name;
            g_free(name);
            Respond(GTK_RESPONSE_ACCEPT);
        },
        [] {
            GtkWidget* chooser = Chooser();
            gchar* name = chooser != nullptr ? gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(chooser)) : nullptr;
            // Noted before the string is freed. g_free accepts null, so the case without a name
            // needs no branch.
            const bool named = name != nullptr;
            g_free(name);
            return named;
        });
    cStr out;
    // "tga" is not listed, so the suggested name becomes "old.bmp", with the default spelled as
    // passed. It matches the listed "Bmp" apart from case, so accepting it adds nothing more.
    ASSERT_TRUE(cIO::SaveFileDialog("Save", List({"Bmp", "Png"}), &out, "Pictures", "bmp", "old.tga"));
    EXPECT_STREQ(out.ToCharPtr(), (root + "/old.bmp").c_str());
}

TEST_F(Choosers, LoadRemembersTheFolderAndCancelChangesNothing) {
    REQUIRE_DISPLAY();
    Write(root + "/pics/a.png", "x");
    cIO::SetFileDialogInitialFolder("Open", root.c_str());
    // The chooser opens in the scratch folder but the chosen file lies one level deeper, so the
    // remembered folder must change to "pics".
    Later([this] { gtk_file_chooser_set_filename(GTK_FILE_CHOOSER(Chooser()), (root + "/pics/a.png").c_str()); });
    Later([] { Respond(GTK_RESPONSE_ACCEPT); });
    cStr out;
    ASSERT_TRUE(cIO::LoadFileDialog("Open", List({"Png"}), &out, "Open", nullptr));
    EXPECT_STREQ(out.ToCharPtr(), (root + "/pics/a.png").c_str());
    EXPECT_STREQ(cIO::GetFileDialogInitialFolder("Open").ToCharPtr(), (root + "/pics").c_str());

    Later([] { Respond(GTK_RESPONSE_CANCEL); });
    // Filled beforehand, so that a cancelled dialog that wrote to its output would be noticed.
    cStr kept("kept");
    EXPECT_FALSE(cIO::LoadFileDialog("Open", List({"Png"}), &kept, "Open", nullptr));
    EXPECT_STREQ(kept.ToCharPtr(), "kept");
    EXPECT_STREQ(cIO::GetFileDialogInitialFolder("Open").ToCharPtr(), (root + "/pics").c_str());
}

TEST_F(Choosers, LoadImageGivesANameRelativeToTheProgramFolder) {
    REQUIRE_DISPLAY();
    Write(program + "/Textures/wood.png", "x");
    Later([this] { gtk_file_chooser_set_filename(GTK_FILE_CHOOSER(Chooser()), (program + "/Textures/wood.png").c_str()); });
    Later([] { Respond(GTK_RESPONSE_ACCEPT); });
    cStr out;
    ASSERT_TRUE(cIO::LoadImageDialog(&out));
    // The caller gets a name without the program folder, whereas the file remembered for the next
    // image dialog keeps its full path.
    EXPECT_EQ(std::string(out.ToCharPtr()).find(program), std::string::npos) << out.ToCharPtr();
    EXPECT_NE(std::string(out.ToCharPtr()).find("wood.png"), std::string::npos);
    EXPECT_STREQ(cIO::s_ImageDialogInitialFile.ToCharPtr(), (program + "/Textures/wood.png").c_str());
}

TEST_F(Choosers, CancelledModelDialogKeepsTheMediaFolder) {
    REQUIRE_DISPLAY();
    cIO::s_ModelAnimCameraBspDialogsInitialPath = "Models";
    Later([] { Respond(GTK_RESPONSE_CANCEL); });
    cStr out;
    EXPECT_FALSE(cIO::LoadModelDialog(&out));
    // The path must stay exactly as it was set, not even resolved to an absolute one.
    EXPECT_STREQ(cIO::s_ModelAnimCameraBspDialogsInitialPath.ToCharPtr(), "Models");
}

// ---- The log window --------------------------------------------------------------------------

TEST(GtkLogWindow, LogModeIsTitledFrameLogAndClosesWithoutAButton) {
    REQUIRE_DISPLAY();
    cLog::Message("first line");
    std::string title;
    // Both start as the opposite of what is expected, so the test also fails if the action below
    // never runs.
    bool exitEnabled = true, copyEnabled = false;
    Later([&] {
        GtkWidget* window = cLinuxMain_GetLogWindow();
        if (window == nullptr) return;
        title = gtk_window_get_title(GTK_WINDOW(window));
        exitEnabled = gtk_widget_get_sensitive(FindButton(window, "Exit"));
        copyEnabled = gtk_widget_get_sensitive(FindButton(window, "Copy"));
        // Destroying the window closes it without any button being pressed, which Show reports as
        // -1.
        gtk_widget_destroy(window);
    });
    EXPECT_EQ(cLog::Show(), -1);
    EXPECT_EQ(title, "Frame  Log");
    EXPECT_FALSE(exitEnabled);
    EXPECT_TRUE(copyEnabled);
    EXPECT_FALSE(cLog::IsVisible());
}

TEST(GtkLogWindow, CopyPutsTheWholeLogOnTheClipboardAndExitReturnsFromError) {
    REQUIRE_DISPLAY();
    // So many lines that a copy of just the part on view would differ from the whole log compared
    // below.
    for (int i = 0; i < 200; ++i) cLog::Message("line %d", i);
    bool stillOpen = false;
    Later([] { gtk_button_clicked(GTK_BUTTON(FindButton(cLinuxMain_GetLogWindow(), "Copy"))); });
    Later([&] {
        // Recorded in a second action, after Copy has had time to take effect, to show that Copy
        // leaves the window open.
        stillOpen = cLinuxMain_GetLogWindow() != nullptr;
        gtk_button_clicked(GTK_BUTTON(FindButton(cLinuxMain_GetLogWindow(), "Exit")));
    });
    EXPECT_EQ(cLog::Error("the error"), cLog::ResultExit);
    EXPECT_TRUE(stillOpen);
    cStr copied;
    ASSERT_TRUE(cIO::CopyFromClipboard(&copied));
    EXPECT_STREQ(copied.ToCharPtr(), cLog::GetLog()->ToCharPtr());
}

TEST(GtkLogWindow, ButtonsFollowTheMode) {
    REQUIRE_DISPLAY();
    std::vector<bool> enabled;
    Later([&] {
        GtkWidget* window = cLinuxMain_GetLogWindow();
        for (const char* label : {"Debug", "Ignore", "Ignore Always", "Copy", "Exit"}) {
            enabled.push_back(gtk_widget_get_sensitive(FindButton(window, label)));
        }
        gtk_button_clicked(GTK_BUTTON(FindButton(window, "Ignore")));
    });
    // The message contains no conversions, so no argument is needed from this empty list.
    va_list none{};
    EXPECT_EQ(cLog::ShowModalMessage(cLog::Mode::Warning, "careful", none), cLog::ResultIgnore);
    // The values follow the order of the labels above: a warning enables Ignore, Copy and Exit,
    // but neither Debug nor Ignore Always.
    EXPECT_EQ(enabled, (std::vector<bool>{false, true, false, true, true}));
}

// ---- Message boxes and the title ---------------------------------------------------------

TEST(GtkMessageBoxes, YesNoAnswersByTheButtonPressed) {
    REQUIRE_DISPLAY();
    comms::cMessageBoxHost::ClearScript();
    auto press = [](int response) {
        // The response is captured by value because press has returned by the time the action
        // runs.
        Later([response] {
            GtkWidget* box = FindToplevel([](GtkWidget* w) { return GTK_IS_MESSAGE_DIALOG(w); });
            if (box) gtk_dialog_response(GTK_DIALOG(box), response);
        });
    };
    press(1);
    EXPECT_TRUE(comms::cMessageBox::YesNo("Question", "Details"));
    press(2);
    EXPECT_FALSE(comms::cMessageBox::YesNo("Question", "Details"));
    // Closing the box by its window frame must count as No, like the second button.
    press(GTK_RESPONSE_DELETE_EVENT);
    EXPECT_FALSE(comms::cMessageBox::YesNo("Question", "Details"));
}

TEST(GtkMessageBoxes, ScriptedAnswersStayHeadlessWithADisplay) {
    REQUIRE_DISPLAY();
    // No action is queued here: the script answers both boxes. If a real box appeared, the call
    // would wait for a user who never comes.
    comms::cMessageBoxHost::ScriptAnswers({1, 2});
    EXPECT_TRUE(comms::cMessageBox::YesNo("Scripted", "one"));
    EXPECT_FALSE(comms::cMessageBox::YesNo("Scripted", "two"));
    EXPECT_NE(std::string(cLog::GetLog()->ToCharPtr()).find("Scripted: one"), std::string::npos);
}

// ---- Clipboard -----------------------------------------------------------------------------

TEST(Clipboard, ImageRoundTripRestoresTheRows) {
    REQUIRE_DISPLAY();
    InstallPictureHooks();
    Picture sent;
    sent.channels = 4;
    sent.width = 3;
    sent.height = 2;
    // 3 by 2 pixels with 4 channels make 24 bytes. The values run from 1 to 231, so they fit a
    // byte and all differ, and any swapped row or channel shows up.
    for (int i = 0; i < 24; ++i) sent.bottomUp.push_back(static_cast<unsigned char>(i * 10 + 1));
    ASSERT_TRUE(cIO::CopyToClipboard(*AsImage(&sent)));

    // The picture on the clipboard is the right way up: its top row is the image's last row.
    GdkPixbuf* picture = gtk_clipboard_wait_for_image(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD));
    ASSERT_NE(picture, nullptr);
    // A row is 3 * 4 = 12 bytes and the image stores its bottom row first, so byte 12, with the
    // value 121, begins the top row.
    EXPECT_EQ(gdk_pixbuf_get_pixels(picture)[0], sent.bottomUp[12]);
    // The clipboard hands over a reference of its own, which the caller has to release.
    g_object_unref(picture);

    Picture received;
    ASSERT_TRUE(cIO::CopyFromClipboard(AsImage(&received)));
    EXPECT_EQ(received.channels, 4);
    EXPECT_EQ(received.width, 3);
    EXPECT_EQ(received.height, 2);
    EXPECT_EQ(received.bottomUp, sent.bottomUp);

    // While the clipboard holds a picture there is no text.
    cStr text("stale");
    EXPECT_FALSE(cIO::CopyFromClipboard(&text));
    // Unlike a cancelled file dialog, a failed read from the clipboard empties its output, so the
    // stale text must be gone.
    EXPECT_TRUE(text.IsEmpty());
}

TEST(Clipboard, UnwritableImageLeavesTheClipboardAlone) {
    REQUIRE_DISPLAY();
    InstallPictureHooks();
    // Put there first, so that a failing image copy that had already cleared or taken over the
    // clipboard would be noticed.
    ASSERT_TRUE(cIO::CopyToClipboard("kept text"));
    Picture wide;
    wide.channels = 16;  // as a float RGBA image would be
    wide.width = wide.height = 1;
    EXPECT_FALSE(cIO::CopyToClipboard(*AsImage(&wide)));
    cStr text;
    ASSERT_TRUE(cIO::CopyFromClipboard(&text));
    EXPECT_STREQ(text.ToCharPtr(), "kept text");
}

} // namespace
