/*
 * Turns a normal into two opaque greys, diffuse and highlight, using global light and view vectors
 * that callers must supply at the intended length, since nothing here normalises them.
 */
#include "tools/io/LightShading.h"

#include <algorithm>
#include <cmath>

comms::cVec3 G_Light1, G_Light2, G_VDir;

namespace {

unsigned Grey(double level) {
    const int k = level >= 255 ? 255 : int(level);
    return 0xFF000000u + unsigned(std::max(k, 0)) * 0x010101u;
}

} // namespace

void GetLCOLOR2(comms::cVec3& n, float g, unsigned& diffuse, unsigned& specular) {
    n.Normalize();
    const float a = comms::cVec3::Dot(n, G_Light1) + comms::cVec3::Dot(n, G_Light2);
    diffuse = a < 0 ? 0xFF000000u : Grey(double(a) * 255);
    comms::cVec3 r = G_VDir - n * (2 * comms::cVec3::Dot(n, G_VDir));
    r.Normalize();
    const double base = double(std::max(0.0f, comms::cVec3::Dot(r, G_Light1))) +
                        2.0 * double(std::max(0.0f, comms::cVec3::Dot(r, G_Light2)));
    // The exponent runs from 1 at gloss 0 to 65 at gloss 1; g also scales the result, so gloss 0
    // gives black.
    const double p = std::pow(base, 64.0 * double(g) * double(g) + 1.0);
    specular = Grey(double(g) * p * 255);
}
