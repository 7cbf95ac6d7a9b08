// The one-line text entry of the file service: a small borderless window over the viewport,
// accepted by Return, keypad Enter, its "ok" button or a click elsewhere, closed by Escape.
#include "framework/platform/cDialogScript.h"
#include "framework/platform/cIO.h"

#include "framework/platform/cInput.h"
#include "framework/platform/cLinuxMain.h"

#include <gtk/gtk.h>

namespace comms {

int InputString_Pos[2] = {0, 0};
cStr InputString_Result;
bool InputString_Enter = false;
bool InputString_InitIgnore = false;
bool InputString_DragIgnore = false;
GtkWidget* InputString_Wnd = nullptr;
GtkWidget* InputString_Fixed = nullptr;
GtkWidget* InputString_Edit = nullptr;
GtkWidget* InputString_Button = nullptr;

void InputString_Close() {
    if (InputString_Wnd != nullptr) gtk_widget_destroy(InputString_Wnd);
}

void InputString_GetResult() {
    InputString_Enter = true;
    InputString_Result = gtk_entry_get_text(GTK_ENTRY(InputString_Edit));
}

void InputString_ButtonClick(GtkWidget*, void*) {
    InputString_GetResult();
    InputString_Close();
}

gboolean InputString_Timer(void*) {
    if (InputString_Wnd == nullptr || InputString_Wnd->window == nullptr) return TRUE;
    int x = 0, y = 0;
    GdkModifierType state;
    gdk_window_get_pointer(InputString_Wnd->window, &x, &y, &state);
    if (!(state & GDK_BUTTON1_MASK)) {
        InputString_InitIgnore = false;
        InputString_DragIgnore = false;
    } else if (!InputString_InitIgnore) {
        const GtkAllocation& size = InputString_Wnd->allocation;
        if (x >= 0 && y >= 0 && x <= size.width && y <= size.height) {
            InputString_DragIgnore = true;
        } else if (!InputString_DragIgnore) {
            // A click elsewhere confirms the text.
            InputString_GetResult();
            InputString_Close();
        }
    }
    return TRUE;
}

gboolean InputString_KeyboardHandler(GtkWidget*, GdkEventKey* event, void*) {
    const cList<int>& enter = *cLinuxMain_GetEnterCodes();
    for (int i = 0; i < enter.Count(); ++i) {
        if (enter[i] == event->hardware_keycode) {
            InputString_GetResult();
            InputString_Close();
            return TRUE;
        }
    }
    const cList<int>& codes = *cLinuxMain_GetCodes();
    if (codes.Count() > 0 && codes[0] == event->hardware_keycode) {
        InputString_Close();
        return TRUE;
    }
    return FALSE;
}

namespace {

void Destroyed(GtkWidget*, void*) {
    InputString_Wnd = nullptr;
    gtk_main_quit();
}

} // namespace

bool cIO::InputString(int x, int y, cStr* text) {
    GtkWidget* main = cLinuxMain_GetWindow();
    if (main == nullptr || main->window == nullptr || cDialogScript::HasAnswers()) return cDialogScript::Answer("Input", text);
    const int w = cLinuxMain_GetClientWidth(), h = cLinuxMain_GetClientHeight();
    InputString_Pos[0] = x < w - 50 ? x : w - 50;
    InputString_Pos[1] = h - y;
    InputString_InitIgnore = true;
    InputString_DragIgnore = false;
    InputString_Enter = false;

    InputString_Wnd = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    GtkWindow* window = GTK_WINDOW(InputString_Wnd);
    gtk_window_set_resizable(window, FALSE);
    gtk_window_set_decorated(window, FALSE);
    gtk_window_set_skip_taskbar_hint(window, TRUE);
    gtk_window_set_modal(window, TRUE);
    gtk_window_set_transient_for(window, GTK_WINDOW(main));
    int left = 0, top = 0;
    gdk_window_get_origin(main->window, &left, &top);
    gtk_window_move(window, left + InputString_Pos[0] - 75, top + InputString_Pos[1] + 9);
    gtk_window_set_default_size(window, 10, 10);
    gtk_container_set_border_width(GTK_CONTAINER(InputString_Wnd), 1);

    InputString_Fixed = gtk_fixed_new();
    gtk_container_add(GTK_CONTAINER(InputString_Wnd), InputString_Fixed);
    InputString_Edit = gtk_entry_new();
    gtk_widget_set_size_request(InputString_Edit, 120, 22);
    gtk_entry_set_text(GTK_ENTRY(InputString_Edit), text->ToCharPtr());
    gtk_fixed_put(GTK_FIXED(InputString_Fixed), InputString_Edit, 1, 1);
    InputString_Button = gtk_button_new_with_label("ok");
    gtk_widget_set_size_request(InputString_Button, 27, 24);
    gtk_fixed_put(GTK_FIXED(InputString_Fixed), InputString_Button, 123, 0);

    g_signal_connect(InputString_Button, "clicked", G_CALLBACK(InputString_ButtonClick), nullptr);
    g_signal_connect(InputString_Wnd, "destroy", G_CALLBACK(Destroyed), nullptr);
    g_signal_connect(InputString_Wnd, "key_press_event", G_CALLBACK(InputString_KeyboardHandler), nullptr);
    const guint timer = g_timeout_add(20, InputString_Timer, nullptr);
    gtk_widget_show_all(InputString_Wnd);
    gtk_editable_select_region(GTK_EDITABLE(InputString_Edit), 0, -1);
    gtk_main();
    g_source_remove(timer);

    cLinuxMain_RepeatedClear();
    if (InputString_Enter) *text = InputString_Result;
    cInput::FreeEvents();
    return InputString_Enter;
}

} // namespace comms
