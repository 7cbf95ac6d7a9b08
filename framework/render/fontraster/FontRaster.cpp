/*
 * Opens the FreeType face a generator's command line names, copies each rendered slot into a
 * bitmap that owns its pixels, and supplies the atlas side and the file output for what is packed
 * from them.
 */
#include "framework/render/fontraster/FontRaster.h"

#include <cstdio>
#include <cstdlib>

int OpenFaceOfArguments(const char* program, int argc, char** argv, int largestSize, FT_Library& library,
                        FT_Face& face) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <font file> <pixel size> <output path without extension>\n", program);
        return 2;
    }
    const int size = std::atoi(argv[2]);
    // The chain stops at the first failure, so each FreeType call runs only after the one before
    // it succeeded. atoi gives 0 for text that is no number, which the size test refuses first.
    if (size <= 0 || size > largestSize || FT_Init_FreeType(&library) || FT_New_Face(library, argv[1], 0, &face) ||
        FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size))) {
        std::fprintf(stderr, "%s: can't open \"%s\" at %s pixels\n", program, argv[1], argv[2]);
        return 1;
    }
    return 0;
}

GlyphBitmap CopyGlyphBitmap(FT_GlyphSlot slot) {
    GlyphBitmap b;
    b.width = static_cast<int>(slot->bitmap.width);
    b.rows = static_cast<int>(slot->bitmap.rows);
    b.left = slot->bitmap_left;
    b.top = slot->bitmap_top;
    // The advance is in 1/64 pixel and the shift drops the fraction: 650 becomes 10.
    b.advance = static_cast<int>(slot->advance.x >> 6);
    b.coverage.resize(static_cast<size_t>(b.width) * b.rows);
    for (int y = 0; y < b.rows; y++) {
        // Source rows are `pitch` bytes apart, which can exceed the width; the copy is packed
        // tightly.
        for (int x = 0; x < b.width; x++) b.coverage[y * b.width + x] = slot->bitmap.buffer[y * slot->bitmap.pitch + x];
    }
    return b;
}

int NextPowerOfTwo(int n) {
    int p = 1;
    while (p < n) p <<= 1;
    return p;
}

bool WriteWholeFile(const std::string& path, const void* data, std::size_t size) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    // The result is kept so that the file is closed even after a short write.
    const bool ok = std::fwrite(data, 1, size, f) == size;
    return std::fclose(f) == 0 && ok;
}
