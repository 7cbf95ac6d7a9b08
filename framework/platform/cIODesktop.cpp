// The desktop services of the file service: the copy-and-paste clipboard for texts and images,
// and starting programs (or waiting for them) and the desktop's document handler without a shell.
#include "framework/platform/cIO.h"

#include "framework/platform/ImageHooks.h"

#include <gtk/gtk.h>

#include <sys/wait.h>

#include <cstring>
#include <vector>

namespace comms {

namespace {

GtkClipboard* Clipboard() {
    if (gdk_display_get_default() == nullptr) return nullptr;
    return gtk_clipboard_get(GDK_SELECTION_CLIPBOARD);
}

// Starts the argument vector with the program looked up in PATH; never waits for it.
bool Spawn(std::initializer_list<const char*> arguments) {
    std::vector<gchar*> argv;
    for (const char* argument : arguments) argv.push_back(const_cast<gchar*>(argument));
    argv.push_back(nullptr);
    return g_spawn_async(nullptr, argv.data(), nullptr, G_SPAWN_SEARCH_PATH, nullptr, nullptr, nullptr, nullptr) == TRUE;
}

} // namespace

bool cIO::CopyToClipboard(const char* text) {
    GtkClipboard* clipboard = Clipboard();
    if (clipboard == nullptr || text == nullptr) return false;
    gtk_clipboard_set_text(clipboard, text, -1);
    return true;
}

bool cIO::CopyFromClipboard(cStr* text) {
    text->Clear();
    GtkClipboard* clipboard = Clipboard();
    if (clipboard == nullptr) return false;
    gchar* received = gtk_clipboard_wait_for_text(clipboard);
    if (received == nullptr) return false;
    *text = received;
    g_free(received);
    return true;
}

bool cIO::CopyToClipboard(const cImage& image) {
    GtkClipboard* clipboard = Clipboard();
    int channels = 0, width = 0, height = 0;
    std::vector<unsigned char> rows;
    if (clipboard == nullptr || cImageHooks::ToTopDownRows == nullptr ||
        !cImageHooks::ToTopDownRows(image, &channels, &width, &height, &rows)) {
        return false;
    }
    GdkPixbuf* picture = gdk_pixbuf_new(GDK_COLORSPACE_RGB, channels == 4, 8, width, height);
    if (picture == nullptr) return false;
    guchar* pixels = gdk_pixbuf_get_pixels(picture);
    const int stride = gdk_pixbuf_get_rowstride(picture);
    const int pictureChannels = channels == 4 ? 4 : 3;
    for (int y = 0; y < height; ++y) {
        const unsigned char* from = &rows[static_cast<size_t>(y) * width * channels];
        guchar* to = pixels + static_cast<size_t>(y) * stride;
        // A grey image is spread into the three colour channels of the picture.
        for (int x = 0; x < width; ++x) {
            for (int c = 0; c < pictureChannels; ++c) to[x * pictureChannels + c] = from[x * channels + (channels == 1 ? 0 : c)];
        }
    }
    gtk_clipboard_set_image(clipboard, picture);
    g_object_unref(picture);
    return true;
}

bool cIO::CopyFromClipboard(cImage* image) {
    if (cImageHooks::Free) cImageHooks::Free(image);
    GtkClipboard* clipboard = Clipboard();
    if (clipboard == nullptr || cImageHooks::FromTopDownRows == nullptr) return false;
    GdkPixbuf* picture = gtk_clipboard_wait_for_image(clipboard);
    if (picture == nullptr) return false;
    bool made = false;
    if (gdk_pixbuf_get_colorspace(picture) == GDK_COLORSPACE_RGB && gdk_pixbuf_get_bits_per_sample(picture) == 8) {
        const int channels = gdk_pixbuf_get_n_channels(picture);
        made = cImageHooks::FromTopDownRows(image, channels == 4 || channels == 3 ? channels : 1,
                                            gdk_pixbuf_get_width(picture), gdk_pixbuf_get_height(picture),
                                            gdk_pixbuf_get_pixels(picture), gdk_pixbuf_get_rowstride(picture));
    }
    g_object_unref(picture);
    return made;
}

bool cIO::Exec(const char* program, const char* parameters, bool) {
    if (program == nullptr) return false;
    if (!cIO_PathIsURL(program)) {
        // A program asked to open a file either starts or fails: opening something else in its
        // place would make a wrong program path look like success.
        if (parameters != nullptr) return Spawn({program, EnsureAbsolutePath(parameters).ToCharPtr()});
        if (Spawn({program})) return true;
    }
    // Not a program that starts: the desktop opens it as a document, handed over as one argument.
    cStr document = EnsureAbsolutePath(program);
    if (parameters != nullptr) document.Append(parameters, 0, static_cast<int>(std::strlen(parameters)));
    return Spawn({"xdg-open", document.ToCharPtr()});
}

int cIO::RunAndWait(const char* program, const cList<cStr>& arguments) {
    if (program == nullptr || program[0] == '\0') return -1;
    std::vector<gchar*> argv;
    argv.push_back(const_cast<gchar*>(program));
    for (int a = 0; a < arguments.Count(); ++a) argv.push_back(const_cast<gchar*>(arguments[a].ToCharPtr()));
    argv.push_back(nullptr);
    int status = 0;
    if (!g_spawn_sync(nullptr, argv.data(), nullptr, G_SPAWN_SEARCH_PATH, nullptr, nullptr, nullptr, nullptr, &status,
                      nullptr)) {
        return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool cIO::Explore(const char* path) {
    if (path == nullptr) return false;
    return Spawn({"xdg-open", EnsureAbsolutePath(path).ToCharPtr()});
}

bool cIO::CheckProcessInMemory(const char*) { return false; }

} // namespace comms
