// The first-frame benchmark's yardstick: the least GTK 2 + GLX program with the main window's
// visual, a maximised window holding one drawing area, cleared and swapped once.
#include <GL/gl.h>
#include <GL/glx.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

int main(int argc, char** argv) {
    gtk_init(&argc, &argv);
    Display* display = GDK_DISPLAY_XDISPLAY(gdk_display_get_default());
    int attributes[] = {GLX_RGBA, GLX_DOUBLEBUFFER, GLX_RED_SIZE, 8, GLX_GREEN_SIZE, 8, GLX_BLUE_SIZE, 8,
                        GLX_ALPHA_SIZE, 8, GLX_DEPTH_SIZE, 24, GLX_STENCIL_SIZE, 8, None};
    XVisualInfo* visual = glXChooseVisual(display, DefaultScreen(display), attributes);
    if (visual == nullptr) return 2;
    gtk_widget_push_colormap(gdk_colormap_new(gdkx_visual_get(visual->visualid), TRUE));
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(window), "Bare");
    gtk_widget_set_size_request(window, 800, 600);
    GtkWidget* area = gtk_drawing_area_new();
    gtk_widget_set_double_buffered(area, FALSE);
    gtk_container_add(GTK_CONTAINER(window), area);
    gtk_widget_show_all(window);
    GLXContext context = glXCreateContext(display, visual, nullptr, True);
    XFree(visual);
    if (context == nullptr || !glXMakeCurrent(display, GDK_WINDOW_XID(area->window), context)) return 3;
    gtk_window_maximize(GTK_WINDOW(window));
    while (gtk_events_pending()) gtk_main_iteration();
    glViewport(0, 0, area->allocation.width, area->allocation.height);
    glClearColor(0.3f, 0.3f, 0.3f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glXSwapBuffers(display, GDK_WINDOW_XID(area->window));
    glFinish();
    return 0;
}
