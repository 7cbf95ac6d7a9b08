/*
 * Draws rendered text into an image in two stages: `TypeTextOnImage` fetches the destination
 * pixels and the text bitmap through the hooks, then `TypeTextOnPixels` blends one into the other.
 * The blend runs five passes over the same destination, each working on what the previous one
 * left. Four shifted passes darken the ground into an outline, and the last adds the text's
 * colour.
 */
#include "framework/core/ImageText.h"

#include "framework/core/cVec4.h"

void TypeTextOnPixels(unsigned* pixels, int width, int height, int x, int y, const unsigned* text, int w, int h,
                      int textPitch, int textRows, int horizontal, int vertical, bool shade) {
    // A text wider or taller than its own bitmap is refused, because the source reads below would
    // leave the buffer.
    if (pixels == nullptr || text == nullptr || w <= 0 || h <= 0 || h > textRows || w > textPitch) return;
    if (horizontal == 1) x -= w / 2;
    if (horizontal == 2) x -= w;
    if (vertical == 1) y -= h / 2;
    if (vertical == 2) y -= h;
    struct Pass {
        int dx, dy;
        float weight;
    };
    // Four outline passes, the one below the text at full weight, then the text itself.
    static const Pass kPasses[5] = {{-1, 0, 0.3f}, {1, 0, 0.3f}, {0, -1, 0.3f}, {0, 1, 1.0f}, {0, 0, 1.0f}};
    for (int pass = 0; pass < 5; ++pass) {
        const Pass& p = kPasses[pass];
        const bool final = pass == 4;
        for (int j = 0; j < h; ++j) {
            const int row = y + p.dy + j;
            if (row < 0 || row >= height) continue;
            // Flips the bottom-up bitmap: with 32 rows and h = 20, the reads go from row 31 down
            // to row 12.
            const unsigned* source = text + static_cast<long long>(textRows - 1 - j) * textPitch;
            for (int i = 0; i < w; ++i) {
                const int column = x + p.dx + i;
                if (column < 0 || column >= width) continue;
                unsigned& target = pixels[static_cast<long long>(row) * width + column];
                const comms::cVec4 t = DW2V4D(source[i]);
                comms::cVec4 d = DW2V4D(target);
                // The x channel of the text pixel serves as its coverage: 255 in a pass of weight
                // 0.3 leaves 0.7 of the ground.
                const float o = t.x / 255.0f * p.weight;
                float u = 1.0f - o;
                if (final) {
                    // Barely covered pixels drop to 75% of the ground, which tints the whole w x h
                    // box behind the glyphs.
                    if (shade && o < 0.15f) u = 0.75f;
                    d.x = d.x * u + t.x * o;
                    d.y = d.y * u + t.y * o;
                    d.z = d.z * u + t.z * o;
                } else {
                    d.x *= u;
                    d.y *= u;
                    d.z *= u;
                }
                d.w = 255.0f;
                target = V4D2DW(d);
            }
        }
    }
}

void TypeTextOnImage(comms::cImage& image, int x, int y, const char* text, int horizontal, int vertical, int size,
                     bool shade) {
    if (text == nullptr || ImageTextHooks::RenderText == nullptr || ImageTextHooks::GetPixels == nullptr) return;
    int width = 0, height = 0;
    unsigned* pixels = ImageTextHooks::GetPixels(image, width, height);
    if (pixels == nullptr) return;
    int w = 0, h = 0, pitch = 0, rows = 0;
    const unsigned* rendered = ImageTextHooks::RenderText(text, size, w, h, pitch, rows);
    if (rendered == nullptr) return;
    TypeTextOnPixels(pixels, width, height, x, y, rendered, w, h, pitch, rows, horizontal, vertical, shade);
}
