/// The colour circle and the palette's helpers: the 66 colours of the circle (white, black and
/// 64 colours in four rings), its file "ToolsPresets/palette64.dat" of 66 little-endian words,
/// the palette copy of the short-palette commands, and the hit tests of the palette grid and
/// of the circle.
#pragma once

#include "ClassEngine/containers/DynArray.h"

class BaseWidget;

/// Entry 0 white, entry 1 opaque black, entries 2..65 the circle's colours (0xAARRGGBB).
inline unsigned GlobalPal[66] = {0xFFFFFFFFu, 0xFF000000u};
/// The palette kept aside while another one is used for a while.
inline DynArray<unsigned, 15> TempPal;
/// The colour circle has been read in this run.
inline bool initpal = false;
/// Ring boundaries as fractions of the circle's half width, and the pixel offsets of each
/// boundary's centre.
inline const float PalRadiusList[6] = {0, 0.128f, 0.25f, 0.372f, 0.492f, 0.64f};
inline const float PalRadiusDX[6] = {0, 1, 1, 1, 1, 0.5f};
inline const float PalRadiusDY[6] = {0, 1, 0, 0, 0.5f, 1};
/// The size of "palette64.dat".
constexpr int kGlobalPalBytes = 66 * 4;

/// Reads the 66 colours from exactly 264 bytes; false (nothing changed) for any other size.
bool ReadGPal(const unsigned char* data, long long size, unsigned (&out)[66]);
/// Writes `GlobalPal` to "ToolsPresets/palette64.dat" (beside and renamed over the old file);
/// false, reported, when it cannot.
bool SaveGPal();
/// White, black, then the palette's first 64 colours, opaque black for the rest; then saved.
void AssignPal();
/// Moves the palette into `TempPal`, leaving it empty / puts a copy of `TempPal` back.
void PushPalette();
void PopPalette();

/// The palette grid's item menu (clear, delete, insert, change the colour under the last
/// right-click) and the dock menu of a window with a palette (load, save, the swatch files).
void BuildGridMenu(BaseWidget* window);
void BuildDockMenu(BaseWidget* window);
/// The palette cell of the grid `container` under the last right-click; -1 when none.
int FindPalIdx(BaseWidget* container);
/// The circle entry under the mouse for a circle of half width `radius` centred at (cx, cy):
/// 0 or 1 in the centre (left or right half), 2 + ring + 4 x sector in the rings, -1 outside.
int DetectPalClick(float cx, float cy, float radius, float mouseX, float mouseY);
/// The colour of segment `segment` (0..31) of ring `ring` (0..4) as the circle draws it.
unsigned CircleSegmentColour(int ring, int segment);
