/// Icon atlases of the interface and the free drawing helpers of icons and arrows, with the
/// theme colour rule `ModColor`. Coordinates are window pixels, y down; colours are packed with
/// the first component in the lowest byte.
#pragma once

/// Draws cell `index` of a texture cut into `cellSize` squares at (x, y); nothing when the
/// texture holds no whole cell.
void DrawUserIcon(float x, float y, int texture, int cellSize, int index, unsigned colour);
/// The drop-down arrow, 16 x 16, centred in the rectangle; mirrored upward when `up` is not 0.
void DrawSmallIcon(float x, float y, float width, float height, int up, unsigned colour);
/// The rectangle covered by cell `index` of the base icons atlas (four cells a row).
void DrawStdIcon(float x, float y, float width, float height, int index, unsigned colour);
/// The drop-down arrow texture of the current theme.
int GetDownArrow();
/// The check and radio box atlas of the current theme (16-pixel cells).
int GetCheckersTexture();
/// The base icons atlas (32-pixel cells) of the current theme; loaded once per theme.
int GetWidgetBaseIcons();
/// The small icons atlas (32-pixel cells); -1 when it cannot be loaded.
int GetSmallIcons();
/// The alpha of `colour` with the three colour components of the interface font colour.
unsigned ModColor(unsigned colour);
/// The least k - 1 with k * k > n for k below 100; 100 when n is 9801 or more.
int isqrt(int n);
/// Draws the textured rectangle with the screen shader `shader` (-1: "hud_smooth") and flushes.
void DrawTexturedRect(float x, float y, float width, float height, int texture0, int texture1, float u0, float v0,
                      float u1, float v1, unsigned c1, unsigned c2, unsigned c3, unsigned c4, int shader = -1);
