// Build-time generator of the bitmap fonts: rasterises the byte values 0-255 (read as Latin-1)
// of a TrueType face at one pixel size with FreeType, packs the glyphs into a power-of-two
// atlas and writes the font format file "<name>.ff" and its texture "<name>.tga" (32-bit,
// white with the coverage in alpha, rows bottom first).
//
// Usage: fontgen <font file> <pixel size> <output path without extension>
//
// Glyph rectangles are measured in pixels with y growing downward from the pen on the baseline:
// a glyph's rectangle ends `yOffset` pixels above the pen. Texture v is 0 at the bottom row of the
// atlas, so the top edge of a glyph has the larger v.
#include "framework/platform/cFile.h"
#include "framework/render/cRender.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int kMargin = 1;

struct Bitmap {
    int width = 0, rows = 0, left = 0, top = 0, advance = 0;
    std::vector<unsigned char> coverage;
};

bool WriteFile(const std::string& path, const void* data, size_t size) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(data, 1, size, f) == size;
    return std::fclose(f) == 0 && ok;
}

int NextPowerOfTwo(int n) {
    int p = 1;
    while (p < n) p <<= 1;
    return p;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: fontgen <font file> <pixel size> <output path without extension>\n");
        return 2;
    }
    const int size = std::atoi(argv[2]);
    FT_Library library;
    FT_Face face;
    if (size <= 0 || FT_Init_FreeType(&library) || FT_New_Face(library, argv[1], 0, &face) ||
        FT_Set_Pixel_Sizes(face, 0, size)) {
        std::fprintf(stderr, "fontgen: can't open \"%s\" at %s pixels\n", argv[1], argv[2]);
        return 1;
    }
    std::vector<Bitmap> glyphs(256);
    for (int c = 32; c < 256; c++) {
        if (c >= 127 && c < 160) continue;  // control characters have no picture
        if (FT_Load_Char(face, c, FT_LOAD_RENDER)) continue;
        const FT_GlyphSlot g = face->glyph;
        Bitmap& b = glyphs[c];
        b.width = static_cast<int>(g->bitmap.width);
        b.rows = static_cast<int>(g->bitmap.rows);
        b.left = g->bitmap_left;
        b.top = g->bitmap_top;
        b.advance = static_cast<int>(g->advance.x >> 6);
        b.coverage.resize(static_cast<size_t>(b.width) * b.rows);
        for (int y = 0; y < b.rows; y++) {
            for (int x = 0; x < b.width; x++) b.coverage[y * b.width + x] = g->bitmap.buffer[y * g->bitmap.pitch + x];
        }
    }

    // Shelf packing, rows of the line height, glyphs with their margin on every side.
    const int lineHeight = static_cast<int>(face->size->metrics.height >> 6);
    const int ascent = static_cast<int>(face->size->metrics.ascender >> 6);
    const int atlasWidth = size > 16 ? 512 : 256;
    std::vector<int> px(256), py(256);
    int x = 0, y = 0, shelf = 0;
    for (int c = 0; c < 256; c++) {
        const int w = glyphs[c].width + 2 * kMargin, h = glyphs[c].rows + 2 * kMargin;
        if (glyphs[c].width == 0) continue;
        if (x + w > atlasWidth) {
            x = 0;
            y += shelf;
            shelf = 0;
        }
        px[c] = x;
        py[c] = y;
        x += w;
        if (h > shelf) shelf = h;
    }
    const int atlasHeight = NextPowerOfTwo(y + shelf);

    // Atlas rows top first while packing; written bottom first below.
    std::vector<unsigned char> alpha(static_cast<size_t>(atlasWidth) * atlasHeight, 0);
    comms::cRender::FontFormat format;
    format.TopOffset = ascent;
    format.Reserved = static_cast<int>(-face->size->metrics.descender >> 6);
    format.LineHeight = lineHeight;
    format.GlyphMargin = kMargin;
    for (int c = 0; c < 256; c++) {
        const Bitmap& b = glyphs[c];
        comms::cRender::Glyph& g = format.Glyphs[c];
        g.xAdvance = b.advance;
        if (b.width == 0) continue;
        for (int row = 0; row < b.rows; row++) {
            for (int col = 0; col < b.width; col++) {
                alpha[(py[c] + kMargin + row) * atlasWidth + px[c] + kMargin + col] = b.coverage[row * b.width + col];
            }
        }
        g.width = b.width + 2 * kMargin;
        g.height = b.rows + 2 * kMargin;
        g.xOffset = b.left - kMargin;
        g.yOffset = b.top - b.rows - kMargin;
        g.u0 = static_cast<float>(px[c]) / atlasWidth;
        g.u1 = static_cast<float>(px[c] + g.width) / atlasWidth;
        g.v0 = 1.0f - static_cast<float>(py[c]) / atlasHeight;
        g.v1 = 1.0f - static_cast<float>(py[c] + g.height) / atlasHeight;
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);

    comms::cFile ff;
    const std::string base = argv[3];
    if (!format.Write(&ff) || !WriteFile(base + ".ff", ff.Data, ff.Count)) {
        std::fprintf(stderr, "fontgen: can't write \"%s.ff\"\n", base.c_str());
        return 1;
    }
    std::vector<unsigned char> tga(18 + static_cast<size_t>(atlasWidth) * atlasHeight * 4, 0);
    tga[2] = 2;  // uncompressed true colour
    tga[12] = static_cast<unsigned char>(atlasWidth);
    tga[13] = static_cast<unsigned char>(atlasWidth >> 8);
    tga[14] = static_cast<unsigned char>(atlasHeight);
    tga[15] = static_cast<unsigned char>(atlasHeight >> 8);
    tga[16] = 32;
    tga[17] = 8;  // eight alpha bits, origin at the bottom left
    unsigned char* p = tga.data() + 18;
    for (int row = atlasHeight - 1; row >= 0; row--) {
        for (int col = 0; col < atlasWidth; col++) {
            *p++ = 255;
            *p++ = 255;
            *p++ = 255;
            *p++ = alpha[row * atlasWidth + col];
        }
    }
    if (!WriteFile(base + ".tga", tga.data(), tga.size())) {
        std::fprintf(stderr, "fontgen: can't write \"%s.tga\"\n", base.c_str());
        return 1;
    }
    return 0;
}
