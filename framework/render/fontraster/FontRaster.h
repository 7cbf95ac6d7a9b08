/// What the build-time font generators share: the FreeType face their command line names, the
/// coverage of a rendered glyph, the atlas side and the writing of whole output files.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstddef>
#include <string>
#include <vector>

/// A rendered glyph: its coverage rows top first, its bitmap's offsets from the pen (left, and
/// top above the baseline) and its advance, in pixels.
struct GlyphBitmap {
    int width = 0, rows = 0, left = 0, top = 0, advance = 0;
    std::vector<unsigned char> coverage;
};

/// Opens the face of "<program> <font file> <pixel size> <output path without extension>" at
/// that size (1 to `largestSize`). 0 when it is open; otherwise the usage (2) or the failure
/// (1) has been printed on the standard error.
int OpenFaceOfArguments(const char* program, int argc, char** argv, int largestSize, FT_Library& library,
                        FT_Face& face);
/// The bitmap of a glyph slot loaded with FT_LOAD_RENDER.
GlyphBitmap CopyGlyphBitmap(FT_GlyphSlot slot);
/// The smallest power of two not below n (1 for n of 1 or less).
int NextPowerOfTwo(int n);
/// Writes the bytes as the whole file; false unless every byte was written and the file closed.
bool WriteWholeFile(const std::string& path, const void* data, std::size_t size);
