/// Small numeric services: a C-style text-to-float reader, the real roots of a monic cubic and
/// barycentric weights of a point in a 2D triangle.
#pragma once

#include "framework/core/cVec3.h"

/// The number at the start of `text` (after white space), in decimal with optional sign,
/// fraction and exponent. No digits give 0; no digits, an exponent out of range or an overflow
/// set errno to ERANGE (overflow gives a signed infinity, underflow 0).
float ToFloat(const char* text);

/// Real roots of x^3 + a x^2 + b x + c = 0 written to roots[0..]; returns their number, 1 or 3.
int Cubic(float* roots, float a, float b, float c);

/// Weights of p against the triangle (x0, y0), (x1, y1), (x2, y2), in the order of the corners.
/// A degenerate triangle divides by zero.
comms::cVec3 BaryCoords(float x0, float y0, float x1, float y1, float x2, float y2, float px, float py);

/// The same weights into `weights`; false, with nothing written, for a degenerate triangle.
bool BaryCoords(float x0, float y0, float x1, float y1, float x2, float y2, float px, float py,
                comms::cVec3& weights);
