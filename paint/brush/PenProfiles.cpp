/*
 * Computes stroke cross-sections from one shared bell, which the getctw variants multiply by a
 * ripple or grain factor, and rounds points to hexagon cells. Apart from the random draw in
 * getctw2, results depend on the arguments alone.
 */
#include "paint/brush/PenProfiles.h"

#include "framework/core/cMath.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

float AcrossScaled(float v) { return static_cast<float>(std::fabs(double(v) * 1.4142)); }

// The common core: a bell along the stroke under a wider, steeper bell across it.
float Core(float x, float y) {
    const float X = AcrossScaled(x), Y = AcrossScaled(y);
    const float a = 1 - X * X, b = 1 - Y * Y;
    // Past |x| = 0.707 the bracket turns negative and its square would rise again, hence the cut
    // to 0. Across the stroke the factor 4 with the clamp makes a plateau: y = 0.5 gives b = 0.5
    // and B = 1.
    const float A = a >= 0 ? a * a : 0;
    const float B = b >= 0 ? 4 * b * b : 0;
    return std::clamp(std::min(A, B), 0.f, 1.f);
}

} // namespace

float getctw(float x, float y) { return Core(x, y); }

float getctw1(float x, float y) { return (std::cos(14 * AcrossScaled(y)) * 0.5f + 0.5f) * Core(x, y); }

float getctw2(float x, float y) {
    const float n = std::floor(32768 * comms::cMath::Rand01() + 0.5f);
    return (n / 32768 * 0.25f + 0.75f) * Core(x, y);
}

float getctw3(float x, float y, float k) {
    return (std::cos((k + 2) * AcrossScaled(y) + k) * 0.2f + 0.8f) * Core(x, y);
}

float shape(float a) {
    if (a < -1 || a > 1) return 0;
    const float m = std::fabs(a);
    // Zero at the centre and at both ends, with the peak of 1 at |a| = 0.5; |a| = 0.25 gives 0.75
    // squared = 0.5625.
    const float s = 4 * m * (1 - m);
    return s * s;
}

float getfn(float a) {
    float s = 0;
    for (int k = 0; k < 10; ++k) {
        const float b = shape(a - 0.25f * k);
        // Each later copy covers the earlier ones by its own height, which keeps the sum within
        // 0..1.
        s = s * (1 - b) + b;
    }
    return s;
}

void PointToHex(float x, float y, float size, int& column, int& row) {
    const double a = double(x) / size, e = -a / 2, g = double(y) / size;
    const float eg = static_cast<float>(e + g), emg = static_cast<float>(e - g);
    int q = static_cast<int>(std::floor(a + 0.5));
    int r = static_cast<int>(std::floor(eg + 0.5f));
    int s = static_cast<int>(std::floor(emg + 0.5f));
    // The three rounded hexagon coordinates must sum to 0, so the one with the largest rounding
    // error is rebuilt from the other two. With size 1, the point (0.4, 0.35) rounds to 0, 0, -1;
    // the last is off by 0.45 and becomes 0.
    if (q + r + s != 0) {
        const double F = std::fabs(q - a), G = std::fabs(r - double(eg)), I = std::fabs(s - double(emg));
        if (F >= G && F >= I) q = -r - s;
        else if (G >= F && G >= I) r = -q - s;
        else s = -q - r;
    }
    column = q;
    row = (r - s - (q % 2) + 1) / 2;
}
