// Build-time generator of the glyph fonts used for the characters beyond Latin-1: rasterises
// the code ranges below from a TrueType face at one pixel size with FreeType, packs the glyphs
// into a power-of-two image and writes the glyph table "<out>.bf" (11-byte records: code, x, y
// as 16-bit values, then width, height, advance, x offset and y offset as bytes, little-endian,
// no header) and its image "<out>.dds" (uncompressed 32-bit, white with the coverage in alpha,
// rows top first).
//
// Usage: glyphgen <font file> <pixel size> <output path without extension>
//
// A glyph's cell is drawn at the pen position plus its offsets, the pen being at the top of the
// line, so the y offset is the ascent less the glyph's height above the baseline.
#include "framework/render/fontraster/FontRaster.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kMargin = 1;
// Larger pixel sizes are refused.
constexpr int kLargestSize = 64;

// Printable ASCII and Latin-1, the Latin extensions, Greek, Cyrillic and the common signs of
// general punctuation that the one-byte code pages reach.
const unsigned kRanges[][2] = {{0x20, 0x7E},     {0xA0, 0x24F},    {0x2C6, 0x2DD},  {0x370, 0x3FF},
                               {0x400, 0x4FF},   {0x2010, 0x2044}, {0x20AC, 0x20AC}, {0x2116, 0x2116},
                               {0x2122, 0x2122}};

// A rendered glyph and where it sits in the image.
struct Glyph : GlyphBitmap {
    unsigned code = 0;
    int x = 0, y = 0;
};

void Put16(std::vector<unsigned char>& out, int v) {
    out.push_back(static_cast<unsigned char>(v & 0xFF));
    out.push_back(static_cast<unsigned char>((v >> 8) & 0xFF));
}

void Put32(std::vector<unsigned char>& out, unsigned v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>((v >> (8 * i)) & 0xFF));
}

unsigned char Byte(int v) { return static_cast<unsigned char>(std::clamp(v, 0, 255)); }

// The header of an uncompressed 32-bit image with alpha: "DDS " and the 124-byte description.
std::vector<unsigned char> DdsHeader(int width, int height) {
    std::vector<unsigned char> h;
    Put32(h, 0x20534444u);           // "DDS "
    Put32(h, 124);                   // header size
    Put32(h, 0x1 | 0x2 | 0x4 | 0x8 | 0x1000);  // caps, height, width, pitch, pixel format
    Put32(h, static_cast<unsigned>(height));
    Put32(h, static_cast<unsigned>(width));
    Put32(h, static_cast<unsigned>(width * 4));  // pitch
    Put32(h, 0);                     // depth
    Put32(h, 0);                     // mip maps
    for (int i = 0; i < 11; ++i) Put32(h, 0);
    Put32(h, 32);                    // pixel format size
    Put32(h, 0x40 | 0x1);            // RGB with alpha
    Put32(h, 0);                     // no four-character code
    Put32(h, 32);                    // bits per pixel
    Put32(h, 0x00FF0000u);           // red
    Put32(h, 0x0000FF00u);           // green
    Put32(h, 0x000000FFu);           // blue
    Put32(h, 0xFF000000u);           // alpha
    Put32(h, 0x1000);                // texture
    for (int i = 0; i < 4; ++i) Put32(h, 0);
    return h;
}

} // namespace

int main(int argc, char** argv) {
    FT_Library library;
    FT_Face face;
    if (const int failed = OpenFaceOfArguments("glyphgen", argc, argv, kLargestSize, library, face)) return failed;
    std::vector<Glyph> glyphs;
    for (const auto& range : kRanges) {
        for (unsigned code = range[0]; code <= range[1]; ++code) {
            if (FT_Get_Char_Index(face, code) == 0 || FT_Load_Char(face, code, FT_LOAD_RENDER)) continue;
            Glyph b;
            static_cast<GlyphBitmap&>(b) = CopyGlyphBitmap(face->glyph);
            b.code = code;
            glyphs.push_back(std::move(b));
        }
    }

    // Shelf packing in rows of the line height, every glyph with its margin on each side.
    const int lineHeight = static_cast<int>(face->size->metrics.height >> 6) + 2 * kMargin;
    const int ascent = static_cast<int>(face->size->metrics.ascender >> 6);
    const int imageWidth = 512;
    int x = 0, y = 0;
    for (Glyph& g : glyphs) {
        const int cell = g.width + 2 * kMargin;
        if (x + cell > imageWidth) {
            x = 0;
            y += lineHeight;
        }
        g.x = x;
        g.y = y;
        x += cell;
    }
    const int imageHeight = NextPowerOfTwo(y + lineHeight);

    std::vector<unsigned char> table;
    std::vector<unsigned char> image = DdsHeader(imageWidth, imageHeight);
    const size_t pixelsAt = image.size();
    image.resize(pixelsAt + static_cast<size_t>(imageWidth) * imageHeight * 4, 0);
    for (size_t i = pixelsAt; i < image.size(); i += 4) image[i] = image[i + 1] = image[i + 2] = 255;
    for (const Glyph& g : glyphs) {
        const int top = ascent - g.top;
        for (int row = 0; row < g.rows; ++row) {
            for (int col = 0; col < g.width; ++col) {
                const int px = g.x + kMargin + col, py = g.y + kMargin + std::max(top, 0) + row;
                if (py >= imageHeight) continue;
                image[pixelsAt + (static_cast<size_t>(py) * imageWidth + px) * 4 + 3] = g.coverage[row * g.width + col];
            }
        }
        Put16(table, static_cast<int>(g.code));
        Put16(table, g.x);
        Put16(table, g.y);
        table.push_back(Byte(g.width + 2 * kMargin));
        table.push_back(Byte(lineHeight));
        table.push_back(Byte(g.advance));
        table.push_back(Byte(g.left - kMargin));
        table.push_back(Byte(0));
    }
    const std::string base = argv[3];
    if (!WriteWholeFile(base + ".bf", table.data(), table.size()) ||
        !WriteWholeFile(base + ".dds", image.data(), image.size())) {
        std::fprintf(stderr, "glyphgen: can't write \"%s\"\n", base.c_str());
        return 1;
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    return 0;
}
