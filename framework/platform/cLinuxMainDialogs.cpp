// The GTK faces of the program's modal boxes: the message box behind the one message-box entry
// and the log window behind `comms::cLog`. Installed once the toolkit has a display.
#include "framework/platform/cLinuxMain.h"

#include "framework/platform/ShowMessageBox.h"
#include "framework/platform/cIO.h"
#include "framework/platform/cLog.h"

#include <cstring>

namespace {

// Non-null only while the log window exists: `ShowLog` sets it and `Destroyed` resets it. The
// other widgets are its children and go with it, so their pointers mean something only while this
// one is set.
GtkWidget* s_Dialog = nullptr;
GtkWidget* s_Scroll = nullptr;
GtkWidget* s_View = nullptr;
GtkWidget* s_Vbox = nullptr;
GtkWidget* s_Hbox = nullptr;
GtkWidget* s_Halign = nullptr;
GtkWidget* s_Debug = nullptr;
GtkWidget* s_Ignore = nullptr;
GtkWidget* s_IgnoreAlways = nullptr;
GtkWidget* s_Copy = nullptr;
GtkWidget* s_Exit = nullptr;
// Stays -1 when the window closes without a result button, which is how `Mode::Log` ends, since
// its window manager close never passes through `CloseWith`.
int s_LogResult = -1;

GtkWindow* Parent() {
    GtkWidget* window = cLinuxMain_GetWindow();
    return window ? GTK_WINDOW(window) : nullptr;
}

// Blocks until the box is answered and returns the 1-based number of the button, or 0 when it was
// closed in another way. With two buttons the result is 1 or 2; the close button gives GTK's
// negative delete response, which becomes 0.
int ShowBox(const char* text, const char* caption, const char* const* buttons, int buttonCount, int iconKind) {
    // Caption and text go through "%s", so a percent sign in them is shown and not read as a
    // format.
    GtkWidget* box = gtk_message_dialog_new(Parent(), static_cast<GtkDialogFlags>(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT),
                                            iconKind == 2 ? GTK_MESSAGE_WARNING : GTK_MESSAGE_INFO, GTK_BUTTONS_NONE,
                                            "%s", caption ? caption : "");
    gtk_message_dialog_format_secondary_text(GTK_MESSAGE_DIALOG(box), "%s", text ? text : "");
    for (int i = 0; i < buttonCount; ++i) gtk_dialog_add_button(GTK_DIALOG(box), buttons[i], i + 1);
    const int response = gtk_dialog_run(GTK_DIALOG(box));
    gtk_widget_destroy(box);
    // A key released while the box had the focus may never reach the keyboard handler; without
    // this its next press would be dropped as a repeat.
    cLinuxMain_RepeatedClear();
    return response >= 1 && response <= buttonCount ? response : 0;
}

// The result must be stored first: destroying the window emits "destroy", which runs `Destroyed`
// and ends the loop `ShowLog` waits in.
void CloseWith(GtkWidget*, gpointer result) {
    s_LogResult = GPOINTER_TO_INT(result);
    gtk_widget_destroy(s_Dialog);
}

void CopyLog(GtkWidget*, gpointer) { comms::cIO::CopyToClipboard(comms::cLog::GetLog()->ToCharPtr()); }

// Reached from the buttons and from the window manager's close alike. `gtk_main_quit` ends only
// the innermost loop, the one `ShowLog` started.
void Destroyed(GtkWidget*, gpointer) {
    s_Dialog = nullptr;
    gtk_main_quit();
}

// Needs `s_Hbox` to exist. A `result` of 0 selects the copy action, which leaves the window open,
// so a closing button needs a non-zero result.
GtkWidget* AddButton(const char* label, int result) {
    GtkWidget* button = gtk_button_new_with_label(label);
    gtk_box_pack_start(GTK_BOX(s_Hbox), button, TRUE, TRUE, 0);
    if (result != 0) {
        g_signal_connect(button, "clicked", G_CALLBACK(CloseWith), GINT_TO_POINTER(result));
    } else {
        g_signal_connect(button, "clicked", G_CALLBACK(CopyLog), nullptr);
    }
    return button;
}

int ShowLog(comms::cLog::Mode::Enum mode) {
    using comms::cLog;
    // Indexed by the mode, so the order must follow `cLog::Mode::Enum`.
    static const char* const kSuffix[] = {" Log", " Warning", " Error", " Assert"};
    cLinuxMain_UnfullScreen();
    s_LogResult = -1;
    s_Dialog = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    // This is only a request to the window manager; the "delete_event" handler below enforces it.
    gtk_window_set_deletable(GTK_WINDOW(s_Dialog), mode == cLog::Mode::Log);
    gtk_window_set_modal(GTK_WINDOW(s_Dialog), TRUE);
    if (GtkWindow* parent = Parent()) gtk_window_set_transient_for(GTK_WINDOW(s_Dialog), parent);
    gtk_window_set_position(GTK_WINDOW(s_Dialog), GTK_WIN_POS_CENTER);
    gtk_window_set_default_size(GTK_WINDOW(s_Dialog), 610, 460);
    gtk_container_set_border_width(GTK_CONTAINER(s_Dialog), 10);
    if (mode != cLog::Mode::Log) {
        // Only the buttons close the other modes; the window manager's close does nothing.
        g_signal_connect(s_Dialog, "delete_event", G_CALLBACK(gtk_true), nullptr);
    }

    s_Vbox = gtk_vbox_new(FALSE, 10);
    gtk_container_add(GTK_CONTAINER(s_Dialog), s_Vbox);
    s_Scroll = gtk_scrolled_window_new(nullptr, nullptr);
    gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(s_Scroll), GTK_POLICY_AUTOMATIC, GTK_POLICY_AUTOMATIC);
    gtk_box_pack_start(GTK_BOX(s_Vbox), s_Scroll, TRUE, TRUE, 0);
    s_View = gtk_text_view_new();
    gtk_text_view_set_editable(GTK_TEXT_VIEW(s_View), FALSE);
    GdkColor white = {0, 0xffff, 0xffff, 0xffff}, black = {0, 0, 0, 0};
    gtk_widget_modify_text(s_View, GTK_STATE_NORMAL, &white);
    gtk_widget_modify_base(s_View, GTK_STATE_NORMAL, &black);
    GtkTextBuffer* buffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(s_View));
    // The buffer takes a copy, so lines logged later do not appear here, while `CopyLog` reads the
    // log as it is at the click.
    gtk_text_buffer_set_text(buffer, cLog::GetLog()->ToCharPtr(), cLog::GetLog()->Length());
    gtk_container_add(GTK_CONTAINER(s_Scroll), s_View);

    s_Halign = gtk_alignment_new(0, 0, 0, 0);
    gtk_box_pack_start(GTK_BOX(s_Vbox), s_Halign, FALSE, FALSE, 0);
    s_Hbox = gtk_hbox_new(TRUE, 3);
    gtk_container_add(GTK_CONTAINER(s_Halign), s_Hbox);
    s_Debug = AddButton("Debug", cLog::ResultDebug);
    // The row is homogeneous, so this minimum width holds for the other buttons too.
    gtk_widget_set_size_request(s_Debug, 70, 30);
    s_Ignore = AddButton("Ignore", cLog::ResultIgnore);
    s_IgnoreAlways = AddButton("Ignore Always", cLog::ResultIgnoreAlways);
    s_Copy = AddButton("Copy", 0);
    s_Exit = AddButton("Exit", cLog::ResultExit);

    GtkTextIter end;
    gtk_text_buffer_get_end_iter(buffer, &end);
    // Scrolling to a mark still works once the line heights are computed after showing; an
    // iterator's position may not be known yet.
    GtkTextMark* mark = gtk_text_buffer_create_mark(buffer, nullptr, &end, FALSE);
    gtk_text_view_scroll_to_mark(GTK_TEXT_VIEW(s_View), mark, 0, FALSE, 0, 0);

    const bool assertMode = mode == cLog::Mode::Assert;
    // Log leaves only Copy usable, Warning adds Ignore and Exit, Error adds Exit alone, and Assert
    // enables all five.
    gtk_widget_set_sensitive(s_Debug, assertMode);
    gtk_widget_set_sensitive(s_Ignore, assertMode || mode == cLog::Mode::Warning);
    gtk_widget_set_sensitive(s_IgnoreAlways, assertMode);
    gtk_widget_set_sensitive(s_Exit, mode != cLog::Mode::Log);

    comms::cStr title("Frame ");
    title.Append(kSuffix[mode], 0, static_cast<int>(std::strlen(kSuffix[mode])));
    gtk_window_set_title(GTK_WINDOW(s_Dialog), title.ToCharPtr());
    gtk_widget_show_all(s_Dialog);
    g_signal_connect(s_Dialog, "destroy", G_CALLBACK(Destroyed), nullptr);
    // This nested loop keeps dispatching redraws and idle callbacks, so code elsewhere on the main
    // thread can run before `ShowLog` returns.
    gtk_main();
    cLinuxMain_RepeatedClear();
    return s_LogResult;
}

} // namespace

GtkWidget* cLinuxMain_GetLogWindow() { return s_Dialog; }

void cLinuxMain_InstallDialogs() {
    comms::cMessageBoxHost::s_Show = ShowBox;
    comms::cLog::s_Window = ShowLog;
}
