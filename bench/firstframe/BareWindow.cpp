// The first-frame benchmark's yardstick: the least GTK 2 + GLX program with the main window's
// visual, a maximised window holding one drawing area, cleared and swapped once. With
// "--one-shader" it first draws one textured triangle through one GLSL program: the least any
// frame drawn with a shader costs on the display's driver.
#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/glx.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <cstring>
#include <utility>
#include <vector>

namespace {

// Needs a current GL context and draws into its back buffer, leaving the swap to the caller. The
// program, shaders and texture stay bound and are not deleted, as the process ends after this one
// frame.
void DrawOneTexturedTriangle() {
    const char* vertex = "#version 120\nattribute vec2 p; varying vec2 t;\n"
                         "void main() { t = p * 0.5 + 0.5; gl_Position = vec4(p, 0.0, 1.0); }\n";
    const char* fragment = "#version 120\nvarying vec2 t; uniform sampler2D s;\n"
                           "void main() { gl_FragColor = texture2D(s, t) * vec4(t, 0.5, 1.0); }\n";
    const GLuint program = glCreateProgram();
    const std::pair<GLenum, const char*> stages[] = {{GL_VERTEX_SHADER, vertex}, {GL_FRAGMENT_SHADER, fragment}};
    for (const auto& stage : stages) {
        const GLuint shader = glCreateShader(stage.first);
        glShaderSource(shader, 1, &stage.second, nullptr);
        glCompileShader(shader);
        glAttachShader(program, shader);
    }
    // The location takes effect at the next link, so this has to precede glLinkProgram; index 0 is
    // the one the vertex array below feeds.
    glBindAttribLocation(program, 0, "p");
    glLinkProgram(program);
    glUseProgram(program);
    const std::vector<unsigned char> texels(256 * 256 * 4, 128);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    // The sampler uniform is never set and so keeps its initial value 0, which is the texture unit
    // active here.
    glBindTexture(GL_TEXTURE_2D, texture);
    // The default minifying filter reads mipmaps; with only level 0 uploaded the texture would be
    // incomplete and not sampled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 256, 256, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    // The vertex shader maps these to texture coordinates by p * 0.5 + 0.5: the corner (0, 1) gets
    // (0.5, 1).
    const float corners[6] = {-1, -1, 1, -1, 0, 1};
    glEnableVertexAttribArray(0);
    // With no buffer object bound this is a pointer to client memory, read at glDrawArrays, so the
    // array must live until then.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, corners);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

} // namespace

int main(int argc, char** argv) {
    gtk_init(&argc, &argv);
    Display* display = GDK_DISPLAY_XDISPLAY(gdk_display_get_default());
    int attributes[] = {GLX_RGBA, GLX_DOUBLEBUFFER, GLX_RED_SIZE, 8, GLX_GREEN_SIZE, 8, GLX_BLUE_SIZE, 8,
                        GLX_ALPHA_SIZE, 8, GLX_DEPTH_SIZE, 24, GLX_STENCIL_SIZE, 8, None};
    XVisualInfo* visual = glXChooseVisual(display, DefaultScreen(display), attributes);
    if (visual == nullptr) return 2;
    // Pushed before the widgets are created so that they take the GLX visual; the context can only
    // be made current on a window whose visual matches.
    gtk_widget_push_colormap(gdk_colormap_new(gdkx_visual_get(visual->visualid), TRUE));
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(window), "Bare");
    gtk_widget_set_size_request(window, 800, 600);
    GtkWidget* area = gtk_drawing_area_new();
    // Otherwise GTK would paint through its own off-screen pixmap and could cover what GL drew.
    gtk_widget_set_double_buffered(area, FALSE);
    gtk_container_add(GTK_CONTAINER(window), area);
    // Showing also realizes the area, which gives it the X window that glXMakeCurrent needs.
    gtk_widget_show_all(window);
    GLXContext context = glXCreateContext(display, visual, nullptr, True);
    XFree(visual);
    if (context == nullptr || !glXMakeCurrent(display, GDK_WINDOW_XID(area->window), context)) return 3;
    gtk_window_maximize(GTK_WINDOW(window));
    while (gtk_events_pending()) gtk_main_iteration();
    glViewport(0, 0, area->allocation.width, area->allocation.height);
    glClearColor(0.3f, 0.3f, 0.3f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    if (argc > 1 && std::strcmp(argv[1], "--one-shader") == 0) DrawOneTexturedTriangle();
    glXSwapBuffers(display, GDK_WINDOW_XID(area->window));
    // Waits until the GL commands are complete, so that the run includes their cost.
    glFinish();
    return 0;
}
