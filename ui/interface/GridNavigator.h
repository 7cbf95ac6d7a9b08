/// The 2D grid's placement (angle, offset, scale) that the grid navigator shows and edits, its
/// navigation acceptor, and the navigator's own draw and press callbacks.
#pragma once

#include "ui/tools/NavyAcceptor.h"

/// Offset in pixels, angle in radians (`Grid_AngleD` draws the grid, `Grid_Angle` is set with it)
/// and the scale applied to `AppOptions::Grid2DSize`.
inline float Grid_trX = 0, Grid_trY = 0, Grid_AngleD = 0, Grid_Angle = 0, Grid_Scale = 1;

/// The navigation acceptor of the 2D grid: the navigation buttons of the grid navigator hand it
/// their drags instead of moving the camera.
struct GridNavyCtl : NavyAcceptor {
    /// Adds `angle`; while Shift is held the grid shows the sum rounded to steps of pi / 8, and
    /// the unrounded sum is kept, so the turn goes on smoothly when Shift is released.
    void tex_rotate(float x, float y, float angle) override;
    /// Moves the grid against x and along y.
    void tex_translate(float dx, float dy) override;
    /// Multiplies the scale by `factor`; the other arguments are not used.
    void tex_scale(float x, float y, float factor, float w) override;
    /// Scale 1, no offset, no turn.
    void tex_reset() override;
};
inline GridNavyCtl GNC_;

/// Draw callback: the current widget is 48 high while hovered, else 32.
bool SetGridHeight();
/// Draw callback of info line `i` (0 angle, 1 x offset, 2 y offset, 3 cell size): its text.
bool AssignRMsg(long long i);
/// Press callbacks of the info lines: the value in a text input 64 right of and 8 below the
/// line; a confirmed entry is stored (the angle given in degrees).
bool EnterR();
bool EnterX();
bool EnterY();
bool EnterS();
