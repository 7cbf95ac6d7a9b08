/*
 * Turns navigation drags into changes of the 2D grid's shared placement, keeping the raw angle sum
 * apart from the angle shown.
 */
#include "ui/interface/GridNavigator.h"

#include "framework/platform/KeyState.h"

#include <cmath>

void GridNavyCtl::tex_rotate(float, float, float angle) {
    Grid_Angle += angle;
    constexpr float kStep = float(M_PI) / 8;
    // Rounds to the nearest step: a sum of 0.5 shows as pi / 8, about 0.39.
    Grid_AngleD = _SHIFT() ? std::floor(Grid_Angle / kStep + 0.5f) * kStep : Grid_Angle;
}

void GridNavyCtl::tex_translate(float dx, float dy) {
    Grid_trX -= dx;
    Grid_trY += dy;
}

void GridNavyCtl::tex_scale(float, float, float factor, float) { Grid_Scale *= factor; }

void GridNavyCtl::tex_reset() {
    Grid_Scale = 1;
    Grid_trX = Grid_trY = Grid_Angle = Grid_AngleD = 0;
}
