/// Glyph fonts for the characters beyond Latin-1: up to ten font pairs "Unicode\FontNN.bf"
/// (11-byte glyph records) with their images "Unicode\FontNN.dds", loaded once; the width of a
/// character or a string, and drawing of single characters as textured quads, batched per
/// font texture. Main thread only.
#pragma once

#include "ClassEngine/containers/DynArray.h"

/// One glyph: the texture of its font image, its code, its cell in the image, the advance and
/// the cell's displacement from the pen position.
struct UCharGlyph {
    short texture;
    unsigned short code;
    short x, y;
    unsigned char width, height;
    unsigned char advance;
    unsigned char xOffset, yOffset;
};

/// The glyphs of every loaded font, in load order; `UniTbl` indexes it by character code.
extern DynArray<UCharGlyph, 15> UCharSet;

/// Size of one record of a glyph table file.
constexpr int kGlyphRecordBytes = 11;

/// Loads the glyph fonts on the first call (fonts are numbered without gaps from 00; a font
/// whose image cannot be had is skipped). Later calls do nothing.
void InitUniTbl();
/// Releases the glyph table and the glyphs; the next query loads the fonts again. Run at exit.
void FreeUniTbl();
/// The advance of the character (the blank takes that of 'c'); 0 without a glyph.
int GetUCharWidth(unsigned short code);
/// The sum of the advances of the characters of the text, read in the current encoding (at
/// most 10,000 bytes are read).
int GetUStrWidth(const char* text);
/// Queues the glyph of `code` with its top-left cell corner at the screen position plus the
/// glyph's offsets, in the colour word 0xAARRGGBB; a code without a glyph draws nothing.
void DrawUChar(int x, int y, unsigned int colour, unsigned short code);
/// Draws what is queued and closes the batch; callers flush after a run of characters.
void FlushUText();
