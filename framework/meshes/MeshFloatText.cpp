/*
 * Formats one to four floats into a single static buffer and then lets DoCommas turn decimal
 * commas into points. The mode that DoCommas settles on is kept between calls, so the first text
 * formatted decides how later ones are treated.
 */
#include "framework/meshes/MeshFloatText.h"

#include "framework/core/cMath.h"

#include <cmath>
#include <cstdio>

namespace {

// Large enough for four values of any float magnitude ("%f" of 3.4e38 is 46 characters).
char tempchar[4 * 48 + 4];
// 2 undecided, 1 replace commas, 0 leave them.
int ReplaceCommas = 2;

} // namespace

namespace comms {

// A comparison with NaN is false, so NaN ends up as 0 without a test of its own.
float sfloat(float value) { return std::fabs(value) <= cMath::FloatMaxValue ? value : 0.0f; }

} // namespace comms

void DoCommas() {
    if (ReplaceCommas != 0) {
        for (char* p = tempchar; *p != 0; ++p) {
            if (*p != ',') continue;
            *p = '.';
            ReplaceCommas = 1;
        }
    }
    // No comma in the first text settles the mode at 0 and later calls skip the scan; "1,500000"
    // would have set it to 1.
    if (ReplaceCommas == 2) ReplaceCommas = 0;
}

const char* WriteFloat(float a) {
    std::snprintf(tempchar, sizeof(tempchar), "%f", a);
    DoCommas();
    return tempchar;
}

const char* Write2Floats(float a, float b) {
    std::snprintf(tempchar, sizeof(tempchar), "%f %f", a, b);
    DoCommas();
    return tempchar;
}

const char* Write3Floats(float a, float b, float c) {
    std::snprintf(tempchar, sizeof(tempchar), "%f %f %f", a, b, c);
    DoCommas();
    return tempchar;
}

const char* Write4Floats(float a, float b, float c, float d) {
    std::snprintf(tempchar, sizeof(tempchar), "%f %f %f %f", a, b, c, d);
    DoCommas();
    return tempchar;
}
