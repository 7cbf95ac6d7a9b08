/// Text helpers of the drawing facade: measuring and drawing plain, word-wrapped and marked-up
/// texts in window pixels (y down, (x, y) the top-left of the block), glyphs batched through the
/// immediate batches. Colours are 0xAARRGGBB.
#pragma once

#include "framework/core/cVec3.h"

/// Characters kept on a line even when they overflow it.
extern const char* Unbreakables;
/// Command of the reference under the mouse, kept across calls; bounded to 255 characters.
extern char ActiveRefCom[256];

/// Lays out (and when `draw` is set draws) the text with the line limit `width`; `width`
/// receives the width used. Alignment 0 is left, any other centres. Returns the height; 0 for a
/// null text or a font size of 0. `spare` is not used.
int DrawMultilineText(int x, int y, const char* text, int fontSize, unsigned int colour, int& width, int spare,
                      int alignment, bool draw);
/// Draws the text block centred on x; returns the width reported by the drawing.
int DrawCenetrAlignedText(int x, int y, const char* text, int width, int fontSize, unsigned int colour);
/// Places the block so that it ends at y; returns y minus its height.
int DrawBottomAlignedText(int x, int y, const char* text, int width, int fontSize, unsigned int colour,
                          int alignment, bool draw);
int DrawText(float x, float y, unsigned int colour, const char* text);
void DrawSmallText(float x, float y, unsigned int colour, const char* text);
/// Draws at the screen position of a world point; nothing when it cannot be projected.
int DrawText(const comms::cVec3& point, unsigned int colour, const char* text);
int GetTextWidth(const char* text);
int GetCharWidth(int character);
int GetTextHeight();
void DrawUTF8Char(int x, int y, const char* text, unsigned int colour);
/// The width of the character at `text`; `length` receives its byte count.
int GetUTF8Width(const char* text, int& length);
/// The font id of "Calibri 11", looked up once.
int GetFID();
