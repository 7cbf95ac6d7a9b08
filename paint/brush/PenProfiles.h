/// Cross-section profiles of the clay, claw and mud strokes (x along the stroke, y across,
/// in pen radii), two unused grain profiles, and the hexagon cell of a point.
#pragma once

float getctw(float x, float y);
/// Ridged (claw) section.
float getctw1(float x, float y);
/// Grainy variant drawing one random number.
float getctw2(float x, float y);
/// Mud section with a per-position pseudo-random k.
float getctw3(float x, float y, float k);
/// 0 outside -1..1, else (4 |a| (1 - |a|))^2.
float shape(float a);
/// Ten shifted copies of `shape` blended over each other.
float getfn(float a);
/// The hexagon cell (column, row) of the point in a grid of cell size `size`.
void PointToHex(float x, float y, float size, int& column, int& row);
