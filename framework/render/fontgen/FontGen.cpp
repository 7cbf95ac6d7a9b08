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
#include "framework/render/fontraster/FontRaster.h"

#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

constexpr int kMargin = 1;

int main(int argc, char** argv) {
    FT_Library library;
    FT_Face face;
    if (const int failed = OpenFaceOfArguments("fontgen", argc, argv, std::numeric_limits<int>::max(), library, face))
        return failed;
    const int size = std::atoi(argv[2]);
    std::vector<GlyphBitmap> glyphs(256);
    for (int c = 32; c < 256; c++) {
        if (c >= 127 && c < 160) continue;  // control characters have no picture
        if (FT_Load_Char(face, c, FT_LOAD_RENDER)) continue;
        glyphs[c] = CopyGlyphBitmap(face->glyph);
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
        const GlyphBitmap& b = glyphs[c];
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
    if (!format.Write(&ff) || !WriteWholeFile(base + ".ff", ff.Data, ff.Count)) {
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
    if (!WriteWholeFile(base + ".tga", tga.data(), tga.size())) {
        std::fprintf(stderr, "fontgen: can't write \"%s.tga\"\n", base.c_str());
        return 1;
    }
    return 0;
}
