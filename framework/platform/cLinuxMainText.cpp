#include "framework/platform/cLinuxMainText.h"

#include "framework/platform/ImageHooks.h"
#include "framework/platform/cLinuxMain.h"

#include <gtk/gtk.h>

#include <vector>

comms::cStr cLinuxMain_FontName;
PangoFontDescription* cLinuxMain_FontDesc = nullptr;
bool cLinuxMain_FontChanged = false;

namespace {

constexpr int kMinSide = 32;
constexpr int kMaxSide = 4096;

void MakeDescription() {
    if (cLinuxMain_FontDesc != nullptr) pango_font_description_free(cLinuxMain_FontDesc);
    cLinuxMain_FontDesc = pango_font_description_from_string(cLinuxMain_FontName.ToCharPtr());
    cLinuxMain_FontChanged = true;
}

} // namespace

void cLinuxMain_FontInit() {
    if (cLinuxMain_FontDesc != nullptr) return;
    cLinuxMain_FontName = "Sans 72";
    MakeDescription();
}

int cLinuxMain_TextImageSide(int extent) {
    int side = kMinSide;
    while (side < extent && side < kMaxSide) side *= 2;
    return side;
}

namespace comms {

void cMain_DrawText(const char* text, cImage* image, int* width, int* height) {
    cLinuxMain_FontInit();
    *width = *height = 0;
    GtkWidget* window = cLinuxMain_GetWindow();
    if (window == nullptr || window->window == nullptr || cImageHooks::FromTopDownRows == nullptr) return;
    PangoLayout* layout = gtk_widget_create_pango_layout(window, text ? text : "");
    pango_layout_set_font_description(layout, cLinuxMain_FontDesc);
    pango_layout_get_pixel_size(layout, width, height);
    const int w = cLinuxMain_TextImageSide(*width), h = cLinuxMain_TextImageSide(*height);

    GdkPixmap* pixmap = gdk_pixmap_new(window->window, w, h, -1);
    gdk_drawable_set_colormap(pixmap, gtk_widget_get_colormap(window));
    GtkStyle* style = gtk_widget_get_style(window);
    gdk_draw_rectangle(pixmap, style->black_gc, TRUE, 0, 0, w, h);
    gdk_draw_layout(pixmap, style->white_gc, 0, 0, layout);
    GdkPixbuf* pixels = gdk_pixbuf_get_from_drawable(nullptr, pixmap, nullptr, 0, 0, 0, 0, w, h);
    if (pixels != nullptr) {
        // Opaque RGBA rows, as the RGB picture turned into Rgba8.
        const int channels = gdk_pixbuf_get_n_channels(pixels), stride = gdk_pixbuf_get_rowstride(pixels);
        const guchar* from = gdk_pixbuf_get_pixels(pixels);
        std::vector<unsigned char> rgba(static_cast<size_t>(w) * h * 4);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                unsigned char* to = &rgba[(static_cast<size_t>(y) * w + x) * 4];
                const guchar* p = from + y * stride + x * channels;
                to[0] = p[0];
                to[1] = p[1];
                to[2] = p[2];
                to[3] = 255;
            }
        }
        cImageHooks::FromTopDownRows(image, 4, w, h, rgba.data(), w * 4);
        g_object_unref(pixels);
    }
    g_object_unref(pixmap);
    g_object_unref(layout);
}

int cMain_GetTextSize() {
    cLinuxMain_FontInit();
    return pango_font_description_get_size(cLinuxMain_FontDesc) / 1024;
}

void cMain_SetTextSize(int size) {
    cLinuxMain_FontInit();
    pango_font_description_set_absolute_size(cLinuxMain_FontDesc, size * 1024.0);
}

cStr cMain_GetFontName() {
    cLinuxMain_FontInit();
    return cLinuxMain_FontName;
}

bool cMain_GetFontChanged() {
    cLinuxMain_FontInit();
    const bool changed = cLinuxMain_FontChanged;
    cLinuxMain_FontChanged = false;
    return changed;
}

void cMain_ChooseFont() {
    cLinuxMain_FontInit();
    GtkWidget* dialog = gtk_font_selection_dialog_new("Select Font");
    if (GtkWidget* window = cLinuxMain_GetWindow()) gtk_window_set_transient_for(GTK_WINDOW(dialog), GTK_WINDOW(window));
    gtk_font_selection_dialog_set_font_name(GTK_FONT_SELECTION_DIALOG(dialog), cLinuxMain_FontName.ToCharPtr());
    const int response = gtk_dialog_run(GTK_DIALOG(dialog));
    if (response == GTK_RESPONSE_OK || response == GTK_RESPONSE_APPLY) {
        gchar* name = gtk_font_selection_dialog_get_font_name(GTK_FONT_SELECTION_DIALOG(dialog));
        cLinuxMain_FontName = name ? name : "";
        g_free(name);
        MakeDescription();
    }
    gtk_widget_destroy(dialog);
    cLinuxMain_RepeatedClear();
}

} // namespace comms
