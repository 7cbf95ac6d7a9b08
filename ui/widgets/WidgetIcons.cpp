/*
 * Finds the interface's icon textures and draws single cells of them as textured rectangles. The
 * getters cache texture numbers, by theme where there are two versions, and the icon helpers turn
 * a cell index into texture coordinates and hand them to DrawTexturedRect. That function sets its
 * own shader and textures, draws at once and restores the shader, so calls appear in the order
 * they are made.
 */
#include "ui/widgets/WidgetIcons.h"

#include "framework/core/Rct.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/ImmediateBatches.h"
#include "ui/widgets/WidgetHooks.h"
#include "ui/widgets/Widgets.h"

namespace {

// One texture per theme, looked up on first use of that theme.
int ThemedTexture(int (&cache)[2], const char* dark, const char* light, bool darkTheme) {
    // Slot 0 is dark, slot 1 light. A failed lookup leaves the slot negative, so the next call
    // tries again.
    int& slot = cache[darkTheme ? 0 : 1];
    if (slot < 0) slot = IRS->GetTextureID(darkTheme ? dark : light, false);
    return slot;
}

} // namespace

void DrawTexturedRect(float x, float y, float w, float h, int t0, int t1, float u0, float v0, float u1, float v1,
                      unsigned c1, unsigned c2, unsigned c3, unsigned c4, int shader) {
    if (shader < 0) shader = IRS->GetScreenShader("hud_smooth");
    // What was batched before (the lines of a tree's expanders, say) draws first, under its
    // own shaders: under this textured one its vertices would be read with the wrong layout and
    // land as stray specks.
    rsFlush(true, true, true, true);
    rsSetShader(shader);
    rsSetTexture(t0, 0);
    rsSetTexture(t1, 1);
    // The second Rct takes a corner and an extent, hence the differences. A v1 below v0 gives a
    // negative extent, which DrawSmallIcon uses to mirror the arrow.
    rsRect(Rct{x, y, w, h}, Rct{u0, v0, u1 - u0, v1 - v0}, 0, c1, c2,
           c3, c4);
    // Must come before the shader is restored, or the rectangle would be drawn with the wrong one.
    rsFlush(true, false, false, false);
    rsRestoreShader();
}

void DrawUserIcon(float x, float y, int texture, int cellSize, int index, unsigned colour) {
    if (cellSize <= 0 || texture < 0) return;
    // Whole cells only. The coordinates below divide by these counts, so they fit the cells
    // exactly when the texture size is a multiple of cellSize. A 128 x 64 texture with cells of 32
    // has 4 columns and 2 rows; index 5 is column 1, row 1, at u 0.25 and v 0.5.
    const int columns = IRS->GetTextureWidth(texture) / cellSize;
    const int rows = IRS->GetTextureHeight(texture) / cellSize;
    if (columns == 0 || rows == 0) return;
    const float u = static_cast<float>(index % columns) / columns, v = static_cast<float>(index / columns) / rows;
    DrawTexturedRect(x, y, static_cast<float>(cellSize), static_cast<float>(cellSize), texture, texture, u, v,
                     u + 1.0f / columns, v + 1.0f / rows, colour, colour, colour, colour);
}

void DrawSmallIcon(float x, float y, float w, float h, int up, unsigned colour) {
    // The centre is cut to a whole pixel to keep the arrow on the pixel grid: x 10 and w 21 give
    // 20, so left is 12.
    const float left = static_cast<float>(static_cast<int>(x + w / 2) - 8);
    const float top = static_cast<float>(static_cast<int>(y + h / 2) - 8);
    const int t = GetDownArrow();
    DrawTexturedRect(left, top, 16, 16, t, t, 0, up ? 1.0f : 0.0f, 1, up ? 0.0f : 1.0f, colour, colour, colour,
                     colour);
}

void DrawStdIcon(float x, float y, float w, float h, int index, unsigned colour) {
    const int t = GetWidgetBaseIcons();
    const int columns = IRS->GetTextureWidth(t) / 32, rows = IRS->GetTextureHeight(t) / 32;
    if (columns == 0 || rows == 0) return;
    // The index counts four cells a row whatever the atlas width, while the real column count
    // scales u. In a 128 x 128 atlas index 6 is column 2, row 1, at u 0.5 and v 0.25.
    const float u = static_cast<float>(index % 4) / columns, v = static_cast<float>(index / 4) / rows;
    DrawTexturedRect(x, y, w, h, t, t, u, v, u + 1.0f / columns, v + 1.0f / rows, colour, colour, colour, colour);
}

int GetDownArrow() {
    static int cache[2] = {-1, -1};
    return ThemedTexture(cache, "Textures/dark/DownArrow.tga", "Textures/light/DownArrow.tga", IsDark());
}

int GetCheckersTexture() {
    static int cache[2] = {-1, -1};
    return ThemedTexture(cache, "textures/dark/checkers.tga", "textures/light/checkers.tga", IsDark());
}

int GetWidgetBaseIcons() {
    static int cache[2] = {-1, -1};
    // The choice follows the lowest byte of the font colour and not IsDark: the default white font
    // has 255 there and takes the second path.
    return ThemedTexture(cache, "textures\\dark\\baseicons.tga", "textures\\light\\baseicons.tga",
                         (WidgetOptionsHooks::FontColor & 0xFF) <= 128);
}

int GetSmallIcons() {
    // Looked up once for the whole run; unlike the themed textures, a failed lookup is kept and
    // not retried.
    static const int texture = IRS->GetTextureID("textures\\icons\\smallicons.dds", false);
    return texture;
}

// With a white font 0x80123456 becomes 0x80FFFFFF.
unsigned ModColor(unsigned colour) { return (colour & 0xFF000000u) | (WidgetOptionsHooks::FontColor & 0x00FFFFFFu); }

int isqrt(int n) {
    for (int k = 1; k < 100; k++) {
        // The first square above n ends the search: for 10 that is 16, giving 3. Zero and negative
        // values give 0.
        if (k * k > n) return k - 1;
    }
    return 100;
}
