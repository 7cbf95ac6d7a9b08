/// Text drawn with a system font into an image (for the text tools), the font's name and size,
/// and the font chooser. Main thread only; drawing needs the main window.
#pragma once

#include "framework/core/cStr.h"

#include <pango/pango.h>

namespace comms {

class cImage;

/// Renders the text white on black into an Rgba8 image whose sides are powers of two from 32
/// to 4096 (the image's first row is the bottom of the text); writes the text's own pixel size.
/// Without the main window nothing is drawn and the sizes are 0.
void cMain_DrawText(const char* text, cImage* image, int* width, int* height);
/// The font size: Pango units divided by 1024, rounded toward zero.
int cMain_GetTextSize();
/// Sets the font's absolute size to `size` device pixels.
void cMain_SetTextSize(int size);
cStr cMain_GetFontName();
/// True once after the font description was (re)made; reading clears it.
bool cMain_GetFontChanged();
/// The "Select Font" dialog, preset with the current font.
void cMain_ChooseFont();

} // namespace comms

/// Pango's form of the font name; "Sans 72" after the first use.
extern comms::cStr cLinuxMain_FontName;
extern PangoFontDescription* cLinuxMain_FontDesc;
extern bool cLinuxMain_FontChanged;
/// Makes the default font description on first use.
void cLinuxMain_FontInit();
/// The side of the image for a text extent: the smallest power of two not below it, 32 to 4096.
int cLinuxMain_TextImageSide(int extent);
